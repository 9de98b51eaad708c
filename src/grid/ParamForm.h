#pragma once
// The parameter grid of advanced configuration: every parameter the file's catalog knows, one per
// row, with the values the file holds. A double-click opens the value editor (single-line
// parameters) or the table grid (tables and blocks), and so do Enter and F2; typing a letter moves
// to the next parameter that begins with it; "Salva modifiche" writes the edited rows back.
// Closing with rows edited and not saved asks first whether to save them.
#include "grid/Apertura.h"
#include "grid/Griglie.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class Ancore;
class DialoghiFinestre;
class GrigliaModel;
class ParamMultiForm;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;
class StrumentiGriglia;

class ParamForm : public QDialog {
    Q_OBJECT

public:
    // terminaProgramma ends the program (working copies deleted); "ESC" calls it.
    ParamForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
              std::function<void()> terminaProgramma, QWidget* parent = nullptr);
    ~ParamForm() override;

    // The configuration command "&Macchina", "pos&Tprocessor" or "persona&Lizzazioni" with
    // "Config avanzata" ticked: loads the file of that kind (the machine file of `macchina`,
    // NomeTxt or NomeIni), sets and enables its option, shows this form modally and disables the
    // option again when it closes. A file that cannot be read is reported and the form is not
    // shown. Returns the restore entries to enable, which the opening enables in every case.
    VociRipristino esegui(FileParametri tipo, const std::string& macchina);

    Griglie& griglie() { return griglie_; }
    // The table grid that a double-click on a table or block parameter opens.
    ParamMultiForm& tabella() { return *multi_; }
    // The option set on the form ("MAC", "TXT" or "INI"), if any.
    std::optional<FileParametri> opzione() const;
    // The grid was loaded again from its file: nothing is left to save or undo.
    void ricaricata();
    StrumentiGriglia& strumenti() { return *strumenti_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // Closing the window is "OK".
    void reject() override;

private:
    void buildLayout();
    QRadioButton* optionButton(FileParametri tipo) const;
    void applyColumnWidths();
    void loadDescriptions();
    void showCurrentCell(bool scrollToTop);

    void Command1_Click();
    void ESC_Click();
    void Command3_Click();
    bool save();
    bool mayClose();
    void Storico_Click();
    void Parametri_DblClick(const QModelIndex& index);
    void Parametri_KeyPress(char c);
    void apriTabella(int riga);

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;
    std::function<void()> terminaProgramma_;
    Griglie griglie_;
    std::string macchina_;

    ParamMultiForm* multi_ = nullptr;
    GrigliaModel* model_ = nullptr;
    StrumentiGriglia* strumenti_ = nullptr;
    std::unique_ptr<Ancore> ancore_;
    QTableView* Parametri = nullptr;
    QGroupBox* File = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Storico = nullptr;
    QPushButton* ESC = nullptr;
};
