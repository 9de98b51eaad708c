#pragma once
// The path editor: one text, folder or file in one box, with "..." to pick the folder or the file
// (hidden for a free text). Creates the parameter (ADD), deletes it (DEL) and stores the text on
// SALVA in the form its kind asks for.
#include "machine/FormEditore.h"

class FormCartellaString : public FormEditore {
public:
    FormCartellaString(StatoApplicazione& stato, DialoghiFinestre& finestre,
                       QWidget* parent = nullptr);

    QGroupBox* Frame2;
    QLabel* Label3;
    CasellaTesto* Param;
    QPushButton* Trova_B;

    void CancCol_MDS();
    bool IsEmpty() const;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override { CancCol_MDS(); }
    int numeroDidascalie() const override { return 1; }
    void didascalia(int i, const QString& testo) override;
    int ultimaDidascalia() override { return 0; }

private:
    void trova();
    void mostraCasella();
};
