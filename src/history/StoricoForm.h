#pragma once
// The history of the current machine's three files: every copy that exists (the working copy of
// this run, the grid's "OLD" copy, the guided saves' timed copies), newest first, with how many
// parameters differ from the file as it is now. Choosing a copy shows the differences parameter
// by parameter; the ticked parameters or rows, or the whole copy, are taken back in one save of
// the file after a timed copy of it. The timed copies older than a chosen age can be deleted.
#include "common/FileSystem.h"
#include "history/Storico.h"
#include "paramfile/ParamFile.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class DialoghiFinestre;
class ParamForm;
class QCheckBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class VistaDifferenze;
struct StatoApplicazione;

class StoricoForm : public QDialog {
    Q_OBJECT

public:
    // After each save of a file: its path and what it is now.
    using Scritto = std::function<void(const std::string& path, const files::Fingerprint&)>;

    // The history of macchina's files; the newest copy of `preferito` is chosen first.
    StoricoForm(StatoApplicazione& stato, DialoghiFinestre& dialoghi, std::string macchina,
                std::optional<FileParametri> preferito = {}, Scritto scritto = {},
                QWidget* parent = nullptr);

    // The copies listed, as shown.
    const std::vector<CopiaFile>& copie() const { return copie_; }

private:
    void buildLayout();
    void aggiorna(const std::string& scelta);
    void scegli();
    void mostraDifferenze();
    void concludi(const Result<files::Fingerprint>& esito);

    void RipristinaSelezionati_Click();
    void RipristinaTutto_Click();
    void EliminaVecchie_Click();

    const CopiaFile* copiaScelta() const;
    // A path as the window shows it: relative to the installation, with the platform's separator.
    std::string relativo(const std::string& path) const;

    StatoApplicazione& stato_;
    DialoghiFinestre& dialoghi_;
    std::string macchina_;
    std::optional<FileParametri> preferito_;
    Scritto scritto_;

    std::vector<CopiaFile> copie_;
    // The chosen copy and the file as it was read when the copy was chosen.
    std::optional<ParamFile> copia_;
    std::optional<ParamFile> attuale_;

    QTreeWidget* Copie = nullptr;
    QLabel* Stato = nullptr;
    QCheckBox* MostraUguali = nullptr;
    VistaDifferenze* Differenze = nullptr;
    QPushButton* RipristinaSelezionati = nullptr;
    QPushButton* RipristinaTutto = nullptr;
    QPushButton* EliminaVecchie = nullptr;
    QPushButton* Chiudi = nullptr;
};

// The history window of the current machine, modal over parent.
void MostraStorico(StatoApplicazione& stato, DialoghiFinestre& dialoghi, QWidget* parent);
// The history window over the grid form, on the file it shows. When a restore changed that file
// the grid loads it again (after a question naming its edits, when it holds some; without
// reloading, its save still writes only the edited rows over the restored file).
void storicoDaGriglia(ParamForm& form, StatoApplicazione& stato, DialoghiFinestre& dialoghi,
                      const std::string& macchina);
