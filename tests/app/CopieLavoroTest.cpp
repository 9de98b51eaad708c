/*
 * Tests the working copies of the parameter files. takeWorkingCopies copies the files from
 * stato.PercorsoBase into stato.CartellaCopie, with a vantor.lock naming the owner. It adds a
 * vantor.complete marker only when every copy is written and flushed. Ripristina asks for
 * confirmation and copies the chosen kinds back; EliminaCopie and TerminaProgramma delete the
 * copies. Each test has its own TestInstallation. Failures are injected through files::testing at
 * a chosen step, write count or flush, and scripted dialogs take queued answers and record every
 * message, so tests check both the files and the exact texts shown.
 */
#include "app/CopieLavoro.h"
#include "app/TestInstallation.h"
#include "common/Percorsi.h"
#include "common/Process.h"
#include "support/DialoghiScriptati.h"
#include "support/InjectedFailures.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class CopieLavoro : public ::testing::Test {
protected:
    TestInstallation inst;
    StatoApplicazione stato;
    DialoghiScriptati dialoghi;

    // CartellaCopie is the folder ~ConfigTMP inside the installation, the path every test inspects
    // through inst.
    CopieLavoro() {
        stato.PercorsoBase = inst.base();
        stato.CartellaCopie = inst.base() + "~ConfigTMP";
    }
    // Resetting in the destructor also runs after a failed ASSERT, so an injected failure never
    // reaches the next test.
    ~CopieLavoro() override { files::testing::reset(); }
    // The lock file's exact expected content: a host line and a pid line, each ending in a
    // newline. Its size is also the write budget in
    // CopiesThatFailAreListedInOneMessageAndStartUpGoesOn.
    static std::string ownLock() {
        return "host=" + process::hostName() +
               "\npid=" + std::to_string(process::currentProcess()) + "\n";
    }
    std::vector<std::string> copie() const { return files::listFiles(stato.CartellaCopie); }
};

TEST_F(CopieLavoro, RestoreSkipsFilesWithoutCopyAndReportsFailuresOnce) {
    takeWorkingCopies(stato, dialoghi);
    ASSERT_TRUE(stato.workingCopiesReady);
    // Two files with copies are changed, and NUOVA.MAC is created after the copies were taken, so
    // it has none. Laser.mac is made read-only so that its restore fails.
    inst.write("MAC/PRESSA.MAC", "cambiato");
    inst.write("MAC/Laser.mac", "cambiato");
    inst.write("MAC/NUOVA.MAC", "creata dopo");
    ASSERT_TRUE(files::setReadOnly(inst.path("MAC/Laser.mac")));

    // The single queued Yes answers the confirmation question Ripristina asks first.
    dialoghi.answers = {Answer::Yes};
    Ripristina(stato, dialoghi, {FileParametri::Macchina});

    EXPECT_EQ(inst.read("MAC/PRESSA.MAC"), inst.read("~ConfigTMP/PRESSA.MAC"));
    EXPECT_EQ(inst.read("MAC/Laser.mac"), "cambiato");
    EXPECT_EQ(inst.read("MAC/NUOVA.MAC"), "creata dopo");
    ASSERT_EQ(dialoghi.messages.size(), 2u);
    // rfind(prefix, 0) == 0 checks that the text starts with prefix; the question counts 2 files
    // because NUOVA.MAC has no copy.
    EXPECT_EQ(dialoghi.messages[0].text.rfind("Ripristinare 2 file", 0), 0u) << "NUOVA has no copy";
    const std::string& testo = dialoghi.messages[1].text;
    EXPECT_EQ(testo.rfind("Ripristinato 1 file su 2. Non \xe8 stato possibile ripristinare questi "
                          "file:\n",
                          0),
              0u)
        << testo;
    // The failure line names Laser.mac with its read-only reason, and NUOVA appears in neither the
    // count nor the list.
    EXPECT_NE(testo.find("Laser.mac"), std::string::npos) << testo;
    EXPECT_NE(testo.find("sola lettura"), std::string::npos) << testo;
    EXPECT_EQ(testo.find("NUOVA"), std::string::npos) << testo;
}

