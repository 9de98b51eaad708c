#pragma once
// The matrix editor: a parameter of several lines, one column of boxes per line and one row per
// field, on two pages of 15 columns. Adds a column after the last (ADD), removes the last (DEL)
// and stores both pages on SALVA; lines beyond the 30th are kept as they were read.
#include "machine/FormEditore.h"

#include <array>

class FormMatriceDiString : public FormEditore {
public:
    static constexpr int Colonne = 15;
    static constexpr int RigheGriglia = 13;

    FormMatriceDiString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                        QWidget* parent = nullptr);

    QPushButton* PAGEUP_B;
    QPushButton* PAGEDOWN_B;
    QGroupBox* Frame2;
    std::array<QLabel*, RigheGriglia> Label3;
    // Param[13 c + r]: grid column c, grid row r.
    std::array<CasellaTesto*, Colonne * RigheGriglia> Param;

    // colonna: 1-based, on the page shown.
    void CancCol_MDS(int colonna);
    // colonna: 0-based, on the page shown; -1 is never empty.
    bool IsEmpty(int colonna) const;

    int PaginaCorrente = 0;
    int PrimoCampo = 0;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override;
    int numeroDidascalie() const override { return RigheGriglia; }
    void didascalia(int i, const QString& testo) override;
    // Both pages, whichever is shown: the other one is held in TabellaValori.
    QStringList shown() const override;

private:
    void paginaSuccessiva();
    void paginaPrecedente();
    // The first column of the page shown: 0 or 15.
    int inizioPagina() const { return Colonne * PaginaCorrente; }
    // Columns of the page that starts at column p.
    int colonneDellaPagina(int p);
    // Grid rows a line's fields use: NumCampi - PrimoCampo, as many as exist.
    int righeUsate() const;
    void mostraPagina(int p);
    void memorizzaPagina(int p);
    void mostraColonna(int c, bool visibile);
    CasellaTesto* casella(int c, int r) const { return Param[RigheGriglia * c + r]; }
};
