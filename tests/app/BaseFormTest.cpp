/*
 * Drives the main window BaseForm over a throwaway installation, with scripted dialogs that answer
 * from queues and record every text, title and set of buttons. The tests cover start-up in and
 * outside an installation, the version and language checks, the working copies taken into
 * ~ConfigTMP with their lock and completion mark, the choice of a machine and what it sets, menu
 * switches and shortcuts, restoring from the copies, folders left by other runs, and clean-up on
 * Fine or close. The fixture records the exit codes requested through stato.endProgram instead of
 * ending the process, and avvia moves the current folder before building the form, because
 * start-up looks for the installation from there.
 */
#include "app/BaseForm.h"
#include "app/TestInstallation.h"
#include "support/DialoghiFinestreScriptati.h"
#include "ui/Cp1252.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QWheelEvent>
#include <gtest/gtest.h>
#include <memory>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Asked when the chosen folder has no ORBA-GEN.CNF: Yes ends the program, No brings the browser
// back.
const std::string domandaCnf = "File Orba-gen.cnf non trovato\nVuoi chiudere l'applicazione ?";
// Shown when the working-copy folder cannot be made, also when it is already there for this run;
// some cases add ":\n" and details after it.
const std::string cartellaEsistente =
    "Non posso creare la cartella temporanea dove salvare le attuali configurazioni";

// Several rounds let events posted by earlier events (menus opening again, focus moves) take
// effect before the checks.
void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

// Closes the menus that a switch opened again.
void closeMenus() {
    settle();
    while (QWidget* menu = QApplication::activePopupWidget()) menu->close();
    settle();
}

std::string text(const QLabel* label) {
    // Labels are compared as CP1252 bytes, so the expected strings can hold single-byte
    // characters.
    return toCp1252(label->text());
}

// The menu bar as text: one line per entry, indented by level, with shortcut and state.
void dump(const QList<QAction*>& actions, int depth, std::string& out) {
    // Each level adds two blanks, so the entries of File come out as "  &Apri" and those of its
    // submenus with four blanks.
    for (const QAction* a : actions) {
        out += std::string(depth * 2, ' ') + a->text().toStdString();
        if (!a->shortcut().isEmpty()) out += " [" + a->shortcut().toString().toStdString() + "]";
        if (!a->isEnabled()) out += " (disabled)";
        if (a->isCheckable()) out += a->isChecked() ? " (marked)" : " (not marked)";
        out += "\n";
        // Submenus are written right under their entry, one level deeper.
        if (a->menu()) dump(a->menu()->actions(), depth + 1, out);
    }
}

class BaseFormTest : public ::testing::Test {
protected:
    TestInstallation inst;
    // Restores the current folder at the end, since avvia changes it.
    CurrentFolderGuard cwd;
    DialoghiFinestreScriptati dialoghi;
    StatoApplicazione stato;
    // Exit codes requested by the form, in order; empty means nothing asked to end.
    std::vector<int> uscite;
    int dialoghiMostrati = 0;
    std::unique_ptr<BaseForm> form;

    BaseFormTest() {
        // Recording the code instead of quitting lets a test go on checking after Fine or a Yes.
        stato.endProgram = [this](int code) { uscite.push_back(code); };
        // Start-up asks again and again until it is answered: a test that runs out of answers
        // fails here instead of hanging.
        dialoghi.onDialog = [this] {
            if (++dialoghiMostrati > 20) throw std::runtime_error("too many dialogs");
        };
    }

    void crea() { form = std::make_unique<BaseForm>(stato, dialoghi); }
    // The folder must change first: Form_Load starts its search for the installation from the
    // current folder.
    bool avvia(const std::string& cartella) {
        files::changeFolder(cartella);
        crea();
        // False when start-up ended the program, as after answering Yes to the ORBA-GEN.CNF
        // question.
        return form->Form_Load();
    }
    bool avvia() { return avvia(inst.path()); }
    const BaseForm::Voci& voci() const { return form->voci(); }

    std::vector<std::string> macchine() const {
        std::vector<std::string> nomi;
        for (int i = 0; i < form->Sel_Macchina->count(); ++i)
            nomi.push_back(toCp1252(form->Sel_Macchina->itemText(i)));
        return nomi;
    }
    // The user picks a machine from the list.
    void scegli(const std::string& macchina) {
        QComboBox* lista = form->Sel_Macchina;
        // On a failure ASSERT_GE leaves only this helper, and the calling test goes on.
        const int i = lista->findText(fromCp1252(macchina));
        ASSERT_GE(i, 0) << macchina;
        lista->setCurrentIndex(i);
        // setCurrentIndex alone does not send activated; sending it imitates a choice by the user,
        // which is what the form reacts to.
        emit lista->activated(i);
    }
    std::vector<std::string> etichette() const {
        // In the order txt, post-processor, ini.
        return {text(form->NomeTxt), text(form->NomePPR), text(form->NomeIni)};
    }
    bool mostra() {
        form->show();
        form->activateWindow();
        // The window must be active for key clicks and focus to reach the machine list; false if
        // it does not become active in time.
        return QTest::qWaitForWindowActive(form.get());
    }
};

TEST_F(BaseFormTest, MenuTreeAsDesigned) {
    // Built without Form_Load, so this is the menu tree and layout before start-up enables
    // anything.
    crea();
    std::string menus;
    dump(form->menuBar()->actions(), 0, menus);
    EXPECT_EQ(menus, "&File\n"
                     "  &Apri\n"
                     "  &Ripristina file (disabled)\n"
                     "    Macchina (disabled)\n"
                     "    PostProcessor (disabled)\n"
                     "    Personalizzazioni (disabled)\n"
                     "    Tutti (disabled)\n"
                     "  &Storico\u2026\n"
                     "  &Confronta macchine\u2026\n"
                     "  &Esporta rapporto\u2026 (disabled)\n"
                     "  &Settaggi\n"
                     "    Config avanzata (not marked)\n"
                     "    Config regole (not marked)\n"
                     "    Conf azzeramenti (not marked)\n"
                     "    Config Calcolo Tempi (not marked)\n"
                     "  &Fine [Ctrl+E]\n"
                     "&Configurazione (disabled)\n"
                     "  &Macchina [Ctrl+M]\n"
                     "  pos&Tprocessor [Ctrl+T]\n"
                     "  persona&Lizzazioni [Ctrl+L]\n"
                     "  &Posizionatore (disabled)\n"
                     "    &Azzera BaseForm [Ctrl+A]\n"
                     "  te&Cnologia (disabled)\n"
                     "    Calcolo &Tempi\n"
                     "  &Geometria (disabled)\n"
                     "    &Resetta Menu (disabled)\n"
                     "  &Tarvo (disabled)\n"
                     "    &Resetta Menu (disabled)\n"
                     "&Regole (disabled)\n"
                     "  &Geometria [F1]\n"
                     "&Aiuto\n"
                     "  &Info\n");
    EXPECT_EQ(form->windowTitle(), "Vantor");
    EXPECT_EQ(form->centralWidget()->size(), QSize(519, 132));
    EXPECT_EQ(form->Sel_Macchina->width(), 177);
    EXPECT_EQ(form->Frame1->size(), QSize(177, 97));
    EXPECT_EQ(form->Frame1->title(), "File allegati");
    EXPECT_EQ(etichette(), (std::vector<std::string>{"txt name", "ppr name", "ini name"}));
    // The list can be typed in, which the typing and shortcut tests below rely on.
    EXPECT_TRUE(form->Sel_Macchina->isEditable());
}

