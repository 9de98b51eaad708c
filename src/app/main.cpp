// vantor [--system-dir DIR] [FOLDER]: opens the main window on the installation in FOLDER (or in
// the current folder, or one chosen at start-up).
#include "app/BaseForm.h"
#include "app/Comandi.h"
#include "app/FineSessione.h"
#include "app/RigaComando.h"
#include "cli/Cli.h"
#include "common/Cp1252.h"
#include "common/FileSystem.h"
#include "common/Process.h"
#include "common/Sistema.h"
#include "ui/DialoghiQt.h"
#include "ui/TraduzioniQt.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

// Arguments are the file system's names; the program's texts are Windows-1252.
std::vector<std::string> arguments(int argc, char** argv) {
    std::vector<std::string> args;
    for (const std::string& a : process::arguments(argc, argv))
        args.push_back(systemNameToText(a).value_or(a));
    return args;
}

// --help and --version answer before any display is needed.
bool answeredAtOnce(const RigaComando& riga) {
    if (riga.aiuto)
        std::fputs(testoAiuto().c_str(), stdout);
    else if (riga.versione)
        std::fputs(testoVersione().c_str(), stdout);
    return riga.aiuto || riga.versione;
}

int refuse(const std::string& why) {
    std::fprintf(stderr, "vantor: %s\n\n%s", why.c_str(), testoAiuto().c_str());
    return 2;
}

// The system folder and the current folder; an exit code when the command line cannot be used.
std::optional<int> apply(const RigaComando& riga) {
    if (!riga.errore.empty()) return refuse(riga.errore);
    if (!riga.cartellaSistema.empty()) setSystemFolder(riga.cartellaSistema);
    if (riga.cartella.empty()) return std::nullopt;
    if (const Status cambio = files::changeFolder(riga.cartella); !cambio)
        return refuse(cambio.error);
    return std::nullopt;
}

} // namespace

int main(int argc, char** argv) {
    if (const auto code = cli::run(argc, argv)) return *code;
    const std::vector<std::string> args = arguments(argc, argv);
    RigaComando prima;
    for (const std::string& a : args) {
        prima.aiuto = prima.aiuto || a == "--help" || a == "-h";
        prima.versione = prima.versione || a == "--version";
    }
    if (answeredAtOnce(prima)) return 0;
    // Every argument is checked before the window system starts: without a display, Qt would
    // abort before a wrong command line could be refused.
    if (const auto code = apply(LeggiRigaComando(args))) return *code;

    QApplication app(argc, argv);
    installQtTranslations(app);

    StatoApplicazione stato;
    stato.endProgram = [](int code) { std::exit(code); };
    DialoghiQt dialoghi;
    BaseForm form(stato, dialoghi);
    collegaComandi(form);
    FineSessione fineSessione([&stato] { TerminaProgramma(stato); });
    if (!form.Form_Load()) return 0;
    form.show();
    return app.exec();
}
