#pragma once
// The file watch bound to the windows that show a parameter file: the grid form with its table
// grid, and the typed editors of a guided edit.
#include "common/FileSystem.h"
#include "ui/DialoghiFinestre.h"

#include <optional>
#include <string>
#include <vector>

class Dialoghi;
class OsservatoreFile;
class ParamForm;
struct ParametroCorrente;
struct StatoApplicazione;

// The grid form's edits not yet saved: the parameters of its edited rows, and the parameter open
// in the table grid when that holds edits.
std::vector<std::string> modificheGriglie(ParamForm& form, const StatoApplicazione& stato);
// Loads the file the grid form shows again, and the table open over it; their edits go.
void ricaricaGriglie(ParamForm& form, StatoApplicazione& stato, Dialoghi& dialoghi);
// Watches the file the grid form shows while the form is shown (the table grid's included).
OsservatoreFile* osservaGriglie(ParamForm& form, StatoApplicazione& stato, Dialoghi& dialoghi);

// The dialogs seam of one guided edit: the editor (the first form shown modally through it)
// watches the file; when the user chooses to load it again, the editor closes without saving
// and ricaricato() tells the caller to read the parameter and open the editor anew.
class EditoreOsservato : public DialoghiFinestre {
public:
    EditoreOsservato(DialoghiFinestre& base, std::string file, const ParametroCorrente& parametro);

    Answer message(const std::string& text, const std::string& title, Buttons buttons) override;
    std::string openFile(const std::string& folder, const FileFilter& filter,
                         const std::string& title, const std::string& name) override;
    std::string chooseFolder(const std::string& title, bool onlyFolders) override;
    std::optional<uint32_t> chooseColour(uint32_t initial) override;
    int showModal(QDialog& form) override;

    bool ricaricato() const { return ricaricato_; }

private:
    DialoghiFinestre& base_;
    std::string file_;
    const ParametroCorrente& parametro_;
    bool osservato_ = false;
    bool ricaricato_ = false;
};