TEST_F(BaseFormTest, StartsInTheInstallationFolderWithoutAsking) {
    ASSERT_TRUE(avvia());
    EXPECT_TRUE(dialoghi.folderTitles.empty());
    EXPECT_TRUE(dialoghi.messages.empty());
    EXPECT_EQ(form->windowTitle(), "Configurazione Macchina Versione 8.16");
    EXPECT_TRUE(std::filesystem::equivalent(files::currentFolder(), inst.path()));
    // PercorsoBase is the current folder followed by a backslash, the base the other paths are
    // built on.
    EXPECT_EQ(stato.PercorsoBase, files::currentFolder() + "\\");
    EXPECT_EQ(stato.Lingua, "ITA");
    EXPECT_EQ(stato.FileImpostazioni, stato.PercorsoBase + "ORBA-VANTOR.INI");
    EXPECT_EQ(stato.CartellaCopie, stato.PercorsoBase + "~ConfigTMP");
    EXPECT_EQ(stato.PaginaIniziale, 1);
    EXPECT_EQ(macchine(), (std::vector<std::string>{"Laser", "PRESSA"}));
    EXPECT_EQ(form->Sel_Macchina->currentText(), "Laser");
    EXPECT_EQ(stato.MacchinaCorrente, "Laser");
    EXPECT_EQ(etichette(),
              (std::vector<std::string>{"LASER.TXT", "PPRLASER.EXE", "Parametro inesistente"}));
    EXPECT_TRUE(voci().configurazione->isEnabled());
    EXPECT_TRUE(voci().esportaRapporto->isEnabled());
    EXPECT_FALSE(voci().personalizzazioni->isEnabled()); // no ORBA-VANTOR_PPRLASER.INI
    // Start-up has taken the working copies.
    EXPECT_TRUE(inst.exists("~ConfigTMP"));
    EXPECT_TRUE(uscite.empty());
}

TEST_F(BaseFormTest, StartedElsewhereAsksUntilAnInstallationIsChosen) {
    TempFolder altrove;
    // The first two answers (cancel, then a folder without ORBA-GEN.CNF) each lead to the
    // question, answered No; the third is the installation and is kept.
    dialoghi.folderAnswers = {"", altrove.str(), inst.path()};
    dialoghi.answers = {Answer::No, Answer::No};
    ASSERT_TRUE(avvia(altrove.str()));

    EXPECT_EQ(dialoghi.folderTitles,
              std::vector<std::string>(3, "Selezionare la cartella dov'\xe8 installato Tarvo:"));
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    for (const RecordedMessage& m : dialoghi.messages) {
        EXPECT_EQ(m.text, domandaCnf);
        EXPECT_EQ(m.title, "File not found");
        EXPECT_EQ(m.buttons, Buttons::YesNo);
    }
    EXPECT_TRUE(std::filesystem::equivalent(files::currentFolder(), inst.path()));
    EXPECT_EQ(macchine(), (std::vector<std::string>{"Laser", "PRESSA"}));
    EXPECT_TRUE(uscite.empty());
}

TEST_F(BaseFormTest, AnsweringYesEndsTheProgramAtOnce) {
    TempFolder altrove;
    dialoghi.folderAnswers = {""};
    dialoghi.answers = {Answer::Yes};
    // Yes ends start-up at once: no machine is loaded, the menus stay disabled, and no working
    // copies are made in either folder.
    EXPECT_FALSE(avvia(altrove.str()));
    EXPECT_EQ(uscite, std::vector<int>{0});
    EXPECT_EQ(dialoghi.texts(), std::vector<std::string>{domandaCnf});
    EXPECT_EQ(form->windowTitle(), "Configurazione Macchina Versione 8.16");
    EXPECT_EQ(form->Sel_Macchina->count(), 0);
    EXPECT_FALSE(voci().configurazione->isEnabled());
    EXPECT_FALSE(voci().esportaRapporto->isEnabled());
    EXPECT_TRUE(files::listFiles(altrove.str()).empty());
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
}

TEST_F(BaseFormTest, ApriWithAFolderLackingTheConfigurationKeepsTheInstallation) {
    ASSERT_TRUE(avvia());
    const std::string base = stato.PercorsoBase;
    TempFolder altrove;
    dialoghi.folderAnswers = {altrove.str()};
    // The chosen folder has no configuration, so the installation stays and nothing is reloaded.
    voci().apri->trigger();

    EXPECT_EQ(dialoghi.folderTitles.size(), 1u);
    // No question about the folder; only the working-copy folder of this run is found again.
    EXPECT_EQ(dialoghi.texts(), std::vector<std::string>{cartellaEsistente});
    // That message has no title.
    EXPECT_EQ(dialoghi.messages[0].title, "");
    EXPECT_EQ(stato.PercorsoBase, base);
    EXPECT_EQ(files::currentFolder() + "\\", base);
    EXPECT_EQ(macchine(), (std::vector<std::string>{"Laser", "PRESSA"}));
}

TEST_F(BaseFormTest, ApriOnAnotherInstallationTakesItsOwnWorkingCopies) {
    ASSERT_TRUE(avvia());
    TestInstallation altra;
    // The other installation has only the TAGLIO machine, and English in its language record.
    std::filesystem::remove_all(altra.path("MAC"));
    altra.macchina("MAC/TAGLIO.MAC", "PPRPUNZ", "PPRPUNZ");
    altra.cnf("ENG");
    dialoghi.folderAnswers = {altra.path()};
    voci().apri->trigger();

    EXPECT_TRUE(dialoghi.messages.empty());
    EXPECT_EQ(stato.PercorsoBase, files::currentFolder() + "\\");
    EXPECT_TRUE(std::filesystem::equivalent(files::currentFolder(), altra.path()));
    EXPECT_EQ(stato.Lingua, "ENG");
    EXPECT_EQ(macchine(), std::vector<std::string>{"TAGLIO"});
    EXPECT_EQ(etichette(), (std::vector<std::string>{"PPRPUNZ.TXT", "PPRPUNZ.EXE", "PUNZ.INI"}));
    // The working copies move with the installation: the new one gets its own and the old one's
    // are removed.
    EXPECT_TRUE(altra.exists("~ConfigTMP/TAGLIO.MAC"));
    EXPECT_FALSE(inst.exists("~ConfigTMP")) << "the installation left keeps no working copies";
}

