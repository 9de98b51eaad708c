#pragma once
// The list editor: one line of up to twelve values, each in a box captioned from the settings
// file. Creates the parameter (ADD), deletes it (DEL) and stores the values on SALVA.
#include "machine/FormEditore.h"

#include <array>

class FormArrayDiString : public FormEditore {
public:
    static constexpr int NumeroCaselle = 13;

    FormArrayDiString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                      QWidget* parent = nullptr);

    QGroupBox* Frame2;
    std::array<QLabel*, NumeroCaselle> Label3;
    std::array<CasellaTesto*, NumeroCaselle> Param;

    void CancCol_MDS();
    bool IsEmpty() const;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override { CancCol_MDS(); }
    int numeroDidascalie() const override { return NumeroCaselle; }
    void didascalia(int i, const QString& testo) override;

private:
    // Boxes 0 .. NumCampi - 2, as many as exist.
    int caselleUsate();
    void mostraCaselle();

    // The key field is never shown here.
    static constexpr int PrimoCampo = 1;
};
