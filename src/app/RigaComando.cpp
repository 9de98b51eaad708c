/*
 * Parses the program's arguments into a RigaComando, stopping at the first unusable one with an
 * error text, and supplies the help and version texts. Qt's own options are recognised from three
 * name tables and are passed over rather than refused; those taking a value also pass over the
 * next argument. Folders given with --system-dir are made absolute at once.
 */
#include "app/RigaComando.h"

#include "app/Avvio.h"
#include "common/FileSystem.h"
#include "common/Numeri.h"

#include <algorithm>
#include <filesystem>
#include <optional>

namespace {

// The options that Qt takes out of the command line itself, written with "-" or "--": those
// followed by their value, those that carry it after "=", and those without one.
const char* const qtWithValue[] = {"platform",
                                   "platformpluginpath",
                                   "platformtheme",
                                   "plugin",
                                   "qwindowgeometry",
                                   "geometry",
                                   "qwindowtitle",
                                   "title",
                                   "qwindowicon",
                                   "icon",
                                   "session",
                                   "style",
                                   "stylesheet",
                                   "display",
                                   "name"};
const char* const qtWithInlineValue[] = {"style", "stylesheet", "qmljsdebugger"};
const char* const qtFlags[] = {"reverse", "widgetcount", "testability", "nograb", "dograb", "sync"};

// valueFollows tells LeggiRigaComando to step over the next argument as this option's value.
struct QtOption {
    bool valueFollows; // the value is the next argument
};

template <size_t N> bool among(const char* const (&names)[N], const std::string& name) {
    return std::any_of(std::begin(names), std::end(names),
                       [&](const char* option) { return name == option; });
}

// One or two leading dashes are accepted, so "-style" and "--style" both give the name "style".
// For example, "--style=fusion" splits at '=' into "style", which is listed with an inline value,
// so nothing follows it; "-geometry" alone needs the next argument.
std::optional<QtOption> qtOption(const std::string& argument) {
    // A lone "-", or any argument not starting with '-', is not a Qt option.
    if (argument.size() < 2 || argument[0] != '-') return std::nullopt;
    const std::string name = argument.substr(argument[1] == '-' ? 2 : 1);
    const auto equals = name.find('=');
    if (equals != std::string::npos) {
        if (among(qtWithInlineValue, name.substr(0, equals))) return QtOption{false};
        return std::nullopt;
    }
    if (among(qtWithValue, name)) return QtOption{true};
    if (among(qtFlags, name)) return QtOption{false};
    return std::nullopt;
}

// Start-up makes the installation the current folder: a relative system folder must keep
// meaning the folder it named when the program was started.
std::string absoluteFolder(const std::string& folder) {
    // An empty folder stays empty, and if std::filesystem::absolute fails the text is kept as
    // given.
    if (folder.empty()) return folder;
    std::error_code ec;
    const std::filesystem::path assoluta = std::filesystem::absolute(files::pathOf(folder), ec);
    return ec ? folder : files::textOf(assoluta);
}

} // namespace

RigaComando LeggiRigaComando(const std::vector<std::string>& argomenti) {
    RigaComando riga;
    const std::string opzioneSistema = "--system-dir";
    for (size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& a = argomenti[i];
        if (a == "--help" || a == "-h") {
            riga.aiuto = true;
        } else if (a == "--version") {
            riga.versione = true;
        } else if (a == opzioneSistema) {
            // --system-dir as the last argument has no folder to take.
            if (i + 1 == argomenti.size()) {
                riga.errore = "Manca la cartella dopo " + opzioneSistema;
                return riga;
            }
            riga.cartellaSistema = absoluteFolder(argomenti[++i]);
        } else if (a.rfind(opzioneSistema + "=", 0) == 0) {
            // The "--system-dir=DIR" form: the folder is everything after the '='.
            riga.cartellaSistema = absoluteFolder(a.substr(opzioneSistema.size() + 1));
        } else if (const auto qt = qtOption(a)) {
            // Left for Qt, which reads them when the window system starts.
            if (qt->valueFollows && ++i == argomenti.size()) {
                // Reached only when an option needing a value is the last argument; otherwise the
                // increment has already stepped over its value.
                riga.errore = "Manca il valore dopo " + a;
                return riga;
            }
        } else if (a.size() > 1 && a[0] == '-') {
            // Any other argument led by a dash is refused, but a lone "-" falls through and
            // becomes the folder.
            riga.errore = "Opzione sconosciuta: " + a;
            return riga;
        } else if (!riga.cartella.empty()) {
            // A second non-option argument is an error naming both.
            riga.errore = "Una sola cartella, per favore: " + riga.cartella + ", " + a;
            return riga;
        } else {
            riga.cartella = a;
        }
    }
    return riga;
}

std::string testoAiuto() {
    return "Uso: vantor [--system-dir DIR] [CARTELLA]\n"
           "     vantor SOTTOCOMANDO [OPZIONI]\n"
           "\n"
           "Configurazione delle macchine di Tarvo.\n"
           "\n"
           "  CARTELLA            cartella dell'installazione (contiene ORBA-GEN.CNF);\n"
           "                      senza, la cartella corrente o quella scelta all'avvio\n"
           "  --system-dir DIR    cartella dei file INI dei programmi di Tarvo\n"
           "                      (predefinita: $VANTOR_SYSTEM_DIR, poi ~/.config/vantor)\n"
           "  --help              mostra questo aiuto\n"
           "  --version           mostra la versione\n"
           "\n"
           "Sottocomandi per gli script, senza finestre: list, get, set, check, diff, report\n"
           "(vantor SOTTOCOMANDO --help ne spiega uno).\n";
}

std::string testoVersione() {
    return "vantor " + FormattaNumero(versioneMaggiore, 1, 0) + "." +
           FormattaNumero(versioneMinore, -2, 0) + "\n";
}