TEST_F(BaseFormTest, ACancelledApriChangesNothing) {
    ASSERT_TRUE(avvia());
    scegli("PRESSA");
    const std::string copia = inst.read("~ConfigTMP/PRESSA.MAC");
    // The installation file changes after start-up; a cancelled Apri must not take the copies
    // again, so the copy keeps its start-up content.
    inst.write("MAC/PRESSA.MAC", "cambiato dopo l'avvio");
    dialoghi.folderAnswers = {""};
    voci().apri->trigger();
    EXPECT_EQ(dialoghi.folderTitles.size(), 1u);
    EXPECT_TRUE(dialoghi.messages.empty());
    EXPECT_EQ(stato.MacchinaCorrente, "PRESSA");
    EXPECT_EQ(form->Sel_Macchina->currentText(), "PRESSA");
    EXPECT_EQ(inst.read("~ConfigTMP/PRESSA.MAC"), copia);
    EXPECT_TRUE(stato.workingCopiesReady);
}

struct CasoVersione {
    std::string valore; // empty: no key
    bool messaggio;
};
// Each case writes a version value and says whether the "was older" message is expected.
class VersioneTest : public BaseFormTest, public ::testing::WithParamInterface<CasoVersione> {};

TEST_P(VersioneTest, OtherVersionsAreReportedAndStartUpGoesOn) {
    // An empty value writes no key at all.
    inst.versione(GetParam().valore);
    ASSERT_TRUE(avvia());
    if (GetParam().messaggio) {
        ASSERT_EQ(dialoghi.messages.size(), 1u);
        EXPECT_EQ(dialoghi.messages[0].text,
                  "File " + files::currentFolder() + "/ORBA-VANTOR.INI was older.");
        EXPECT_EQ(dialoghi.messages[0].title, "Wrong File");
        EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::Ok);
    } else {
        EXPECT_TRUE(dialoghi.messages.empty());
    }
    EXPECT_EQ(macchine().size(), 2u);
    EXPECT_TRUE(inst.exists("~ConfigTMP/PRESSA.MAC"));
}

INSTANTIATE_TEST_SUITE_P(Versioni, VersioneTest,
                         ::testing::Values(CasoVersione{"8.16", false}, CasoVersione{"8.15", true},
                                           CasoVersione{"8", true}, CasoVersione{"", true}));

TEST_F(BaseFormTest, LanguageComesFromRecord15) {
    struct Case {
        std::string record, lingua;
    };
    // Record 15, trimmed, must read ITA in any case, and is kept as typed; anything else, empty
    // included, gives ENG.
    for (const Case& c : {Case{"ita  ", "ita"}, Case{"ITALIANO", "ENG"}, Case{"  ITA", "ITA"},
                          Case{"", "ENG"}, Case{"DEU", "ENG"}}) {
        inst.cnf(c.record);
        // The copies are removed before each run, so every start finds the installation as the
        // first did.
        std::filesystem::remove_all(inst.path("~ConfigTMP"));
        ASSERT_TRUE(avvia());
        EXPECT_EQ(stato.Lingua, c.lingua) << c.record;
    }
}

TEST_F(BaseFormTest, StartUpCopiesEveryParameterFile) {
    // Start-up copies every file of MAC whose extension is MAC in any case, "MAC" with no point
    // included since a name without a point is its own extension; "x.b.mac" has extension B.MAC
    // and is left out.
    inst.write("MAC/punz1.mac", "p");
    inst.write("MAC/MAC", "senza estensione");
    inst.write("MAC/x.b.mac", "due punti");
    inst.write("MAC/note.txt", "non un file macchina");
    // At the root, only TXT and INI files in any case are copied; the read-only file is copied
    // too.
    inst.write("minuscolo.txt", "t");
    inst.write("Extra.Ini", "i");
    inst.write("leggimi.doc", "d");
    ASSERT_TRUE(files::setReadOnly(inst.path("PPRPUNZ.TXT")));
    ASSERT_TRUE(avvia());

    std::vector<std::string> attese = {"Extra.Ini",
                                       "Laser.mac",
                                       "LASER.TXT",
                                       "MAC",
                                       "minuscolo.txt",
                                       "ORBA-VANTOR.INI",
                                       "ORBA-VANTOR_PPRPUNZ.INI",
                                       "PPRPUNZ.TXT",
                                       "PRESSA.MAC",
                                       "PUNZ.INI",
                                       "punz1.mac"};
    std::vector<std::string> cartella = attese;
    // Besides the copies, the folder holds the lock and completion-mark files.
    cartella.insert(cartella.end(), {"vantor.complete", "vantor.lock"});
    EXPECT_EQ(files::listFiles(inst.path("~ConfigTMP")), cartella);
    for (const std::string& nome : attese) {
        // Files of MAC are copied straight into ~ConfigTMP, with no MAC subfolder.
        const std::string originale = files::isFile(inst.path(nome)) ? nome : "MAC/" + nome;
        EXPECT_EQ(inst.read("~ConfigTMP/" + nome), inst.read(originale)) << nome;
    }
    EXPECT_TRUE(dialoghi.messages.empty());
}

// The list shows names without extension; "a.b.mac", the file named MAC and the TXT file are not
// listed.
TEST_F(BaseFormTest, MachineFilesAreListedWhateverTheirCase) {
    inst.write("MAC/Punz1.mac", "");
    inst.write("MAC/zeta.Mac", "");
    inst.write("MAC/a.b.mac", "");
    inst.write("MAC/MAC", "");
    inst.write("MAC/alfa.txt", "");
    ASSERT_TRUE(avvia());
    EXPECT_EQ(macchine(), (std::vector<std::string>{"Laser", "PRESSA", "Punz1", "zeta"}));
}

struct CasoEtichette {
    std::string txt, ppr; // as the machine file gives them
    std::string nomeTxt, nomePpr;
    std::string descrizioni; // the description file looked for
};
class EtichetteTest : public BaseFormTest, public ::testing::WithParamInterface<CasoEtichette> {};