// A failure at any step of one working copy (here the first, MAC\Laser.mac, after the lock
// file): the other copies are taken, no temporary is left among them, the set is not marked
// complete, and one message names the copy that failed.
TEST_F(CopieLavoro, AFailedCopyLeavesNoTemporaryAndOneMessageNamingIt) {
    // Each round starts with no copies folder and no messages, so the rounds do not depend on each
    // other.
    for (const InjectedFailure& failure : unflushedCopySteps()) {
        SCOPED_TRACE(failure.step);
        files::removeFolder(stato.CartellaCopie);
        dialoghi.messages.clear();
        // failOnlyReplace(2) aims the injected failure at the second file replaced, Laser.mac
        // after vantor.lock, so the other copies go through.
        files::testing::failOnlyReplace(2);
        failure.inject();
        takeWorkingCopies(stato, dialoghi);
        files::testing::reset();
        // Laser.mac and vantor.complete are missing, and no temporary name appears.
        EXPECT_EQ(
            allEntries(inst.path("~ConfigTMP")),
            (std::vector<std::string>{"LASER.TXT", "ORBA-VANTOR.INI", "ORBA-VANTOR_PPRPUNZ.INI",
                                      "PPRPUNZ.TXT", "PRESSA.MAC", "PUNZ.INI", "vantor.lock"}));
        ASSERT_EQ(dialoghi.messages.size(), 1u);
        const std::string failed = "Non \xe8 stato possibile salvare una copia di questi file:\n"
                                   "Impossibile scrivere il file " +
                                   displayPath(stato.CartellaCopie + "\\Laser.mac") + ": ";
        EXPECT_EQ(dialoghi.messages[0].text.rfind(failed, 0), 0u) << dialoghi.messages[0].text;
    }
}

// The copies are flushed together at the end: a failed flush is one line naming the folder, and
// every copy stays (each was written whole).
// The set is then not marked complete.
TEST_F(CopieLavoro, AFailedFlushOfTheCopiesIsReportedOnceNamingTheFolder) {
    files::testing::failOnlyReplace(-1); // every file is written; only the flush of the set fails
    // With flushes failing, every file is still written, but the set stays without
    // vantor.complete.
    files::testing::failFlushes(true);
    takeWorkingCopies(stato, dialoghi);
    files::testing::reset();
    EXPECT_EQ(allEntries(inst.path("~ConfigTMP")),
              (std::vector<std::string>{"LASER.TXT", "Laser.mac", "ORBA-VANTOR.INI",
                                        "ORBA-VANTOR_PPRPUNZ.INI", "PPRPUNZ.TXT", "PRESSA.MAC",
                                        "PUNZ.INI", "vantor.lock"}));
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    const std::string failed = "Non \xe8 stato possibile salvare una copia di questi file:\n"
                               "Impossibile scrivere il file " +
                               displayPath(stato.CartellaCopie) + ": ";
    EXPECT_EQ(dialoghi.messages[0].text.rfind(failed, 0), 0u) << dialoghi.messages[0].text;
}

// A name with an accent (UTF-8 on the disk, Windows-1252 in the program) is copied and restored
// under its own name.
TEST_F(CopieLavoro, AnAccentedNameIsCopiedAndRestored) {
    // The file is created under its UTF-8 name on disk, while the program reads and writes the
    // same name in its Windows-1252 form, as the paths below show.
    std::ofstream(std::filesystem::path(inst.path("MAC")) / TempFolder::utf8("PRESS\xc3\x80.MAC"),
                  std::ios::binary)
        << "originale";
    takeWorkingCopies(stato, dialoghi);
    EXPECT_TRUE(dialoghi.messages.empty()) << dialoghi.messages[0].text;
    const auto copia = files::readAll(stato.CartellaCopie + "\\PRESS\xc0.MAC");
    ASSERT_TRUE(copia) << copia.error();
    EXPECT_EQ(*copia, "originale");
    // Changing the original after the copy gives the restore something to undo.
    std::ofstream(std::filesystem::path(inst.path("MAC")) / TempFolder::utf8("PRESS\xc3\x80.MAC"),
                  std::ios::binary)
        << "cambiato";
    dialoghi.answers = {Answer::Yes};
    Ripristina(stato, dialoghi, {FileParametri::Macchina});
    const auto ripristinato = files::readAll(inst.base() + "MAC\\PRESS\xc0.MAC");
    ASSERT_TRUE(ripristinato) << ripristinato.error();
    EXPECT_EQ(*ripristinato, "originale");
}

