#pragma once
// The geometry rules window: one column of five boxes per rule (up to 13 columns), the two
// priority options, and the colour dialog on a double click on a rule's colour box.
#include "machine/FormEditore.h"

#include <array>

class QButtonGroup;
class QRadioButton;

class ConfRegoleForm : public FormEditore {
public:
    static constexpr int Colonne = 13;
    static constexpr int Righe = 5;

    ConfRegoleForm(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent = nullptr);

    QGroupBox* FramePriorita;
    std::array<QRadioButton*, 2> Option1;
    QGroupBox* FrameRegole;
    std::array<QLabel*, Righe> Label3;
    std::array<CasellaTesto*, Colonne * Righe> Param;

    // The box holds a rule's colour (the fourth field of its column).
    bool CasellaColore(int indice) const;
    // All five boxes of the column are empty; false for -1.
    bool IsEmpty(int colonna) const;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The settings file's names of the five fields, then the captions of the two options.
    int numeroDidascalie() const override { return Righe + 2; }
    void didascalia(int i, const QString& testo) override;
    int ultimaDidascalia() override { return Righe + 1; }

private:
    void mostraColonna(int colonna, bool mostra);
    void Param_DblClick(int indice);
    // Background of a colour box: the colour of its text, or the default when it holds none.
    void coloraCasella(int indice);

    QButtonGroup* priorita_;
};

// The "&Regole", "&Geometria" command: reads the rules, shows the window, and writes them back
// when it closes with SALVA. A failed write is told and the window can be opened again on the
// edited rules.
void ModificaRegole(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent);