TEST_P(EtichetteTest, LabelsOfTheChosenMachine) {
    const CasoEtichette& c = GetParam();
    // Writes a machine file giving the txt and post-processor values of the case.
    inst.macchina("MAC/M.MAC", c.txt, c.ppr);
    ASSERT_TRUE(avvia());
    scegli("M");
    EXPECT_EQ(stato.MacchinaCorrente, "M");
    EXPECT_EQ(text(form->NomeTxt), c.nomeTxt);
    EXPECT_EQ(text(form->NomePPR), c.nomePpr);
    EXPECT_EQ(stato.NomeTxt, c.nomeTxt);
    EXPECT_EQ(stato.NomePPR, c.nomePpr);
    EXPECT_EQ(stato.FileDescrizioniPpr, stato.PercorsoBase + c.descrizioni);
}

// ".TXT" is added only when the name has no extension; the post-processor name is cut at its first
// point and ".EXE" is added, so "PprLaser.old.exe" gives "PprLaser.EXE"; the description file is
// "ORBA-VANTOR_" plus that name plus ".INI", in the same case.
INSTANTIATE_TEST_SUITE_P(
    Etichette, EtichetteTest,
    ::testing::Values(CasoEtichette{"LASER", "PPRLASER.EXE", "LASER.TXT", "PPRLASER.EXE",
                                    "ORBA-VANTOR_PPRLASER.INI"},
                      CasoEtichette{"LASER.TXT", "PPRLASER", "LASER.TXT", "PPRLASER.EXE",
                                    "ORBA-VANTOR_PPRLASER.INI"},
                      CasoEtichette{"laser.txt", "PprLaser.old.exe", "laser.txt", "PprLaser.EXE",
                                    "ORBA-VANTOR_PprLaser.INI"}));

TEST_F(BaseFormTest, MissingValuesShowAsParametroInesistente) {
    // A machine file with only a comment line, so none of its values are found.
    inst.write("MAC/VUOTA.MAC", "' nessun parametro\r\n");
    ASSERT_TRUE(avvia());
    // Advanced mode is switched on before the choice.
    voci().configAvanzata->trigger();
    scegli("VUOTA");
    EXPECT_EQ(etichette(), (std::vector<std::string>{"Parametro inesistente.TXT",
                                                     "Parametro inesistente.EXE", ""}));
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    // Only the start of the text is checked; the missing TXT is reported once.
    EXPECT_EQ(dialoghi.messages[0].text.rfind("Non esiste il file Parametro inesistente.TXT", 0),
              0u);
    EXPECT_TRUE(voci().personalizzazioni->isEnabled());
}

TEST_F(BaseFormTest, AnEmptyMachineListStillRunsTheSelection) {
    // With no MAC folder the list is empty, yet the choice runs with an empty name.
    std::filesystem::remove_all(inst.path("MAC"));
    ASSERT_TRUE(avvia());
    EXPECT_EQ(form->Sel_Macchina->count(), 0);
    EXPECT_EQ(form->Sel_Macchina->currentText(), "");
    std::vector<std::string> messaggi;
    // Only the first line of each message is kept.
    for (const std::string& t : dialoghi.texts()) messaggi.push_back(t.substr(0, t.find('\n')));
    EXPECT_EQ(messaggi,
              (std::vector<std::string>{"Non esiste il file MAC/.MAC",
                                        "Non esiste il file MAC/.MAC", "Non esiste il file .TXT"}));
    EXPECT_EQ(etichette(), (std::vector<std::string>{".TXT", ".EXE", ""}));
    EXPECT_FALSE(voci().configurazione->isEnabled());
}

TEST_F(BaseFormTest, MessagesNamePathsWithOneKindOfSeparatorOnLinesBrokenOnce) {
    inst.versione("8.15");
    // A machine value with a backslash is named with a forward slash in the message.
    inst.macchina("MAC/M.MAC", "SUB\\MANCA.TXT", "PPRM");
    ASSERT_TRUE(avvia());
    scegli("M");
    const std::string base = files::currentFolder() + "/";
    EXPECT_EQ(dialoghi.texts(),
              (std::vector<std::string>{
                  "File " + base + "ORBA-VANTOR.INI was older.",
                  "Non esiste il file SUB/MANCA.TXT\nTrovarlo e metterlo nella cartella " + base}));
}

TEST_F(BaseFormTest, PersonalizzazioniFollowsTheDescriptionFileOrCustompar) {
    // SOLO: CUSTOMPAR but no description file; DESC: a description file but no CUSTOMPAR.
    inst.macchina("MAC/SOLO.MAC", "SOLO.TXT", "PPRSOLO");
    // SOLO's TXT file gives CUSTOMPAR but has no description file.
    inst.write("SOLO.TXT", "CUSTOMPAR|SOLO.INI|\r\n");
    inst.macchina("MAC/DESC.MAC", "LASER.TXT", "PPRPUNZ");
    struct Case {
        std::string macchina;
        bool guidata, avanzata;
    };
    ASSERT_TRUE(avvia());
    // Guided mode enables Personalizzazioni when the description file exists, advanced mode when
    // the TXT file gives CUSTOMPAR; PRESSA has both and Laser neither.
    const Case cases[] = {{"PRESSA", true, true},
                          {"Laser", false, false},
                          {"SOLO", false, true},
                          {"DESC", true, false}};
    for (const Case& c : cases) {
        scegli(c.macchina);
        EXPECT_EQ(voci().personalizzazioni->isEnabled(), c.guidata) << c.macchina;
        // DescrizioniPpr follows the guided result.
        EXPECT_EQ(stato.DescrizioniPpr, c.guidata) << c.macchina;
    }
    voci().configAvanzata->trigger();
    EXPECT_TRUE(voci().personalizzazioni->isEnabled()); // kept from DESC until the next choice
    for (const Case& c : cases) {
        scegli(c.macchina);
        EXPECT_EQ(voci().personalizzazioni->isEnabled(), c.avanzata) << c.macchina;
        EXPECT_TRUE(stato.DescrizioniPpr) << "left as the last guided choice set it";
    }
    EXPECT_TRUE(dialoghi.messages.empty());
}

TEST_F(BaseFormTest, AMissingSettingsFileIsReportedInGuidedMode) {
    ASSERT_TRUE(avvia());
    // The settings file is removed after start-up, so only the choice that follows finds it
    // missing.
    std::filesystem::remove(inst.path("ORBA-VANTOR.INI"));
    scegli("PRESSA");
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].text, "Manca il file " + files::currentFolder() +
                                             "/ORBA-VANTOR.INI.\nNon compariranno le varie "
                                             "descrizioni.");
    EXPECT_EQ(dialoghi.messages[0].title, "File Error");
    // Personalizzazioni stays enabled, since PRESSA's description file is there.
    EXPECT_TRUE(voci().personalizzazioni->isEnabled());
}

