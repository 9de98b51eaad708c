// Saves driven through the windows: each case folder under fixtures/salva holds the files before
// ("prima"), the edit as a short script of user actions ("modifica.txt"), the files expected
// after the save ("dopo") and, where the save reports something, the expected messages.
#include "support/DialoghiFinestreScriptati.h"
#include "support/TempFolder.h"
#include "support/Typing.h"
#include "support/Widgets.h"

#include "grid/ParamForm.h"
#include "state/StatoApplicazione.h"
#include "ui/Cp1252.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// Each subfolder of this folder is one case. caseNames turns them into the suite's parameters.
const fs::path casesFolder = fs::path(VANTOR_FIXTURES) / "salva";

// Reads the whole file as raw bytes, keeping CR LF. A missing file gives an empty string, because
// the failed stream yields no characters.
std::string readBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Reads UTF-8 lines, drops the empty ones, and converts each to the CP1252 bytes the program's own
// text uses, so they compare directly with it.
std::vector<std::string> readTextLines(const fs::path& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(toCp1252(QString::fromUtf8(line)));
    return lines;
}

// Splits a file's bytes at CR LF, for a readable line-by-line comparison.
std::vector<std::string> crlfLines(const std::string& bytes) {
    std::vector<std::string> lines;
    size_t start = 0;
    // For example, "a\r\nb" gives "a" and "b<no line end>", so a file without a final line ending
    // shows up in the comparison.
    for (size_t p; (p = bytes.find("\r\n", start)) != std::string::npos; start = p + 2)
        lines.push_back(bytes.substr(start, p - start));
    if (start < bytes.size()) lines.push_back(bytes.substr(start) + "<no line end>");
    return lines;
}

QTableView* directView(QDialog& form) {
    // Only a direct child is taken, so a table view nested deeper in the form is not picked by
    // mistake.
    return form.findChild<QTableView*>(QString(), Qt::FindDirectChildrenOnly);
}

// Clicks the centre of the row's first cell after scrolling it into view. When doubleClick is set,
// it also double-clicks there, which opens that row's editor or table.
void activateRow(QTableView& view, int modelRow, bool doubleClick) {
    const QModelIndex index = view.model()->index(modelRow, 0);
    // An assertion failure returns from this void function before any click is made.
    ASSERT_TRUE(index.isValid()) << "no row " << modelRow + 1;
    view.scrollTo(index);
    const QPoint point = view.visualRect(index).center();
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, point);
    if (doubleClick) QTest::mouseDClick(view.viewport(), Qt::LeftButton, {}, point);
}

// Runs the script's commands on the form in front, each opening of a modal form running the
// commands that follow on it, until the form closes or the script ends.
class EditScript {
public:
    EditScript(std::vector<std::string> lines, DialoghiFinestreScriptati& dialoghi,
               const StatoApplicazione& stato)
        : lines_(std::move(lines)), dialoghi_(dialoghi), stato_(stato) {}

    bool finished() const { return next_ == lines_.size(); }
    // Takes the opening command and moves past it. On an empty script it returns an empty string
    // without moving, so finished() stays true.
    std::string firstCommand() { return lines_.empty() ? std::string() : lines_[next_++]; }

    void runOn(QDialog& form) {
        while (!finished() && form.isVisible()) {
            // A line is a verb followed by the rest of the line, trimmed of leading blanks, as its
            // argument.
            std::istringstream line(lines_[next_++]);
            std::string verb, argument;
            line >> verb;
            std::getline(line >> std::ws, argument);
            command(form, verb, argument);
        }
        // A form still open when its commands run out is confirmed: Command1 on the parameter grid
        // and OK elsewhere. Settaggi is left as it is.
        if (form.isVisible() && form.objectName() != "Settaggi")
            click(form, form.objectName() == "ParamForm" ? "Command1" : "OK");
    }

private:
    // Catalog entries count from 1. An unknown name fails the test and falls back to row 1, so the
    // script can go on.
    int catalogRow(const std::string& nome) const {
        for (size_t i = 1; i < stato_.Catalogo.size(); ++i)
            if (stato_.Catalogo[i].Nome == nome) return static_cast<int>(i);
        ADD_FAILURE() << nome << " not in the catalog";
        return 1;
    }