// A failure at any step of restoring one file leaves that file as it was, byte for byte, with
// no temporary beside it; the other files are restored and one message names the file.
TEST_F(CopieLavoro, AFailedRestoreLeavesTheFileAsItWasAndOneMessageNamingIt) {
    takeWorkingCopies(stato, dialoghi);
    // Copies are taken once; each round rewrites both machine files so the restore has changes to
    // undo.
    for (const InjectedFailure& failure : replaceSteps()) {
        SCOPED_TRACE(failure.step);
        inst.write("MAC/Laser.mac", "modificato");
        inst.write("MAC/PRESSA.MAC", "modificato");
        dialoghi.messages.clear();
        // failOnlyReplace(1) aims the failure at the first file restored, which the expectations
        // show is Laser.mac.
        files::testing::failOnlyReplace(1);
        failure.inject();
        dialoghi.answers = {Answer::Yes};
        Ripristina(stato, dialoghi, {FileParametri::Macchina});
        files::testing::reset();
        EXPECT_EQ(inst.read("MAC/Laser.mac"), "modificato");
        EXPECT_EQ(inst.read("MAC/PRESSA.MAC"), inst.read("~ConfigTMP/PRESSA.MAC"));
        // Only the two machine files remain in MAC, so the failed step left no temporary beside
        // them.
        EXPECT_EQ(allEntries(inst.path("MAC")),
                  (std::vector<std::string>{"Laser.mac", "PRESSA.MAC"}));
        // The two messages are the confirmation question and the result; the result starts with
        // the count and then the failed path.
        ASSERT_EQ(dialoghi.messages.size(), 2u);
        const std::string failed = "Ripristinato 1 file su 2. Non \xe8 stato possibile "
                                   "ripristinare questi file:\nImpossibile scrivere il file " +
                                   displayPath(stato.PercorsoBase + "MAC\\Laser.mac") + ": ";
        EXPECT_EQ(dialoghi.messages[1].text.rfind(failed, 0), 0u) << dialoghi.messages[1].text;
    }
}

TEST_F(CopieLavoro, ADeletedFileIsNotBroughtBack) {
    takeWorkingCopies(stato, dialoghi);
    // With LASER.TXT removed, PPRPUNZ.TXT is the only post-processor file to restore, so both
    // texts count 1 file.
    std::filesystem::remove(inst.path("LASER.TXT"));
    dialoghi.answers = {Answer::Yes};
    Ripristina(stato, dialoghi, {FileParametri::PostProcessor});
    EXPECT_FALSE(inst.exists("LASER.TXT"));
    EXPECT_EQ(dialoghi.texts(), (std::vector<std::string>{
                                    "Ripristinare 1 file dalle copie di lavoro prese all'avvio?\n"
                                    "Le modifiche fatte da allora andranno perse.",
                                    "Ripristinato 1 file."}))
        << "PPRPUNZ.TXT alone";
}

TEST_F(CopieLavoro, TheFolderNamesItsOwnerAndIsMarkedCompleteOnceEveryCopyIsWritten) {
    takeWorkingCopies(stato, dialoghi);
    EXPECT_TRUE(dialoghi.messages.empty());
    // The lock holds exactly this process's host and pid.
    EXPECT_EQ(inst.read("~ConfigTMP/vantor.lock"), ownLock());
    EXPECT_TRUE(inst.exists("~ConfigTMP/vantor.complete"));
    // No folder named ~ConfigTMP followed by a dot and the pid remains beside the copies.
    EXPECT_FALSE(inst.exists("~ConfigTMP." + std::to_string(process::currentProcess())))
        << "the folder is prepared under another name and then renamed";
}

TEST_F(CopieLavoro, CopiesThatFailAreListedInOneMessageAndStartUpGoesOn) {
    // Every parameter file is longer than the lock file, whose write alone succeeds.
    for (const char* nome : {"MAC/PRESSA.MAC", "MAC/Laser.mac", "LASER.TXT", "PPRPUNZ.TXT",
                             "PUNZ.INI", "ORBA-VANTOR.INI", "ORBA-VANTOR_PPRPUNZ.INI"})
        inst.write(nome, inst.read(nome) + "; " + std::string(200, 'x') + "\r\n");
    // Writing fails past ownLock().size() bytes, so only vantor.lock fits, and each parameter
    // file, made over 200 bytes longer above, does not.
    files::testing::failWritesAfter(static_cast<long long>(ownLock().size()));
    takeWorkingCopies(stato, dialoghi);
    files::testing::reset();
    // Start-up goes on: workingCopiesReady is still set, although the set lacks vantor.complete.
    EXPECT_TRUE(stato.workingCopiesReady);
    EXPECT_FALSE(inst.exists("~ConfigTMP/vantor.complete")) << "the set is not whole";
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    const std::string& testo = dialoghi.messages[0].text;
    EXPECT_EQ(testo.rfind("Non \xe8 stato possibile salvare una copia di questi file:", 0), 0u);
    for (const char* nome : {"PRESSA.MAC", "Laser.mac", "LASER.TXT", "PPRPUNZ.TXT", "PUNZ.INI",
                             "ORBA-VANTOR.INI", "ORBA-VANTOR_PPRPUNZ.INI"})
        EXPECT_NE(testo.find(nome), std::string::npos) << nome;
    // Failed copies leave nothing behind: the folder holds only the lock.
    EXPECT_EQ(copie(), std::vector<std::string>{"vantor.lock"});
}

