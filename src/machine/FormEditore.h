#pragma once
// What every typed editor shares: ESC, SALVA (default), ADD and DEL along the top, the frame with
// the parameter's description and the captions of its values from the settings file, the caption
// from the current machine, and value boxes that select their whole text when they take the
// focus. Each editor adds its layout and its own rules.
#include "ui/FinestraModale.h"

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
    // Sizes in points of the bold fonts of ADD and DEL; 0 keeps the form's own font.
    double puntiAdd = 0, puntiDel = 0;
    const char* titoloDescrizione = "Descrizione parametro";
    QRect frameDescrizione, descrizione;
    bool descrizioneGrassetto = true;
};

class FormEditore : public FinestraModale {
public:
    FormEditore(StatoApplicazione& stato, DialoghiFinestre& finestre,
                const AnatomiaEditore& anatomia, QWidget* parent);

    QPushButton* ESC_B;
    QPushButton* OK_B;
    QPushButton* ADD_B;
    QPushButton* DEL_B;
    QGroupBox* Frame1;
    QLabel* DescrizioneP;

    // Blanks the captions, reads the descriptions of the parameter from the settings file and
    // shows the general one in DescrizioneP and each value's in its caption.
    void InsLabel_MDS();

    // The file of the edited parameter, named in the question asked on closing with edits.
    std::string fileModificato;

protected:
    virtual void salva() = 0;
    virtual void aggiungi() = 0;
    virtual void elimina() = 0;

    // The captions of the values: how many the form has, and showing one.
    virtual int numeroDidascalie() const = 0;
    virtual void didascalia(int i, const QString& testo) = 0;
    // The last value caption read from the settings file.
    virtual int ultimaDidascalia();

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
    // A DEL question (title "Questions", Yes and No); true on Yes.
    bool confermaEliminazione(const std::string& domanda = "Vuoi eliminare il parametro?");

    StatoApplicazione& stato_;
    DialoghiFinestre& finestre_;

    // What the editor shows, compared on closing with what it opened with: rows, boxes and
    // options with their state. An editor holding values out of sight adds them.
    virtual QStringList shown() const;

private:
    std::optional<QStringList> opened_;
};