TEST_F(BaseFormTest, CommandsWorkOnTheMachineLastChosenWhateverIsTyped) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(mostra());
    QLineEdit* testo = form->Sel_Macchina->lineEdit();
    // The Down arrow on the line edit moves to the next machine and counts as a choice.
    QTest::keyClick(testo, Qt::Key_Down);
    EXPECT_EQ(stato.MacchinaCorrente, "PRESSA");
    EXPECT_EQ(text(form->NomeIni), "PUNZ.INI");

    // A name typed and confirmed is no choice, not even the name of another machine of the list.
    std::vector<std::string> aperti;
    // Records the machine file and the text in the box at the moment Ctrl+M runs the command.
    form->comandi().configurazioneGuidata = [&](BaseForm& f) {
        aperti.push_back(f.stato().FileMacchina + " " + toCp1252(f.Sel_Macchina->currentText()));
    };
    for (const char* digitato : {"NUOVA", "Laser"}) {
        testo->setFocus();
        testo->selectAll();
        QTest::keyClicks(testo, digitato);
        // Return only confirms the typed text; it does not change the chosen machine.
        QTest::keyClick(testo, Qt::Key_Return);
        EXPECT_EQ(stato.MacchinaCorrente, "PRESSA") << digitato;
        EXPECT_EQ(text(form->NomeTxt), "PPRPUNZ.TXT") << digitato;
        // Ctrl+M opens the chosen machine's file; by then the box shows its name again.
        QTest::keyClick(testo, Qt::Key_M, Qt::ControlModifier);
    }
    EXPECT_EQ(aperti,
              (std::vector<std::string>{"MAC\\PRESSA.MAC PRESSA", "MAC\\PRESSA.MAC PRESSA"}));

    // Leaving the box puts the chosen machine's name back.
    testo->setFocus();
    testo->selectAll();
    QTest::keyClicks(testo, "Laser");
    // The logo label takes focus only with this policy, so focus can leave the list.
    form->ImageLogoOrba->setFocusPolicy(Qt::StrongFocus);
    form->ImageLogoOrba->setFocus();
    EXPECT_EQ(form->Sel_Macchina->currentText(), "PRESSA");
    EXPECT_EQ(macchine(), (std::vector<std::string>{"Laser", "PRESSA"}));
    EXPECT_TRUE(dialoghi.messages.empty());
}

TEST_F(BaseFormTest, TheWheelOverTheClosedListChoosesNoMachine) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(mostra());
    QComboBox* lista = form->Sel_Macchina;
    // Up, down, up: none of the three notches may change the machine.
    for (int delta : {-120, 120, -120}) {
        const QPointF centro(lista->width() / 2.0, lista->height() / 2.0);
        // 120 is one wheel notch.
        QWheelEvent ruota(centro, lista->mapToGlobal(centro), QPoint(), QPoint(0, delta),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(lista, &ruota);
    }
    EXPECT_EQ(stato.MacchinaCorrente, "Laser");
    EXPECT_EQ(lista->currentText(), "Laser");
    EXPECT_EQ(text(form->NomeTxt), "LASER.TXT");
}

TEST_F(BaseFormTest, GuidedCommandsChooseTheFirstTab) {
    ASSERT_TRUE(avvia());
    std::vector<std::pair<std::string, int>> aperti;
    form->comandi().configurazioneGuidata = [&](BaseForm& f) {
        aperti.emplace_back(f.stato().FileMacchina, f.stato().PaginaIniziale);
    };
    scegli("PRESSA");
    // Post-processor opens page 2 and Personalizzazioni page 3; Macchina leaves the page as the
    // previous command set it.
    for (QAction* a :
         {voci().postProcessor, voci().macchina, voci().personalizzazioni, voci().macchina})
        a->trigger();
    using Aperto = std::pair<std::string, int>;
    EXPECT_EQ(aperti, (std::vector<Aperto>{{"MAC\\PRESSA.MAC", 2},
                                           {"MAC\\PRESSA.MAC", 2},
                                           {"MAC\\PRESSA.MAC", 3},
                                           {"MAC\\PRESSA.MAC", 3}}));
}

TEST_F(BaseFormTest, AdvancedCommandsOpenTheFilesOfTheLabels) {
    ASSERT_TRUE(avvia());
    scegli("PRESSA");
    voci().configAvanzata->trigger();
    std::vector<std::pair<FileParametri, std::string>> aperti;
    // In advanced mode each command gets its group and the name shown on the matching label.
    form->comandi().configurazioneAvanzata = [&](BaseForm&, FileParametri g, const std::string& n) {
        aperti.emplace_back(g, n);
    };
    for (QAction* a : {voci().macchina, voci().postProcessor, voci().personalizzazioni})
        a->trigger();
    using Aperto = std::pair<FileParametri, std::string>;
    EXPECT_EQ(aperti, (std::vector<Aperto>{{FileParametri::Macchina, "PRESSA"},
                                           {FileParametri::PostProcessor, "PPRPUNZ.TXT"},
                                           {FileParametri::Personalizzazioni, "PUNZ.INI"}}));
    // Advanced commands do not change the starting page.
    EXPECT_EQ(stato.PaginaIniziale, 1);
}

TEST_F(BaseFormTest, UnboundCommandsAnswerThatTheyDoNotExist) {
    ASSERT_TRUE(avvia());
    // Triggered with no command bound, guided Macchina and advanced PostProcessor each report "Non
    // Esiste questo tipo"; the configAvanzata switch in between shows nothing.
    voci().macchina->trigger();
    voci().configAvanzata->trigger();
    voci().postProcessor->trigger();
    EXPECT_EQ(dialoghi.texts(), std::vector<std::string>(2, "Non Esiste questo tipo"));
    dialoghi.messages.clear();
    // Info shows no message.
    voci().info->trigger();
    EXPECT_TRUE(dialoghi.messages.empty());
}

TEST_F(BaseFormTest, ToggledTwiceConfigRegoleLeavesRegoleDisabledAndReopensSettaggi) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(mostra());
    for (bool marcato : {true, false}) {
        // Each toggle flips Regole's state and opens the File menu again on the Settaggi submenu.
        voci().configRegole->trigger();
        EXPECT_EQ(voci().configRegole->isChecked(), marcato);
        EXPECT_EQ(voci().regole->isEnabled(), marcato);
        settle();
        EXPECT_TRUE(voci().file->isVisible());
        EXPECT_EQ(voci().file->activeAction(), voci().settaggi->menuAction());
        EXPECT_TRUE(voci().settaggi->isVisible());
        // Menus are closed before the next toggle, so each check sees the menu the toggle opened.
        closeMenus();
    }
}

