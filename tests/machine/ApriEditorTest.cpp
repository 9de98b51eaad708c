/*
 * Tests ApriEditor. It reads one parameter from a file into the shared state, runs a callback that
 * stands in for the editor window, and writes back only when that callback leaves DaSalvare set.
 * request() resets ParametroCorrente the way an editor button does. The scripted dialogs collect
 * every message, and filesInFolder counts folder entries to show that no write and no backup copy
 * happened.
 */
#include "machine/ApriEditor.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "machine/LinesHelper.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using namespace tipo_editor;

class ApriEditorTest : public ::testing::Test {
protected:
    void request(std::string nome, int tipo, int numCampi) {
        auto& p = stato.ParametroCorrente;
        p = {};
        p.Nome = std::move(nome);
        p.TipoEditor = tipo;
        p.NumCampi = numCampi;
        p.ChiaveNascosta = true;
        p.DaSalvare = true; // must be cleared before the editor opens
    }
    // A count of 1 means only the file under test exists, so no backup copy was made.
    size_t filesInFolder() const {
        return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(dir.path()),
                                                 std::filesystem::directory_iterator()));
    }

    TempFolder dir;
    StatoApplicazione stato;
    DialoghiScriptati d;
};

// The name is matched without regard to case and stored in upper case. Of the three lines, the
// PINZE line with the most values is loaded, with a warning that names the file.
TEST_F(ApriEditorTest, SeveralLinesOfASingleLineParameterShowTheLastAndWarn) {
    const std::string file = dir / "M.MAC";
    dir.write("M.MAC", crlf({"PINZE|1|2 'a", "X", "PINZE|3|4|5"}));
    request("pinze", Lista, 3);
    bool opened = false;
    ApriEditor(file, stato, d, [&] {
        opened = true;
        const auto& p = stato.ParametroCorrente;
        EXPECT_EQ(p.Nome, "PINZE");
        EXPECT_EQ(p.Righe, 1);
        EXPECT_EQ(p.RigheLette, 1);
        EXPECT_FALSE(p.DaSalvare);
        // Row 0 of the table holds the name followed by the values.
        EXPECT_EQ(stato.TabellaValori.riga(0), (Lines{"PINZE", "3", "4", "5"}));
        return true;
    });
    EXPECT_TRUE(opened);
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].text,
              "Attenzione nel file " + displayPath(file) + " ci sono pi\xf9 righe con PINZE");
    EXPECT_EQ(d.messages[0].title, "");
    EXPECT_EQ(filesInFolder(), 1u); // closed without SALVA: nothing written, no copy
}

// An absent parameter opens with no rows, but row 0 still holds its name in upper case, ready for
// an ADD.
TEST_F(ApriEditorTest, AbsentParameterHasNoRowsButItsName) {
    dir.write("M.MAC", crlf({"X|1"}));
    request("TipoKerf", Opzioni, 5);
    ApriEditor(dir / "M.MAC", stato, d, [&] {
        EXPECT_EQ(stato.ParametroCorrente.Righe, 0);
        EXPECT_EQ(stato.TabellaValori.riga(0), (Lines{"TIPOKERF"}));
        return true;
    });
    EXPECT_TRUE(d.messages.empty());
}

TEST_F(ApriEditorTest, MultiLineKindsHoldEveryRowAndTheTableStartsClean) {
    dir.write("M.MAC", crlf({"TESTA|1", "TESTA|2", "TESTA|3"}));
    // The stale cell shows that the table is emptied before the editor runs.
    stato.TabellaValori.imposta(4, 7, "stale");
    request("TESTA", MatriceRighe, 2);
    ApriEditor(dir / "M.MAC", stato, d, [&] {
        EXPECT_EQ(stato.ParametroCorrente.Righe, 3);
        EXPECT_EQ(stato.TabellaValori(4, 7), "");
        return true;
    });
    EXPECT_TRUE(d.messages.empty());
}

// A kind with no editor gives a message. Nothing is written even though the callback set
// DaSalvare.
TEST_F(ApriEditorTest, KindWithoutEditorSaysSoAndWritesNothing) {
    dir.write("M.MAC", crlf({"CONDIZIONISCARICO|1|2"}));
    request("CONDIZIONISCARICO", Nessuno, 3);
    ApriEditor(dir / "M.MAC", stato, d, [&] {
        stato.ParametroCorrente.DaSalvare = true;
        return false;
    });
    EXPECT_EQ(d.texts(), (std::vector<std::string>{"Non Esiste questo tipo"}));
    EXPECT_EQ(d.messages[0].title, "");
    EXPECT_EQ(filesInFolder(), 1u);
}

// The turret line "1:A_|2:BR|" is split into one table row per slot pair; row 2 holds the second
// pair.
TEST_F(ApriEditorTest, TurretIsReadByItsOwnReader) {
    dir.write("M.MAC", crlf({"TORRETTA-UT|1|4", "1:A_|2:BR|", "X|1"}));
    request("TORRETTA-UT", Torretta, 3);
    bool opened = false;
    ApriEditor(dir / "M.MAC", stato, d, [&] {
        opened = true;
        EXPECT_EQ(stato.ParametroCorrente.Righe, 1);
        EXPECT_EQ(stato.ParametroCorrente.RigheLette, 1);
        EXPECT_EQ(stato.TabellaValori.riga(2), (Lines{"2", "BR"}));
        return true;
    });
    EXPECT_TRUE(opened);
    EXPECT_TRUE(d.messages.empty());
}

// With TORRETTA-UT|3|4 and a single slot line, the callback is never run. A Wrong File message
// names the file instead.
TEST_F(ApriEditorTest, TurretThatCannotBeEditedWholeOpensNoEditor) {
    const std::string file = dir / "M.MAC";
    dir.write("M.MAC", crlf({"TORRETTA-UT|3|4", "1:A_|", "X|1"}));
    request("TORRETTA-UT", Torretta, 3);
    ApriEditor(file, stato, d, [&] {
        ADD_FAILURE() << "the editor opened";
        return true;
    });
    ASSERT_EQ(d.messages.size(), 1u);
    EXPECT_EQ(d.messages[0].title, "Wrong File");
    EXPECT_NE(d.messages[0].text.find(file), std::string::npos);
    EXPECT_EQ(filesInFolder(), 1u);
}

// An INI file is read and written as key=value. The comment is joined to the value with no space,
// and Righe is 0 again after the save.
TEST_F(ApriEditorTest, SalvaWritesBackWithTheFilesSeparator) {
    dir.write("C.INI", crlf({"[X]", "LIMITE=4 'c"}));
    request("LIMITE", Lista, 2);
    ApriEditor(dir / "C.INI", stato, d, [&] {
        stato.TabellaValori.imposta(1, 0, "5");
        stato.ParametroCorrente.DaSalvare = true;
        return true;
    });
    EXPECT_EQ(*files::readLines(dir / "C.INI"), (Lines{"[X]", "LIMITE=5'c"}));
    EXPECT_EQ(stato.ParametroCorrente.Righe, 0);
    EXPECT_TRUE(d.messages.empty());
}

} // namespace
