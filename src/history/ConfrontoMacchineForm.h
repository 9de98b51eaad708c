#pragma once
// Two machines of the installation compared parameter by parameter: their machine files, their
// post-processor files or their personalisation files, as the machine selection names them.
#include "paramfile/TipiFile.h"

#include <QDialog>
#include <string>

class DialoghiFinestre;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class VistaDifferenze;
struct StatoApplicazione;

class ConfrontoMacchineForm : public QDialog {
    Q_OBJECT

public:
    ConfrontoMacchineForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                          QWidget* parent = nullptr);

    // Compares the machines and the kind of file chosen in the lists.
    void confronta();

private:
    void buildLayout();

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;

    QComboBox* MacchinaA = nullptr;
    QComboBox* MacchinaB = nullptr;
    QComboBox* TipoFile = nullptr;
    QLabel* Stato = nullptr;
    QCheckBox* MostraUguali = nullptr;
    VistaDifferenze* Differenze = nullptr;
    QPushButton* Chiudi = nullptr;
};

// The comparison window, modal over parent.
void MostraConfrontoMacchine(StatoApplicazione& stato, DialoghiFinestre& dialoghi, QWidget* parent);
