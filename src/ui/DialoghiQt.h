#pragma once
// The dialogs seam over Qt's message boxes and standard dialogs.
#include "ui/DialoghiFinestre.h"

#include <QString>

class DialoghiQt : public DialoghiFinestre {
public:
    explicit DialoghiQt(QString applicationTitle = QStringLiteral("Vantor"));
    void setApplicationTitle(const QString& title) { applicationTitle_ = title; }

    Answer message(const std::string& text, const std::string& title, Buttons buttons) override;
    std::string openFile(const std::string& folder, const FileFilter& filter,
                         const std::string& title, const std::string& name) override;
    std::string chooseFolder(const std::string& title, bool onlyFolders) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    int showModal(QDialog& form) override;

private:
    // A chosen name as the program's text, or empty (after a message) when it has no
    // Windows-1252 form.
    std::string chosenName(const QString& chosen);

    QString applicationTitle_;
};
