/*
 * Implements the dialogs seam with Qt. Each call builds a modal box or dialog over the active
 * window and turns the program's Windows-1252 texts into QString. Names chosen by the user come
 * back only when Windows-1252 can hold them; otherwise a message is shown and an empty name is
 * returned. Colours travel packed as red in the low byte, then green, then blue.
 */
#include "ui/DialoghiQt.h"

#include "common/FileSystem.h"
#include "ui/Cp1252.h"

#include <QApplication>
#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>

namespace {
// With no active window, the dialogs open without a parent.
QWidget* owner() {
    return QApplication::activeWindow();
}

QString nativePath(const std::string& path) {
    return QString::fromStdString(files::resolve(path).string());
}
} // namespace

DialoghiQt::DialoghiQt(QString applicationTitle) : applicationTitle_(std::move(applicationTitle)) {}

Answer DialoghiQt::message(const std::string& text, const std::string& title, Buttons buttons) {
    QMessageBox box(owner());
    // An empty title falls back to the application title given to the constructor or to
    // setApplicationTitle.
    box.setWindowTitle(title.empty() ? applicationTitle_ : fromCp1252(title));
    box.setText(fromCp1252(text));
    if (buttons == Buttons::YesNoCancel) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        box.setEscapeButton(QMessageBox::Cancel);
        // A box closed any other way (the program asked to end) saves nothing and keeps the window.
        const int chosen = box.exec();
        return chosen == QMessageBox::Yes  ? Answer::Yes
               : chosen == QMessageBox::No ? Answer::No
                                           : Answer::Cancel;
    }
    if (buttons == Buttons::YesNo) {
        box.setIcon(QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    }
    // Every other Buttons value shows only OK and reports Ok, however the box was closed.
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

std::string DialoghiQt::openFile(const std::string& folder, const FileFilter& filter,
                                 const std::string& title, const std::string& name) {
    QFileDialog dialog(owner(), fromCp1252(title), nativePath(folder));
    // AnyFile accepts a typed name that does not exist yet, and DontConfirmOverwrite skips the
    // overwrite question. The same dialog therefore picks existing files and names new ones.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setNameFilter(fromCp1252(filter.description));
    // A name holding a wildcard, such as "*.MAC", names no file, so nothing is preselected.
    if (name.find_first_of("*?") == std::string::npos) dialog.selectFile(fromCp1252(name));
    // Cancelling, or accepting with nothing selected, returns an empty name.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    return chosenName(dialog.selectedFiles().first());
}

std::string DialoghiQt::chooseFolder(const std::string& title, bool onlyFolders) {
    QFileDialog::Options options = QFileDialog::ShowDirsOnly;
    // With onlyFolders false, the options are cleared so files show alongside folders.
    if (!onlyFolders) options = {};
    const QString folder =
        QFileDialog::getExistingDirectory(owner(), fromCp1252(title), QString(), options);
    return chosenName(folder);
}

std::string DialoghiQt::chosenName(const QString& chosen) {
    if (chosen.isEmpty()) return {};
    if (auto text = toCp1252Exactly(chosen)) return *text;
    // The files of the suite are Windows-1252: a name they cannot hold is refused, not garbled.
    message("Il nome " + toCp1252(chosen) +
                " contiene caratteri che i file di Tarvo non possono scrivere.\nScegliere un "
                "altro nome o rinominare la cartella.",
            "File Error", Buttons::Ok);
    return {};
}

std::optional<uint32_t> DialoghiQt::chooseColour(uint32_t initial) {
    // Unpacks initial as red in the low byte: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    const QColor start(initial & 0xFF, (initial >> 8) & 0xFF, (initial >> 16) & 0xFF);
    const QColor chosen = QColorDialog::getColor(start, owner());
    // An invalid colour means the dialog was cancelled.
    if (!chosen.isValid()) return std::nullopt;
    return static_cast<uint32_t>(chosen.red()) | (static_cast<uint32_t>(chosen.green()) << 8) |
           (static_cast<uint32_t>(chosen.blue()) << 16);
}

int DialoghiQt::showModal(QDialog& form) {
    return form.exec();
}
