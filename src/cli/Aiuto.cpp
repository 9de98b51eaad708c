// The help texts of the subcommands.
#include "cli/Comandi.h"
#include "cli/Controllo.h"

namespace cli {

namespace {

// One subcommand's help: the name that selects it, its usage lines and its description. The
// strings are Windows-1252 bytes, as all the program's texts are; Contesto::scrivi converts them
// when they are written out.
struct Aiuto {
    const char* comando;
    const char* uso;
    const char* testo;
};

// clang-format off
constexpr Aiuto aiuti[] = {
    {"list", "vantor list [--install DIR] [--json]",
     "Elenca le macchine dell'installazione con i loro file MAC, TXT e INI.\n"},
    {"get", "vantor get [--install DIR] MACCHINA NOME [--file mac|txt|ini] [--row N] [--json]",
     "Stampa i valori del parametro NOME, una riga del file per riga, i valori separati da una\n"
     "tabulazione: ogni riga di una tabella, ogni riga dentro un blocco.\n"
     "Il file \xe8 quello il cui catalogo conosce NOME; un nome che nessun catalogo conosce\n"
     "vuole --file. --row N stampa la sola N-esima riga (da 1).\n"
     "Esce con 1 quando il parametro non c'\xe8.\n"},
    {"set", "vantor set [--install DIR] MACCHINA NOME VALORE... [--file mac|txt|ini] [--row N]\n"
            "  [--dry-run] [--force] [--json]",
     "Cambia i valori di un parametro, o di una sua riga con --row N (da 1: la N-esima riga di\n"
     "una tabella, la N-esima riga dentro un blocco; N pari alle righe pi\xf9 uno ne aggiunge una).\n"
     "Prima di scrivere copia il file in FILE.OLDhh_mm_ss; cambia solo quella riga e ne tiene\n"
     "il commento. Rifiuta un valore non numerico per una voce numerica e pi\xf9 valori di\n"
     "quanti la voce ne preveda, salvo --force; con meno valori aggiunge quelli vuoti.\n"
     "--dry-run stampa le righe che cambierebbero senza scrivere nulla.\n"},
    {"check", "vantor check [--install DIR] [MACCHINA...] [--strict] [--json]",
     "Cerca difetti nei file delle macchine (di tutte, senza MACCHINA). Ogni rilievo ha un\n"
     "codice stabile e una gravit\xe0; gli errori fanno uscire con 1, gli avvisi solo con --strict.\n"},
    {"diff", "vantor diff FILE_A FILE_B [--file mac|txt|ini] [--json]\n"
             "vantor diff --machines MACCHINA_A MACCHINA_B [--install DIR] [--json]",
     "Differenze parametro per parametro tra due file, o tra i file di due macchine.\n"
     "Il tipo di file viene dal nome prima di un suffisso di copia (PRESSA.MACOLD,\n"
     "LASER.TXT.OLD14_05_09) o da --file. Esce con 1 quando ci sono differenze.\n"},
    {"report", "vantor report [--install DIR] MACCHINA [-o FILE.html] [--json]",
     "Scrive la configurazione completa della macchina come una pagina HTML a s\xe9 stante\n"
     "(sull'uscita standard, o nel FILE di -o).\n"},
};
// clang-format on

const char* const comune =
    "\nOpzioni comuni:\n"
    "  --install DIR   cartella dell'installazione (predefinita: quella corrente)\n"
    "  --json          un documento JSON invece del testo\n"
    "  --help          questo aiuto\n"
    "Uscita: 0 bene, 1 rilievi o differenze, 2 errori d'uso o di file.\n";

// A usage of several lines, the lines after the first indented.
std::string rientrato(std::string_view uso, const std::string& rientro) {
    // Builds the text one character at a time and puts rientro after each newline, so only the
    // continuation lines are shifted. The first line is left to the caller, who puts its own
    // prefix in front.
    std::string testo;
    for (char c : uso) testo += c == '\n' ? "\n" + rientro : std::string(1, c);
    return testo;
}

// Makes one line per check code, in the order codiciControllo gives them: the code, "errore" or
// "avviso", then the description. Any severity other than Gravita::Errore prints as avviso.
std::string codici() {
    std::string testo = "\nCodici:\n";
    for (const CodiceControllo& c : codiciControllo())
        testo += std::string("  ") + c.codice +
                 (c.gravita == Gravita::Errore ? "  errore  " : "  avviso  ") + c.descrizione +
                 "\n";
    return testo;
}

} // namespace

// For a known subcommand, returns "Uso: " and its usage, a blank line and its description. The
// usage's continuation lines are indented by five spaces to sit under the text after "Uso: ".
// Because set's second usage line already starts with two spaces, it ends up seven columns in.
// Only check also gets the table of codes. Each branch ends with the common options.
std::string testoAiutoComando(std::string_view comando) {
    for (const Aiuto& a : aiuti) {
        if (comando != a.comando) continue;
        std::string testo = "Uso: " + rientrato(a.uso, "     ") + "\n\n" + a.testo;
        if (comando == "check") testo += codici();
        return testo + comune;
    }
    // An empty, unknown or "help" name gets the general list instead. Contesto::uso relies on this
    // when a subcommand is not recognised.
    std::string testo = "Uso: vantor SOTTOCOMANDO [OPZIONI]\n\n"
                        "Sottocomandi:\n";
    // Each usage is prefixed by two spaces and its continuation lines get two more. Set's "
    // [--dry-run]" line therefore shows four columns in.
    for (const Aiuto& a : aiuti) testo += "  " + rientrato(a.uso, "  ") + "\n";
    return testo + "  vantor help SOTTOCOMANDO\n" + comune;
}

} // namespace cli
