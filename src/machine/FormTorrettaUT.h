#pragma once
// The turret editor: up to five rows of 25 tool stations, each with three short values and a
// tick box, and the turret's priority. Adds a row after the last (ADD), removes the last (DEL)
// and on SALVA rebuilds the header and the station lines; a station left as it was keeps the
// text it was read with.
#include "machine/FormEditore.h"
#include "machine/Torretta.h"

#include <array>
#include <vector>

class QCheckBox;

class FormTorrettaUT : public FormEditore {
public:
    static constexpr int File = torretta::MaxFile;
    static constexpr int Stazioni = File * torretta::StazioniPerFila;

    FormTorrettaUT(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent = nullptr);

    QGroupBox* Frame3;
    QLabel* Label1;
    CasellaTesto* Text1;
    QGroupBox* Frame2;
    // Four captions per turret row: Label3[4 i + t].
    std::array<QLabel*, 4 * File> Label3;
    // Param[3 s + k]: value k of station s = 25 i + j.
    std::array<CasellaTesto*, 3 * Stazioni> Param;
    std::array<QCheckBox*, Stazioni> Check1;

    bool StazioneVuota(int s) const;
    std::string SegnoStazione(int s) const;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override;
    int numeroDidascalie() const override { return 5; }
    void didascalia(int i, const QString& testo) override;
    int ultimaDidascalia() override { return 4; }

private:
    Stazione stazione(int s) const;
    void mostraStazione(int s, const Stazione& valori);
    void abilitaFila(int fila, bool abilitata);
    void mostraFila(int fila, bool visibile);
    // What the station shows now, or its text as read when it shows what it was read with.
    std::string testoDaScrivere(int s) const;

    // Each station as read: the text and what it showed.
    struct Letta {
        std::string testo;
        Stazione mostrata;
    };
    std::vector<Letta> lette_;
};
