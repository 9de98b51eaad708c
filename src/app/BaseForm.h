#pragma once
// The main window: the suite's logo, the machine list with the attached files of the chosen
// machine, and the menus from which every command starts.
#include "app/CopieLavoro.h"
#include "state/StatoApplicazione.h"

#include <QMainWindow>
#include <functional>
#include <string>

class DialoghiFinestre;
class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;

class BaseForm : public QMainWindow {
    Q_OBJECT

public:
    // The commands that other windows provide, bound once those windows exist. A command left
    // unbound answers "Non Esiste questo tipo".
    struct Comandi {
        // Advanced configuration: load the file into the parameter grid and show it modally.
        // nome is the machine name (Macchina), NomeTxt (PostProcessor) or NomeIni
        // (Personalizzazioni). Loading calls abilitaRipristino for the group.
        std::function<void(BaseForm&, FileParametri gruppo, const std::string& nome)>
            configurazioneAvanzata;
        // Guided configuration: show the machine form modally. FileMacchina and PaginaIniziale
        // are set before the call.
        std::function<void(BaseForm&)> configurazioneGuidata;
        std::function<void(BaseForm&)> regoleGeometria;      // "&Regole", "&Geometria"
        std::function<void(BaseForm&)> calcoloTempi;         // "te&Cnologia", "Calcolo &Tempi"
        std::function<void(BaseForm&)> azzeraBaseForm;       // "&Posizionatore", "&Azzera BaseForm"
        std::function<void(BaseForm&)> resettaMenuGeometria; // "&Geometria", "&Resetta Menu"
        std::function<void(BaseForm&)> resettaMenuTarvo;     // "&Tarvo", "&Resetta Menu"
        std::function<void(BaseForm&)> esportaRapporto;      // "&File", "&Esporta rapporto..."
    };

    // Every menu and entry of the menu bar, in menu order.
    struct Voci {
        QMenu* file = nullptr;
        QAction* apri = nullptr;
        QMenu* ripristina = nullptr;
        QAction* ripristinaMacchina = nullptr;
        QAction* ripristinaPostProcessor = nullptr;
        QAction* ripristinaPersonalizzazioni = nullptr;
        QAction* ripristinaTutti = nullptr;
        QAction* esportaRapporto = nullptr;
        QMenu* settaggi = nullptr;
        QAction* configAvanzata = nullptr;
        QAction* configRegole = nullptr;
        QAction* confAzzeramenti = nullptr;
        QAction* configCalcoloTempi = nullptr;
        QAction* fine = nullptr;
        QMenu* configurazione = nullptr;
        QAction* macchina = nullptr;
        QAction* postProcessor = nullptr;
        QAction* personalizzazioni = nullptr;
        QMenu* posizionatore = nullptr;
        QAction* azzeraBaseForm = nullptr;
        QMenu* tecnologia = nullptr;
        QAction* calcoloTempi = nullptr;
        QMenu* geometria = nullptr;
        QAction* resettaMenuGeometria = nullptr;
        QMenu* tarvo = nullptr;
        QAction* resettaMenuTarvo = nullptr;
        QMenu* regole = nullptr;
        QAction* regoleGeometria = nullptr;
        QMenu* aiuto = nullptr;
        QAction* info = nullptr;
    };

    BaseForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi, QWidget* parent = nullptr);

    // Start-up, then the logo: what the window does as it loads. False when the user chose to
    // end the program while the installation folder was asked for.
    bool Form_Load();

    // Makes the restore entry of the group usable, with "Tutti" and their submenu. Loading a
    // file into the parameter grid calls it. Without working copies nothing changes.
    void abilitaRipristino(FileParametri gruppo);
    // The "Config avanzata" mark.
    bool configAvanzata() const;

    Comandi& comandi() { return comandi_; }
    StatoApplicazione& stato() { return stato_; }
    DialoghiFinestre& dialoghi() { return dialoghi_; }
    const Voci& voci() const { return voci_; }

    // The controls, for the commands that read them.
    QLabel* ImageLogoOrba = nullptr;
    QComboBox* Sel_Macchina = nullptr;
    QGroupBox* Frame1 = nullptr;
    QLabel* NomeTxt = nullptr;
    QLabel* NomePPR = nullptr;
    QLabel* NomeIni = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void buildMenus();
    void buildFileMenu();
    void buildConfigurationMenu();
    QAction* addEntry(QMenu* menu, const QString& caption, const QKeySequence& shortcut,
                      std::function<void()> action);
    QAction* addSwitch(QMenu* menu, const QString& caption, std::function<void(bool)> then);

    bool avvia(bool chiedi);
    void CaricaMacchine();
    void Sel_Macchina_Click();
    void showChosenMachine();
    void showLabels();
    void showLogo();
    void configura(FileParametri gruppo);
    void restore(const std::vector<FileParametri>& gruppi);
    void reopenSettaggi();
    void run(const std::function<void(BaseForm&)>& comando);
    bool isMenuShortcut(const QKeySequence& keys) const;

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;
    Comandi comandi_;
    Voci voci_;
};