TEST_F(BaseFormTest, EachSwitchEnablesItsMenus) {
    ASSERT_TRUE(avvia());
    const BaseForm::Voci& v = voci();
    struct Case {
        QAction* interruttore;
        std::vector<QAction*> abilitate;
    };
    // Config avanzata enables no menu; Conf azzeramenti enables five entries.
    const Case cases[] = {
        {v.configAvanzata, {}},
        {v.configRegole, {v.regole->menuAction()}},
        {v.confAzzeramenti,
         {v.posizionatore->menuAction(), v.geometria->menuAction(), v.resettaMenuGeometria,
          v.tarvo->menuAction(), v.resettaMenuTarvo}},
        {v.configCalcoloTempi, {v.tecnologia->menuAction()}},
    };
    for (const Case& c : cases) {
        for (bool marcato : {true, false}) {
            c.interruttore->trigger();
            EXPECT_EQ(c.interruttore->isChecked(), marcato) << c.interruttore->text().toStdString();
            for (QAction* a : c.abilitate)
                EXPECT_EQ(a->isEnabled(), marcato) << a->text().toStdString();
        }
    }
    // Entries inside the switched menus stay enabled all along; only their menus change.
    EXPECT_TRUE(v.azzeraBaseForm->isEnabled());
    EXPECT_TRUE(v.calcoloTempi->isEnabled());
    EXPECT_TRUE(v.regoleGeometria->isEnabled());
}

