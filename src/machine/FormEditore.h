#pragma once
// What every typed editor shares: ESC, SALVA (default), ADD and DEL along the top, the frame with
// the parameter's description, the caption from the current machine, and value boxes that
// select their whole text when they take the focus.
#include <QDialog>
#include <QLineEdit>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

class DialoghiFinestre;
class QGroupBox;
class QLabel;
class QPushButton;
class TabellaValori;
struct ParametroCorrente;
struct StatoApplicazione;

// A value box: focus selects its whole text, so typing replaces the value.
class CasellaTesto : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override;
};

// Where the shared controls of one editor stand.
struct AnatomiaEditore {
    QSize form;
    QRect esc, ok, add, del;
    bool addDelGrassetto; // ADD and DEL in bold 8.25 point
    const char* titoloDescrizione;
    QRect frameDescrizione, descrizione;
};

class FormEditore : public QDialog {
public:
    FormEditore(StatoApplicazione& stato, DialoghiFinestre& finestre,
                const AnatomiaEditore& anatomia, QWidget* parent);

    QPushButton* ESC_B;
    QPushButton* OK_B;
    QPushButton* ADD_B;
    QPushButton* DEL_B;
    QGroupBox* Frame1;
    QLabel* DescrizioneP;

    // The file of the edited parameter, named in the question asked on closing with edits.
    std::string fileModificato;

protected:
    virtual void salva() = 0;
    virtual void aggiungi() = 0;
    virtual void elimina() = 0;

    // Esc presses ESC_B.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // ESC_B, Esc and the close box: when the editor shows other values than it opened with,
    // asks first whether to save them (Yes is SALVA).
    void reject() override;

    ParametroCorrente& parametro();
    TabellaValori& tabella();
    // Sets DaSalvare and closes.
    void chiudiSalvando();
    // A message with the application's title and an OK button.
    void avvisa(const std::string& testo);
    // The DEL question of the single-row editors.
    bool confermaEliminazione();

    StatoApplicazione& stato_;
    DialoghiFinestre& finestre_;

private:
    // What the editor shows: rows, boxes and options with their state.
    QStringList shown() const;
    std::optional<QStringList> opened_;
};

// Places a form in the middle of its screen.
void centraSulloSchermo(QWidget& form);

// Fonts of the editors: the form's own, and the bold ones of the command buttons.
QFont fontGrassetto(QFont base, double punti);
