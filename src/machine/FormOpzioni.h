#pragma once
// The option editor: a one-value parameter whose value is the number of one of up to eight
// options, each captioned with its meaning from the settings file.
#include "machine/FormEditore.h"

#include <array>

class QButtonGroup;
class QRadioButton;

class FormOpzioni : public FormEditore {
public:
    static constexpr int NumeroOpzioni = 8;

    FormOpzioni(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent = nullptr);

    QGroupBox* Frame2;
    std::array<QRadioButton*, NumeroOpzioni> Option1;

    void CancCol_MDS();

    // The selected option among those shown, or -1.
    int opzioneScelta() const;

protected:
    void salva() override;
    void aggiungi() override;
    void elimina() override { CancCol_MDS(); }
    int numeroDidascalie() const override { return NumeroOpzioni; }
    void didascalia(int i, const QString& testo) override;

private:
    int opzioniUsate();
    void mostraOpzioni();
    void scegli(int opzione); // -1 selects none

    QButtonGroup* gruppo_;
};
