#pragma once
// The guided machine form: a tab of machine-file parameters, a tab of post-processor
// parameters and a tab of custom buttons; each button edits one parameter in its typed editor
// and writes it back at once. Open it modally through DialoghiFinestre::showModal.
#include "ui/FinestraModale.h"

#include <array>
#include <string>
#include <vector>

class DialoghiFinestre;
class QPushButton;
class QTabWidget;
struct PulsanteParametro;
struct StatoApplicazione;

class PMacchinaForm : public FinestraModale {
public:
    PMacchinaForm(StatoApplicazione& stato, DialoghiFinestre& finestre, QWidget* parent = nullptr);

    QTabWidget* SSTab1;
    QPushButton* ESC_B;
    std::array<QPushButton*, 32> P_Personal;

    // The parameter button of this control name ("PINZE_B"), or null.
    QPushButton* pulsante(const QString& controllo) const;

    // Tooltips from the settings file: pass 1 the parameter buttons, pass 2 the custom ones
    // (only when the post-processor's description file exists).
    void ImpostaSuggerimenti(int passo);

    const std::string& fileMacchina() const { return fileMacchina_; }
    const std::string& filePostProcessor() const { return filePostProcessor_; }
    // The file the last custom button edited; the parameter buttons never use it.
    std::string FilePersonale;

private:
    void creaPulsanti();
    void creaPersonali();
    void mostraScheda(int indice);
    void premi(const PulsanteParametro& pulsante);
    void premiPersonale(int n);

    StatoApplicazione& stato_;
    DialoghiFinestre& finestre_;
    std::string fileMacchina_;
    std::string filePostProcessor_;
    // The parameter names of the custom buttons, as the settings file gives them.
    std::array<std::string, 32> nomiPersonali_;
    // Every button on the tab control, with the tab (1 to 3) it stands on.
    std::vector<std::pair<QPushButton*, int>> suSchede_;
    std::vector<std::pair<QPushButton*, const PulsanteParametro*>> parametri_;
};