TEST_F(CopieLavoro, AFileInThePlaceOfTheFolderLeavesNoWorkingCopies) {
    // A plain file at the folder's path makes taking the copies fail: workingCopiesReady stays
    // false, and one message names ~ConfigTMP.
    inst.write("~ConfigTMP", "un file");
    takeWorkingCopies(stato, dialoghi);
    EXPECT_FALSE(stato.workingCopiesReady);
    ASSERT_EQ(dialoghi.messages.size(), 1u);
    EXPECT_NE(dialoghi.messages[0].text.find("~ConfigTMP"), std::string::npos);
    // EliminaCopie must leave that file and its contents untouched.
    EliminaCopie(stato);
    EXPECT_EQ(inst.read("~ConfigTMP"), "un file");
}

TEST_F(CopieLavoro, EliminaCopieRemovesEveryCopyAndTheFolder) {
    // A file with no extension is copied under its plain name; EliminaCopie removes it from the
    // copies folder but not from MAC.
    inst.write("MAC/MAC", "senza estensione");
    takeWorkingCopies(stato, dialoghi);
    ASSERT_TRUE(files::isFile(stato.CartellaCopie + "\\MAC"));
    EliminaCopie(stato);
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
    EXPECT_TRUE(inst.exists("MAC/MAC"));
}

TEST_F(CopieLavoro, EliminaCopieRemovesTheTemporaryOfAnInterruptedCopy) {
    takeWorkingCopies(stato, dialoghi);
    const auto prese = copie();
    // Interrupting before the rename makes copyFile fail and leaves one file in the copies folder
    // that isTemporary recognises.
    files::testing::interruptBeforeRename(true);
    EXPECT_FALSE(
        files::copyFile(inst.path("MAC/PRESSA.MAC"), stato.CartellaCopie + "\\PRESSA.MAC"));
    files::testing::reset();
    int temporanei = 0;
    for (const auto& e : std::filesystem::directory_iterator(inst.path("~ConfigTMP")))
        temporanei += files::isTemporary(e.path().filename().string());
    ASSERT_EQ(temporanei, 1);
    // EliminaCopie removes that temporary together with the copies and the folder itself.
    EliminaCopie(stato);
    EXPECT_FALSE(inst.exists("~ConfigTMP"));
    // So the next start takes its working copies again.
    takeWorkingCopies(stato, dialoghi);
    EXPECT_TRUE(dialoghi.messages.empty());
    // The copies taken again match the first set name for name.
    EXPECT_EQ(copie(), prese);
}

TEST_F(CopieLavoro, EliminaCopieKeepsAFolderThatIsNotEmptied) {
    takeWorkingCopies(stato, dialoghi);
    // A file inside a subfolder keeps the folder from being emptied; the copies are removed, but
    // the folder and the user's file stay.
    inst.write("~ConfigTMP/sotto/mio.txt", "dell'utente");
    EliminaCopie(stato);
    EXPECT_EQ(copie(), std::vector<std::string>{});
    EXPECT_EQ(inst.read("~ConfigTMP/sotto/mio.txt"), "dell'utente");
}

TEST_F(CopieLavoro, TerminaProgrammaDeletesTheCopiesThenEnds) {
    takeWorkingCopies(stato, dialoghi);
    std::vector<bool> copieAllaFine;
    // endProgram records whether the copies folder still exists when it is called. One call with
    // code 0 and a false entry show that the copies were deleted before the end.
    stato.endProgram = [&](int code) {
        EXPECT_EQ(code, 0);
        copieAllaFine.push_back(inst.exists("~ConfigTMP"));
    };
    TerminaProgramma(stato);
    EXPECT_EQ(copieAllaFine, std::vector<bool>{false});
}

} // namespace
