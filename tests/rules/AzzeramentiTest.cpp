/*
 * Checks two resets. AzzeraBaseForm rewrites the window keys of the BASEFORM section of DORSEN.INI
 * in the system folder. The menu resets delete .mnu files from the installation folder. The
 * fixture takes its folders and state from InstallazioneRegole. Each call returns a Status, and
 * when it fails the error text names the file involved.
 */
#include "rules/Azzeramenti.h"
#include "rules/InstallazioneRegole.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

using Nomi = std::vector<std::string>;

class Azzeramenti : public ::testing::Test, protected InstallazioneRegole {
protected:
    // Lists only names ending in ".mnu" or ".MNU", so other files in the folder never enter the
    // comparisons.
    Nomi menu() const {
        Nomi nomi;
        for (const std::string& n : files::listFiles(dir.str()))
            if (n.ends_with(".mnu") || n.ends_with(".MNU")) nomi.push_back(n);
        return nomi;
    }
    void menu(const Nomi& nomi) const {
        // Only the names matter; the content is the same for every menu file.
        for (const std::string& n : nomi) dir.write(n, "[MENU]\r\n");
    }
};

// With no DORSEN.INI, the file is created holding WindowState=2 and four empty position keys.
TEST_F(Azzeramenti, BaseFormCreatesDorsenWithTheFiveKeys) {
    ASSERT_TRUE(AzzeraBaseForm());
    EXPECT_EQ(sistema.read("DORSEN.INI"),
              "[BASEFORM]\r\nWindowState=2\r\nTop=\r\nLeft=\r\nHeight=\r\nWidth=\r\n");
}

// The section is found in any letter case, and "Left = 120" keeps its spacing when emptied. Other
// keys stay, the missing Height and Width are added at the section's end before [ALTRO], and Top
// in [GENERALE] is untouched.
TEST_F(Azzeramenti, BaseFormKeepsEveryOtherKeyAndSection) {
    sistema.write("DORSEN.INI", "[GENERALE]\r\nTop=5\r\n[BaseForm]\r\nLeft = 120\r\n"
                                "Colore=3\r\nWindowState=0\r\nTop=40\r\n[ALTRO]\r\nWidth=9\r\n");
    ASSERT_TRUE(AzzeraBaseForm());
    EXPECT_EQ(sistema.read("DORSEN.INI"),
              "[GENERALE]\r\nTop=5\r\n[BaseForm]\r\nLeft = \r\nColore=3\r\nWindowState=2\r\n"
              "Top=\r\nHeight=\r\nWidth=\r\n[ALTRO]\r\nWidth=9\r\n");
}

TEST_F(Azzeramenti, BaseFormThatCannotBeWrittenSaysSo) {
    const std::string prima = "[BASEFORM]\r\nTop=40\r\n";
    sistema.write("DORSEN.INI", prima);
    // A read-only file makes the write fail, and the bytes must stay as they were.
    std::filesystem::permissions(sistema.path() / "DORSEN.INI", std::filesystem::perms(0444));
    Status azzerato = AzzeraBaseForm();
    EXPECT_FALSE(azzerato);
    EXPECT_NE(azzerato.error.find("DORSEN.INI"), std::string::npos) << azzerato.error;
    EXPECT_EQ(sistema.read("DORSEN.INI"), prima);

    // A system folder that cannot exist, below a plain file.
    sistema.write("file", "");
    setSystemFolder(sistema / "file/cartella");
    azzerato = AzzeraBaseForm();
    EXPECT_FALSE(azzerato);
    EXPECT_NE(azzerato.error.find("DORSEN.INI"), std::string::npos) << azzerato.error;
}

TEST_F(Azzeramenti, MenuResetsDeleteTheirOwnFiles) {
    struct Case {
        Nomi prima;
        bool tarvo; // the entry under "&Tarvo", else the one under "&Geometria"
        Nomi dopo;
    };
    // The Tarvo entry deletes every menu file except one named exactly "Brisel.mnu", so BRISEL.MNU
    // and brisel.mnu go. The Geometria entry deletes only Brisel in any letter case. Non-menu
    // names and an empty folder still succeed.
    const Case cases[] = {
        {{"A.mnu", "B.mnu", "Brisel.mnu"}, true, {"Brisel.mnu"}},
        {{"A.mnu", "B.mnu", "Brisel.mnu"}, false, {"A.mnu", "B.mnu"}},
        {{"A.MNU", "BRISEL.MNU", "brisel.mnu"}, true, {}},
        {{"BRISEL.MNU", "Tarvo.mnu"}, false, {"Tarvo.mnu"}},
        {{"Tarvo.mnu.bak", "mnu", "Tarvo.men"}, true, {}},
        {{}, true, {}},
        {{}, false, {}},
    };
    for (const Case& c : cases) {
        // Clears the menu files left by the previous case.
        for (const std::string& n : menu()) std::filesystem::remove(dir.path() / n);
        menu(c.prima);
        const Status esito = c.tarvo ? ResettaMenuTarvo(stato.PercorsoBase)
                                     : ResettaMenuGeometria(stato.PercorsoBase);
        EXPECT_TRUE(esito) << esito.error;
        EXPECT_EQ(menu(), c.dopo) << ::testing::PrintToString(c.prima) << c.tarvo;
    }
    // Files that are not menu files are never touched.
    EXPECT_TRUE(files::isFile(dir / "Tarvo.mnu.bak"));
    EXPECT_TRUE(files::isFile(dir / "mnu"));
    EXPECT_TRUE(files::isFile(dir / "ORBA-VANTOR.INI"));
}

TEST_F(Azzeramenti, MenuFilesThatCannotBeDeletedAreListedInOneMessage) {
    menu({"A.mnu", "B.mnu", "Brisel.mnu", "C.mnu"});
    Nomi tentati;
    // Stands in for the delete step: it records each name tried and fails for every file except
    // C.mnu.
    const auto elimina = [&](const std::string& percorso) -> Status {
        const std::string nome = percorso.substr(percorso.find_last_of("\\/") + 1);
        tentati.push_back(nome);
        if (nome == "C.mnu") return files::deleteFile(percorso);
        return Status::failure("Impossibile eliminare il file " + nome + ": file in uso");
    };
    Status esito = ResettaMenuTarvo(stato.PercorsoBase, elimina);
    EXPECT_FALSE(esito);
    // Brisel.mnu is never tried, and a failure does not stop the loop, so C.mnu is still deleted.
    // The errors are joined with a line break, and a successful delete adds nothing to the text.
    EXPECT_EQ(tentati, (Nomi{"A.mnu", "B.mnu", "C.mnu"}));
    EXPECT_NE(esito.error.find("A.mnu: file in uso\nImpossibile eliminare il file B.mnu"),
              std::string::npos)
        << esito.error;
    EXPECT_EQ(esito.error.find("C.mnu"), std::string::npos) << esito.error;
    EXPECT_EQ(menu(), (Nomi{"A.mnu", "B.mnu", "Brisel.mnu"}));

    esito = ResettaMenuGeometria(stato.PercorsoBase, elimina);
    EXPECT_FALSE(esito);
    EXPECT_NE(esito.error.find("Brisel.mnu"), std::string::npos) << esito.error;
}

} // namespace
