#pragma once
// The seam through which the core asks the user: message boxes, questions and the file and
// folder dialogs. The program uses the Qt implementation of ui/; tests use a scripted one that
// records every message and answers from a queue. Texts are Windows-1252 bytes.
#include <cstdint>
#include <optional>
#include <string>

enum class Buttons { Ok, YesNo, YesNoCancel };
enum class Answer { Ok, Yes, No, Cancel };

struct FileFilter {
    std::string description; // "File TXT (*.TXT)"
    std::string pattern;     // "*.TXT"
};

class Dialoghi {
public:
    virtual ~Dialoghi() = default;

    // A modal message box; an empty title stands for the application's title.
    virtual Answer message(const std::string& text, const std::string& title, Buttons buttons) = 0;
    // Open-file dialog; a file that does not exist may be named. Full path, or empty on cancel.
    virtual std::string openFile(const std::string& folder, const FileFilter& filter,
                                 const std::string& title, const std::string& name) = 0;
    // Folder browser; onlyFolders allows file-system folders only. Empty on cancel.
    virtual std::string chooseFolder(const std::string& title, bool onlyFolders) = 0;
    // Colour dialog; the colour as 0x00BBGGRR. Nothing on cancel.
    virtual std::optional<uint32_t> chooseColour(uint32_t initial) = 0;

    void inform(const std::string& text, const std::string& title = {}) {
        message(text, title, Buttons::Ok);
    }
    bool ask(const std::string& text, const std::string& title = {}) {
        return message(text, title, Buttons::YesNo) == Answer::Yes;
    }
};

// Asks, before a window closes, whether the edits not yet written into file (shown as the user
// reads paths) are to be saved: Yes, No, or Cancel to keep the window open.
Answer askToSaveChanges(Dialoghi& dialoghi, const std::string& file);

// Open-file dialog restricted to the extension of nome; nome becomes the chosen file's name
// without folder. The process's current folder is the same afterwards. Full path or empty.
std::string ScegliFile(Dialoghi& dialoghi, const std::string& cartella, std::string& nome,
                       const std::string& titolo);
// Folder browser for file-system folders only: the chosen folder without final separator
// (a root keeps its own), or empty.
std::string ScegliCartella(Dialoghi& dialoghi, const std::string& titolo);
// Folder browser as the shell gives it; empty on cancel.
std::string SfogliaCartella(Dialoghi& dialoghi, const std::string& titolo);
// The path up to and including its last separator ("\" or "/").
std::string CartellaDiFile(const std::string& percorso);
// The filter entry that ScegliFile offers for a file name or pattern.
FileFilter filterFor(const std::string& nome);