TEST_F(BaseFormTest, ShortcutsWorkFromTheMachineListOnlyWhereTheirMenuIsEnabled) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(mostra());
    std::vector<std::string> chiamati;
    BaseForm::Comandi& c = form->comandi();
    c.regoleGeometria = [&](BaseForm&) { chiamati.push_back("regole"); };
    c.azzeraBaseForm = [&](BaseForm&) { chiamati.push_back("azzera"); };
    c.configurazioneGuidata = [&](BaseForm&) { chiamati.push_back("guidata"); };
    QWidget* testo = form->Sel_Macchina->lineEdit();
    testo->setFocus();

    // The text is deselected first, so the selection found afterwards shows that Ctrl+A reached
    // the line edit.
    form->Sel_Macchina->lineEdit()->deselect();
    QTest::keyClick(testo, Qt::Key_F1);
    // While their menus are disabled, F1 and Ctrl+A run nothing; Ctrl+A goes to the line edit as
    // select all.
    QTest::keyClick(testo, Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(chiamati.empty());
    EXPECT_EQ(form->Sel_Macchina->lineEdit()->selectedText(), "Laser"); // the text box had it

    voci().configRegole->trigger();
    voci().confAzzeramenti->trigger();
    // The switches reopen the File menu, which must be closed before keys go to the list.
    closeMenus();
    testo->setFocus();
    QTest::keyClick(testo, Qt::Key_F1);
    QTest::keyClick(testo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(testo, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(chiamati, (std::vector<std::string>{"regole", "azzera", "guidata"}));

    // Ctrl+E ends the program with code 0 and removes the working copies.
    QTest::keyClick(testo, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(uscite, std::vector<int>{0});
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
}

TEST_F(BaseFormTest, RestoreEntriesAreEnabledAsFilesAreOpened) {
    ASSERT_TRUE(avvia());
    // Opening one group's file enables Ripristina, that group's entry and Tutti, and nothing else.
    form->abilitaRipristino(FileParametri::PostProcessor);
    EXPECT_TRUE(voci().ripristina->isEnabled());
    EXPECT_TRUE(voci().ripristinaPostProcessor->isEnabled());
    EXPECT_TRUE(voci().ripristinaTutti->isEnabled());
    EXPECT_FALSE(voci().ripristinaMacchina->isEnabled());
    EXPECT_FALSE(voci().ripristinaPersonalizzazioni->isEnabled());
}

TEST_F(BaseFormTest, RestoreAsksFirstThenCopiesBackEveryGroupAndReports) {
    ASSERT_TRUE(avvia());
    const std::string macchina = inst.read("MAC/PRESSA.MAC");
    const std::string txt = inst.read("LASER.TXT");
    const std::string impostazioni = inst.read("ORBA-VANTOR.INI");
    inst.write("MAC/PRESSA.MAC", "rovinato");
    inst.write("LASER.TXT", "rovinato");
    inst.write("ORBA-VANTOR.INI", "rovinato");
    // A file created after start-up has no working copy, so restoring leaves it alone.
    inst.write("NUOVO.TXT", "creato dopo l'avvio");
    form->abilitaRipristino(FileParametri::Macchina);
    const std::string domanda = "Ripristinare 7 file dalle copie di lavoro prese all'avvio?\n"
                                "Le modifiche fatte da allora andranno perse.";

    dialoghi.answers = {Answer::No};
    // No restores nothing.
    voci().ripristinaTutti->trigger();
    ASSERT_EQ(dialoghi.texts(), std::vector<std::string>{domanda});
    EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::YesNo);
    EXPECT_EQ(inst.read("MAC/PRESSA.MAC"), "rovinato") << "No restores nothing";

    dialoghi.messages.clear();
    dialoghi.answers = {Answer::Yes};
    voci().ripristinaTutti->trigger();
    EXPECT_EQ(dialoghi.texts(), (std::vector<std::string>{domanda, "Ripristinati 7 file."}));
    EXPECT_EQ(inst.read("MAC/PRESSA.MAC"), macchina);
    EXPECT_EQ(inst.read("LASER.TXT"), txt);
    EXPECT_EQ(inst.read("ORBA-VANTOR.INI"), impostazioni);
    EXPECT_EQ(inst.read("NUOVO.TXT"), "creato dopo l'avvio");

    // One file that cannot be written back is named; the others are restored.
    dialoghi.messages.clear();
    dialoghi.answers = {Answer::Yes};
    // A read-only original cannot be written back.
    ASSERT_TRUE(files::setReadOnly(inst.path("MAC/PRESSA.MAC")));
    voci().ripristinaMacchina->trigger();
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    // Here the Macchina group holds the two machine files.
    EXPECT_EQ(dialoghi.messages[0].text.rfind("Ripristinare 2 file ", 0), 0u);
    const std::string& esito = dialoghi.messages[1].text;
    EXPECT_EQ(esito.rfind("Ripristinato 1 file su 2. Non \xe8 stato possibile ripristinare questi "
                          "file:\n",
                          0),
              0u)
        << esito;
    EXPECT_NE(esito.find("PRESSA.MAC"), std::string::npos) << esito;
}

TEST_F(BaseFormTest, RestoreWithoutWorkingCopiesSaysSoAndAsksNothing) {
    ASSERT_TRUE(avvia());
    form->abilitaRipristino(FileParametri::Personalizzazioni);
    // Removing the INI copies leaves the Personalizzazioni group with nothing to restore.
    files::deleteFiles(inst.path("~ConfigTMP"), "*.INI");
    voci().ripristinaPersonalizzazioni->trigger();
    ASSERT_EQ(dialoghi.texts(), std::vector<std::string>{"Non esistono copie di lavoro da "
                                                         "ripristinare."});
    // Only an Ok message; no question is asked.
    EXPECT_EQ(dialoghi.messages[0].buttons, Buttons::Ok);
}

// A working-copy folder as another run left it: its lock file and, when the set is whole, the
// completion mark.
void lasciaCopie(const TestInstallation& inst, const std::string& host, long processo,
                 bool completa) {
    // A process id of 0 writes no lock file, so the owner is unknown.
    inst.write("~ConfigTMP/PRESSA.MAC", "copia presa da quel programma");
    if (processo > 0)
        inst.write("~ConfigTMP/vantor.lock",
                   "host=" + host + "\npid=" + std::to_string(processo) + "\n");
    if (completa) inst.write("~ConfigTMP/vantor.complete", "");
}

std::string thisHost() {
    char name[256] = {};
    // Keeps a terminating zero even if the name is cut.
    gethostname(name, sizeof name - 1);
    return name;
}

// The id of a process that has ended.
long endedProcess() {
    const pid_t child = fork();
    // The child ends at once; waitpid reaps it, so its id names a process that has ended.
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST_F(BaseFormTest, TheFolderOfAProgramStillAtWorkIsNeverTouched) {
    struct Case {
        std::string host;
        long processo;
    };
    // The parent of this test runs; a process of another computer cannot be looked at.
    for (const Case& c : {Case{thisHost(), static_cast<long>(getppid())}, Case{"altro-pc", 1}}) {
        std::filesystem::remove_all(inst.path("~ConfigTMP"));
        lasciaCopie(inst, c.host, c.processo, true);
        dialoghi.messages.clear();
        uscite.clear();
        ASSERT_TRUE(avvia());
        ASSERT_EQ(dialoghi.messages.size(), 1u);
        EXPECT_EQ(dialoghi.messages[0].text,
                  "Un altro Vantor sta lavorando su questa installazione (processo " +
                      std::to_string(c.processo) + " sul computer " + c.host +
                      ").\nLe copie di lavoro non vengono prese e il ripristino non \xe8 "
                      "disponibile.\nSe quel programma non \xe8 pi\xf9 in funzione, eliminare il "
                      "file " +
                      files::currentFolder() +
                      "/~ConfigTMP/vantor.lock e riaprire l'installazione.");
        // With the folder in use by another program, restore stays disabled even after a file is
        // opened.
        form->abilitaRipristino(FileParametri::Macchina);
        EXPECT_FALSE(voci().ripristinaMacchina->isEnabled());
        // Fine requests the exit but leaves the other program's copies, lock and mark in place.
        voci().fine->trigger();
        EXPECT_EQ(uscite, std::vector<int>{0});
        EXPECT_EQ(inst.read("~ConfigTMP/PRESSA.MAC"), "copia presa da quel programma");
        EXPECT_TRUE(inst.exists("~ConfigTMP/vantor.lock"));
        EXPECT_TRUE(inst.exists("~ConfigTMP/vantor.complete"));
    }
}

const std::string domandaAbbandonata =
    "In {cartella} ci sono le copie di lavoro lasciate da un Vantor che non si \xe8 chiuso "
    "({proprietario}): 1 file come erano prima delle sue modifiche.\nRipristinare "
    "l'installazione da quelle copie?\nS\xec: i file tornano come erano. No: le copie vengono "
    "eliminate.";
const std::string copieIncomplete = "Le copie di lavoro in {cartella} lasciate da un Vantor che "
                                    "non si \xe8 chiuso ({proprietario}) sono incomplete: vengono "
                                    "eliminate.";

struct CasoAbbandonata {
    const char* label;
    bool lock, completa;
    std::deque<Answer> risposte;
    bool ripristinata;              // MAC/PRESSA.MAC comes back from the copy
    std::vector<std::string> testi; // {cartella} and {proprietario} stand for the folder and owner
};

class AbbandonataTest : public BaseFormTest,
                        public ::testing::WithParamInterface<CasoAbbandonata> {};

// Copies left by an ended process: a complete set leads to a question (Yes restores, No discards),
// while an incomplete or ownerless set is deleted with a notice. In every case this run then takes
// fresh copies under its own lock.
TEST_P(AbbandonataTest, AFolderLeftByAProgramThatDidNotEndIsSettledThenReplaced) {
    const CasoAbbandonata& c = GetParam();
    // The lock names a process that has ended, which is what makes the folder count as abandoned.
    const long morto = endedProcess();
    lasciaCopie(inst, thisHost(), c.lock ? morto : 0, c.completa);
    const std::string prima = inst.read("MAC/PRESSA.MAC");
    dialoghi.answers = c.risposte;
    ASSERT_TRUE(avvia());

    const std::string proprietario =
        c.lock ? "processo " + std::to_string(morto) + " sul computer " + thisHost()
               : "proprietario sconosciuto";
    std::vector<std::string> attesi;
    for (std::string t : c.testi) {
        // 10 and 14 are the lengths of "{cartella}" and "{proprietario}".
        t.replace(t.find("{cartella}"), 10, files::currentFolder() + "/~ConfigTMP");
        t.replace(t.find("{proprietario}"), 14, proprietario);
        attesi.push_back(t);
    }
    if (c.ripristinata) attesi.push_back("Ripristinato 1 file.");
    EXPECT_EQ(dialoghi.texts(), attesi);
    EXPECT_EQ(inst.read("MAC/PRESSA.MAC"),
              c.ripristinata ? "copia presa da quel programma" : prima);
    // Fresh copies of this run, of the files as they are now.
    EXPECT_TRUE(stato.workingCopiesReady);
    EXPECT_EQ(inst.read("~ConfigTMP/PRESSA.MAC"), inst.read("MAC/PRESSA.MAC"));
    // The lock holds a host line and a pid line, naming this process.
    EXPECT_EQ(inst.read("~ConfigTMP/vantor.lock"),
              "host=" + thisHost() + "\npid=" + std::to_string(getpid()) + "\n");
    EXPECT_TRUE(inst.exists("~ConfigTMP/vantor.complete"));
}

INSTANTIATE_TEST_SUITE_P(
    Casi, AbbandonataTest,
    ::testing::Values(
        CasoAbbandonata{"complete_restored", true, true, {Answer::Yes}, true, {domandaAbbandonata}},
        CasoAbbandonata{
            "complete_discarded", true, true, {Answer::No}, false, {domandaAbbandonata}},
        CasoAbbandonata{"incomplete", true, false, {}, false, {copieIncomplete}},
        CasoAbbandonata{"without_owner", false, false, {}, false, {copieIncomplete}}),
    [](const auto& info) { return std::string(info.param.label); });

// The entry of one group takes back that group only: the files of the other groups keep the
// edits made since start-up.
TEST_F(BaseFormTest, RestoringOneGroupLeavesTheOtherGroupsEdited) {
    ASSERT_TRUE(avvia());
    struct Group {
        FileParametri tipo;
        // A pointer to member picks each group's menu entry out of Voci.
        QAction* BaseForm::Voci::*voce;
        std::string file;
        std::string original;
    };
    std::vector<Group> groups = {
        {FileParametri::Macchina, &BaseForm::Voci::ripristinaMacchina, "MAC/PRESSA.MAC", {}},
        {FileParametri::PostProcessor, &BaseForm::Voci::ripristinaPostProcessor, "LASER.TXT", {}},
        {FileParametri::Personalizzazioni,
         &BaseForm::Voci::ripristinaPersonalizzazioni,
         "PUNZ.INI",
         {}},
    };
    for (Group& g : groups) g.original = inst.read(g.file);
    for (const Group& restored : groups) {
        SCOPED_TRACE(restored.file);
        // All three files are edited each round, so the only one that changes back is the restored
        // group's.
        for (const Group& g : groups) inst.write(g.file, "modificato");
        form->abilitaRipristino(restored.tipo);
        dialoghi.messages.clear();
        dialoghi.answers = {Answer::Yes};
        (voci().*restored.voce)->trigger();
        ASSERT_EQ(dialoghi.messages.size(), 2u);
        EXPECT_EQ(dialoghi.messages[1].text.rfind("Ripristinat", 0), 0u)
            << dialoghi.messages[1].text;
        EXPECT_EQ(dialoghi.messages[1].text.find("Non \xe8 stato possibile"), std::string::npos)
            << dialoghi.messages[1].text;
        for (const Group& g : groups)
            EXPECT_EQ(inst.read(g.file), g.tipo == restored.tipo ? g.original : "modificato")
                << g.file;
    }
}

TEST_F(BaseFormTest, WithoutWorkingCopiesRestoreEntriesStayDisabled) {
    // A file with the folder's name stops the working copies from being made.
    inst.write("~ConfigTMP", "un file al posto della cartella");
    ASSERT_TRUE(avvia());
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_EQ(dialoghi.messages[0].text.rfind(cartellaEsistente + ":\n", 0), 0u);
    form->abilitaRipristino(FileParametri::Macchina);
    EXPECT_FALSE(voci().ripristina->isEnabled());
    EXPECT_FALSE(voci().ripristinaMacchina->isEnabled());
    EXPECT_FALSE(voci().ripristinaTutti->isEnabled());
    // The machines are still loaded.
    EXPECT_EQ(macchine().size(), 2u);
}

TEST_F(BaseFormTest, FineRemovesTheWorkingCopiesAndEnds) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(inst.exists("~ConfigTMP"));
    voci().fine->trigger();
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
    // Fine removes the copies and requests the exit with code 0.
    EXPECT_EQ(uscite, std::vector<int>{0});
}

TEST_F(BaseFormTest, ClosingTheWindowRemovesTheWorkingCopies) {
    ASSERT_TRUE(avvia());
    ASSERT_TRUE(mostra());
    form->close();
    // Closing removes the copies but requests no exit.
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
    EXPECT_TRUE(uscite.empty());
}

QRgb colourAt(const QPixmap& picture) {
    // Samples the centre pixel; JPG compression shifts colours, so the checks below use
    // thresholds.
    return picture.toImage().pixel(picture.width() / 2, picture.height() / 2);
}

TEST_F(BaseFormTest, TheLogoOfTheLogoFolderIsPreferredAndStretched) {
    // Red in the logo folder, blue at the root; start-up must show the red one.
    for (auto [nome, colore] : {std::pair{"logo/PPR_ImageLogoOrba.jpg", Qt::red},
                                std::pair{"PPR_ImageLogoOrba.jpg", Qt::blue}}) {
        QImage immagine(60, 20, QImage::Format_RGB32);
        immagine.fill(colore);
        std::filesystem::create_directories(inst.path("logo"));
        ASSERT_TRUE(immagine.save(QString::fromStdString(inst.path(nome)), "JPG"));
    }
    ASSERT_TRUE(avvia());
    // The label keeps its fixed size and stretches the picture to fill it.
    EXPECT_EQ(form->ImageLogoOrba->size(), QSize(329, 113));
    EXPECT_TRUE(form->ImageLogoOrba->hasScaledContents());
    const QColor centro(colourAt(form->ImageLogoOrba->pixmap()));
    EXPECT_GT(centro.red(), 200);
    EXPECT_LT(centro.blue(), 60);

    std::filesystem::remove_all(inst.path("logo"));
    // The copies are removed before each restart, so every start finds the installation as the
    // first did.
    std::filesystem::remove_all(inst.path("~ConfigTMP"));
    ASSERT_TRUE(avvia());
    EXPECT_GT(QColor(colourAt(form->ImageLogoOrba->pixmap())).blue(), 200);

    std::filesystem::remove(inst.path("PPR_ImageLogoOrba.jpg"));
    std::filesystem::remove_all(inst.path("~ConfigTMP"));
    ASSERT_TRUE(avvia());
    // With no logo file the picture stays empty.
    EXPECT_TRUE(form->ImageLogoOrba->pixmap().isNull());
}

TEST_F(BaseFormTest, TheDemoInstallationStartsWithoutMessages) {
    const std::string demo = inst.path("demo");
    // The demo installation is copied from VANTOR_DEMO into the test installation.
    std::filesystem::copy(VANTOR_DEMO, demo, std::filesystem::copy_options::recursive);
    ASSERT_TRUE(avvia(demo));
    // The streamed text is evaluated only when the check fails, so messages[0] is read only when a
    // message exists.
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
    EXPECT_EQ(macchine().size(), 3u);
    EXPECT_TRUE(voci().configurazione->isEnabled());
    EXPECT_FALSE(form->ImageLogoOrba->pixmap().isNull());
    // Each label names a file at the base, except the EXE names, whose files need not exist.
    for (const std::string& etichetta : etichette())
        EXPECT_TRUE(files::isFile(stato.PercorsoBase + etichetta) ||
                    etichetta.find(".EXE") != std::string::npos)
            << etichetta;
}

} // namespace
