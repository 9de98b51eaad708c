#pragma once
// The table grid: one row per line of a table or block parameter. A double-click edits a row in
// the value editor; "INSERISCI" duplicates the current row and "CANCELLA" removes it; "Salva
// modifiche" writes the table back into the file as the grid shows it. Closing with rows edited
// and not saved asks first whether to save them.
#include <QDialog>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

class Ancore;
class DialoghiFinestre;
class StrumentiGriglia;
class QKeyEvent;
class QString;
class Griglie;
class GrigliaModel;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableView;
struct StatoApplicazione;

// Where "Salva modifiche" writes: the file open in the parameter grid and its separator.
struct FileDaSalvare {
    std::string file;
    std::string separatore;
};

// The title of a grid window: the machine and the file the grid shows ("PRESSA — MAC/PRESSA.MAC").
QString titoloGriglia(const std::string& macchina, const std::string& file);
// Enter and F2 open the current row of a grid as a double-click does.
bool opensEditor(const QKeyEvent& key);

class ParamMultiForm : public QDialog {
    Q_OBJECT

public:
    ParamMultiForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi, Griglie& griglie,
                   QWidget* parent = nullptr);
    ~ParamMultiForm() override;

    // Fills the grid with the lines of entry indice of `file` and shows this form modally; the
    // rows are saved into `salvataggio` (nothing is saved without one). False when the file
    // cannot be read (the message has been shown).
    bool apri(const std::string& file, int16_t indice, std::optional<FileDaSalvare> salvataggio);
    // The grid holds edits not yet saved (rows edited, added, moved or removed).
    bool modificata() const;
    // Loads the parameter's lines again from the file, dropping the edits. False when the file
    // cannot be read (the message has been shown).
    bool ricarica();

protected:
    // Closing the window is "ESC".
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayout();
    void showCurrentCell();

    void ParametriMulti_DblClick(const QModelIndex& index);
    void Ins_riga_Click();
    void Canc_Riga_Click();
    void Command3_Click();
    bool save();
    bool mayClose();
    void OK_Click();
    void ESC_Click();

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;
    Griglie& griglie_;
    std::optional<FileDaSalvare> salvataggio_;
    std::string file_;
    int16_t indice_ = 0;

    GrigliaModel* model_ = nullptr;
    StrumentiGriglia* strumenti_ = nullptr;
    std::unique_ptr<Ancore> ancore_;
    QTableView* ParametriMulti = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QRadioButton* Option1 = nullptr;
    QRadioButton* Option2 = nullptr;
    QRadioButton* Option3 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* Ins_riga = nullptr;
    QPushButton* Canc_Riga = nullptr;
    QPushButton* OK = nullptr;
    QPushButton* ESC = nullptr;
};
