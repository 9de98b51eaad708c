#include "app/RigaComando.h"
#include "app/TestInstallation.h"

#include <gtest/gtest.h>

namespace {

TEST(RigaComando, ReadsTheFolderAndTheOptions) {
    TempFolder partenza, altrove;
    CurrentFolderGuard cwd;
    files::changeFolder(partenza.str());
    struct Case {
        std::vector<std::string> argomenti;
        std::string cartella, sistema;
        bool aiuto, versione, errore;
    };
    const Case cases[] = {
        {{}, "", "", false, false, false},
        {{"demo"}, "demo", "", false, false, false},
        {{"--system-dir", "sys", "demo"}, "demo", "sys", false, false, false},
        {{"demo", "--system-dir=sys"}, "demo", "sys", false, false, false},
        {{"--system-dir", altrove / "tarvo"}, "", altrove / "tarvo", false, false, false},
        {{"--help"}, "", "", true, false, false},
        {{"-h", "demo"}, "demo", "", true, false, false},
        {{"--version"}, "", "", false, true, false},
        {{"--system-dir"}, "", "", false, false, true},
        {{"--colore"}, "", "", false, false, true},
        {{"uno", "due"}, "uno", "", false, false, true},
        {{"-x"}, "", "", false, false, true},
        // Qt's own options and their values are passed over, so every argument can be checked
        // before the window system starts.
        {{"-platform", "offscreen", "demo"}, "demo", "", false, false, false},
        {{"--platform", "offscreen", "-reverse", "-style=fusion", "demo"},
         "demo",
         "",
         false,
         false,
         false},
        {{"demo", "-platform"}, "demo", "", false, false, true},
        {{"-platform=offscreen"}, "", "", false, false, true}, // Qt reads no value after "="
        {{"-reverse=1"}, "", "", false, false, true},
    };
    for (const Case& c : cases) {
        const RigaComando riga = LeggiRigaComando(c.argomenti);
        const std::string come = c.argomenti.empty() ? "(none)" : c.argomenti[0];
        EXPECT_EQ(riga.cartella, c.cartella) << come;
        // The installation becomes the current folder later: a relative system folder is taken
        // from the folder the program started in.
        const std::string sistema =
            c.sistema.empty() || files::isAbsolute(c.sistema) ? c.sistema : partenza / c.sistema;
        EXPECT_EQ(riga.cartellaSistema, sistema) << come;
        EXPECT_EQ(riga.aiuto, c.aiuto) << come;
        EXPECT_EQ(riga.versione, c.versione) << come;
        EXPECT_EQ(!riga.errore.empty(), c.errore) << come;
    }
}

TEST(RigaComando, VersionAndHelpTexts) {
    EXPECT_EQ(testoVersione(), "vantor 8.16\n");
    EXPECT_NE(testoAiuto().find("--system-dir"), std::string::npos);
    // Someone reading the help finds the subcommands too.
    for (const char* sub : {"list", "get", "set", "check", "diff", "report"})
        EXPECT_NE(testoAiuto().find(sub), std::string::npos) << sub;
}

} // namespace