    void command(QDialog& form, const std::string& verb, const std::string& argument) {
        const bool parameterGrid = form.objectName() == "ParamForm";
        // Looks the row up by catalog name on the parameter grid and by row number counted from 1
        // elsewhere. runOn is queued before the double-click, so the lines after it run on the
        // form that opens.
        if (verb == "modifica" || verb == "tabella") {
            const int row = parameterGrid ? catalogRow(argument) : std::stoi(argument);
            dialoghi_.modalActions.push_back([this](QDialog& opened) { runOn(opened); });
            activateRow(*directView(form), row - 1, true);
        } else if (verb == "riga") {
            activateRow(*directView(form), std::stoi(argument) - 1, false);
        } else if (verb == "valore") {
            // "valore N text" replaces the text of Text_SetN, and "valore N" alone clears it. For
            // example, "valore 2 15" types 15 into Text_Set2.
            const auto space = argument.find(' ');
            auto* box = form.findChild<QLineEdit*>(
                QString("Text_Set%1").arg(std::stoi(argument.substr(0, space))));
            ASSERT_NE(box, nullptr) << argument;
            box->selectAll();
            if (space == std::string::npos)
                box->del();
            else
                typeText(box, fromCp1252(argument.substr(space + 1)));
        } else if (verb == "conferma") {
            click(form, "OK");
        } else if (verb == "inserisci") {
            click(form, "Ins_riga");
        } else if (verb == "cancella") {
            click(form, "Canc_Riga");
        } else if (verb == "salva") {
            click(form, "Command3");
        } else if (verb == "esc") {
            click(form, "ESC");
        } else if (verb == "risposta") { // to the next question: si, no or annulla
            // Any word other than si or no counts as annulla.
            dialoghi_.answers.push_back(argument == "si"   ? Answer::Yes
                                        : argument == "no" ? Answer::No
                                                           : Answer::Cancel);
        } else {
            ADD_FAILURE() << "unknown command " << verb;
        }
    }

    std::vector<std::string> lines_;
    size_t next_ = 0;
    DialoghiFinestreScriptati& dialoghi_;
    const StatoApplicazione& stato_;
};

std::vector<std::string> caseNames() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(casesFolder))
        if (entry.is_directory()) names.push_back(entry.path().filename().string());
    // Sorted so that the tests always run and are listed in the same order.
    std::sort(names.begin(), names.end());
    return names;
}

class SaveCase : public ::testing::TestWithParam<std::string> {};

TEST_P(SaveCase, FilesAfterTheSaveAreTheExpectedOnes) {
    const fs::path folder = casesFolder / GetParam();
    TempFolder tmp;
    // The case runs on a copy of its "prima" files, so the fixture folder itself is never written.
    fs::copy(folder / "prima", tmp.path(), fs::copy_options::recursive);
    StatoApplicazione stato;
    stato.PercorsoBase = tmp.str() + "/";
    stato.MacchinaCorrente = "PRESSA";
    stato.NomeTxt = "LASER.TXT";
    stato.NomeIni = "CUSTOM.INI";
    DialoghiFinestreScriptati dialoghi;
    int terminations = 0;
    ParamForm form(stato, dialoghi, [&] { ++terminations; });

    EditScript script(readTextLines(folder / "modifica.txt"), dialoghi, stato);
    const std::string open = script.firstCommand();
    // The opening command picks the file: "apri TXT" the post-processor file, "apri INI" the
    // personalisations, and anything else the machine file.
    const FileParametri tipo = open == "apri TXT"   ? FileParametri::PostProcessor
                               : open == "apri INI" ? FileParametri::Personalizzazioni
                                                    : FileParametri::Macchina;
    // The script starts on the first modal form that esegui shows. Every form opened from there
    // queues its own run.
    dialoghi.modalActions.push_back([&](QDialog& shown) { script.runOn(shown); });
    form.esegui(tipo, "PRESSA");
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(dialoghi.modalActions.empty());
    // Counts calls of the form's termination callback, which no case may cause.
    EXPECT_EQ(terminations, 0);

    std::vector<std::string> expectedMessages;
    if (fs::exists(folder / "messaggi.txt"))
        expectedMessages = readTextLines(folder / "messaggi.txt");
    std::vector<std::string> shown;
    // Only the first line of each message is compared, so messaggi.txt need not hold what follows
    // the first line break.
    for (const auto& m : dialoghi.messages) shown.push_back(m.text.substr(0, m.text.find('\n')));
    EXPECT_EQ(shown, expectedMessages);

    // Only the files under "dopo" are checked, each one byte for byte but shown line by line.
    for (const auto& entry : fs::recursive_directory_iterator(folder / "dopo")) {
        if (!entry.is_regular_file()) continue;
        const fs::path relative = fs::relative(entry.path(), folder / "dopo");
        const std::string before = readBytes(folder / "prima" / relative);
        const std::string after = readBytes(tmp.path() / relative);
        EXPECT_EQ(crlfLines(after), crlfLines(readBytes(entry.path()))) << relative;
        const fs::path old = tmp.path() / (relative.string() + "OLD");
        // An unchanged file must leave no OLD copy. A changed file must leave its earlier bytes in
        // the same name with OLD appended.
        if (readBytes(entry.path()) == before) {
            EXPECT_FALSE(fs::exists(old)) << "nothing was saved, so no copy is made";
        } else {
            EXPECT_EQ(readBytes(old), before) << "the OLD copy holds the file before the save";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Fixtures, SaveCase, ::testing::ValuesIn(caseNames()),
                         [](const auto& info) {
                             std::string name = info.param;
                             // gtest parameter names may hold only letters, digits and
                             // underscores, so hyphens in folder names are replaced.
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

} // namespace
