#pragma once
// The dialogs seam for tests: records every message and every dialog, answers questions and
// dialogs from queues. An unexpected question is a test failure.
#include "common/Dialoghi.h"

#include <deque>
#include <gtest/gtest.h>
#include <string>
#include <vector>

struct RecordedMessage {
    std::string text;
    std::string title;
    Buttons buttons;
};

struct RecordedFileDialog {
    std::string folder;
    FileFilter filter;
    std::string title;
    std::string name;
};

template <class Base> class Scripted : public Base {
public:
    std::vector<RecordedMessage> messages;
    std::vector<RecordedFileDialog> fileDialogs;
    std::vector<std::string> folderTitles;
    std::deque<Answer> answers;                        // for Yes/No questions, in order
    std::deque<std::string> fileAnswers;               // open-file dialogs ("" = cancel)
    std::deque<std::string> folderAnswers;             // folder browsers ("" = cancel)
    std::deque<std::optional<uint32_t>> colourAnswers; // colour dialogs (nothing = cancel)
    std::vector<uint32_t> colourStarts;                // the colour each dialog started from
    // Runs when a dialog opens, e.g. to change the current folder as a real dialog may.
    std::function<void()> onDialog;

    Answer message(const std::string& text, const std::string& title, Buttons buttons) override {
        messages.push_back({text, title, buttons});
        if (buttons == Buttons::Ok) return Answer::Ok;
        if (answers.empty()) {
            ADD_FAILURE() << "unexpected question: " << text;
            return Answer::No;
        }
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }

    std::string openFile(const std::string& folder, const FileFilter& filter,
                         const std::string& title, const std::string& name) override {
        fileDialogs.push_back({folder, filter, title, name});
        if (onDialog) onDialog();
        return pop(fileAnswers, "open-file dialog");
    }

    std::string chooseFolder(const std::string& title, bool) override {
        folderTitles.push_back(title);
        if (onDialog) onDialog();
        return pop(folderAnswers, "folder browser");
    }

    std::optional<uint32_t> chooseColour(uint32_t initial) override {
        colourStarts.push_back(initial);
        if (colourAnswers.empty()) {
            ADD_FAILURE() << "unexpected colour dialog";
            return std::nullopt;
        }
        auto c = colourAnswers.front();
        colourAnswers.pop_front();
        return c;
    }

    // Texts of the messages shown so far.
    std::vector<std::string> texts() const {
        std::vector<std::string> t;
        for (const auto& m : messages) t.push_back(m.text);
        return t;
    }

private:
    static std::string pop(std::deque<std::string>& queue, const char* what) {
        if (queue.empty()) {
            ADD_FAILURE() << "unexpected " << what;
            return {};
        }
        std::string s = queue.front();
        queue.pop_front();
        return s;
    }
};

using DialoghiScriptati = Scripted<Dialoghi>;
