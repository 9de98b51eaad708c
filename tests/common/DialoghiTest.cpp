/*
 * Tests the dialog helpers against DialoghiScriptati. It records each file dialog it shows and
 * answers file and folder dialogs from queued strings, in order. An empty answer is a cancel.
 */
#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "support/DialoghiScriptati.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Dialoghi, ScegliFileOffersOneFilterAndPrefixesTheTitle) {
    struct Case {
        std::string nome, description, pattern;
    };
    // The filter takes the text after the last point of the suggested name, even when a backslash
    // follows it, as the last case shows. An empty name gives *.* for both the filter and the name
    // offered.
    for (const Case& c :
         {Case{"", "File * (*.*)", "*.*"}, Case{"*.INI", "File INI (*.INI)", "*.INI"},
          Case{"LASER.TXT", "File TXT (*.TXT)", "*.TXT"},
          Case{"C:\\Dati.v2\\x.txt", "File v2\\x.txt (*.v2\\x.txt)", "*.v2\\x.txt"}}) {
        DialoghiScriptati d;
        d.fileAnswers.push_back("");
        std::string nome = c.nome;
        // ScegliFile returns the path chosen and writes the chosen file name back into nome. The
        // title passed in is offered as ApriFile, with Apri put in front.
        EXPECT_EQ(ScegliFile(d, "/tmp", nome, "File"), "");
        ASSERT_EQ(d.fileDialogs.size(), 1u);
        EXPECT_EQ(d.fileDialogs[0].filter.description, c.description);
        EXPECT_EQ(d.fileDialogs[0].filter.pattern, c.pattern);
        EXPECT_EQ(d.fileDialogs[0].title, "ApriFile");
        EXPECT_EQ(d.fileDialogs[0].name, c.nome.empty() ? "*.*" : c.nome);
        EXPECT_EQ(nome, ""); // cancel empties the name
    }
}

TEST(Dialoghi, ScegliFileRestoresTheCurrentFolderAndTrimsTheChoice) {
    TempFolder dir;
    dir.write("inst/ORBA-GEN.CNF", "");
    dir.write("other/x.txt", "");
    const std::string before = files::currentFolder();
    ASSERT_TRUE(files::changeFolder(dir / "inst"));
    DialoghiScriptati d;
    // The scripted dialog changes the current folder while it is open, as a real one may.
    d.onDialog = [&] { files::changeFolder(dir / "other"); };
    d.fileAnswers.push_back("  " + (dir / "other/x.txt") + " ");
    std::string nome;
    // The leading and trailing blanks of the answer are dropped, and nome gets the bare file name.
    EXPECT_EQ(ScegliFile(d, "", nome, " file"), dir / "other/x.txt");
    EXPECT_EQ(nome, "x.txt");
    EXPECT_EQ(d.fileDialogs[0].folder, dir / "inst"); // empty folder: the current one
    // The folder is back to inst after the dialog, and the differently cased name resolves there.
    EXPECT_TRUE(files::isFile("ORBA-GEN.cnf"));       // relative names still resolve here
    files::changeFolder(before);
}

TEST(Dialoghi, FolderBrowsers) {
    DialoghiScriptati d;
    // The second answer holds a NUL at index 11 followed by junk; the explicit length of 16 keeps
    // the junk in the string. The result is cut at the NUL, and a trailing separator is dropped
    // except on a root such as / or C:\.
    d.folderAnswers = {"", std::string("/data/inst/\0junk", 16), "/", "C:\\", "C:\\Tarvo\\"};
    EXPECT_EQ(ScegliCartella(d, "Scegli"), "");
    EXPECT_EQ(ScegliCartella(d, "Scegli"), "/data/inst");
    EXPECT_EQ(ScegliCartella(d, "Scegli"), "/");
    EXPECT_EQ(ScegliCartella(d, "Scegli"), "C:\\");
    EXPECT_EQ(ScegliCartella(d, "Scegli"), "C:\\Tarvo");
    d.folderAnswers = {"", "/x/y"};
    // SfogliaCartella passes a cancel through as an empty string, like ScegliCartella.
    EXPECT_EQ(SfogliaCartella(d, "t"), "");
    EXPECT_EQ(SfogliaCartella(d, "t"), "/x/y");
}

TEST(Dialoghi, CartellaDiFile) {
    // The folder keeps its trailing separator, and a bare name has no folder.
    EXPECT_EQ(CartellaDiFile("C:\\Dati\\x.txt"), "C:\\Dati\\");
    EXPECT_EQ(CartellaDiFile("/home/u/x.txt"), "/home/u/");
    EXPECT_EQ(CartellaDiFile("x.txt"), "");
}

} // namespace
