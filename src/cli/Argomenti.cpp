/*
 * Parses a subcommand's argument words against a table of options. Each table entry says whether
 * the option takes a value and which subcommands accept it. leggiArgomenti walks the words in
 * order and keeps the ones that are not options. It hands valued options to imposta and flag
 * options to accendi, and stops at the first error it records. Only --row checks the shape of its
 * value here.
 */
#include "cli/Argomenti.h"

#include <cctype>
#include <string_view>

namespace cli {

namespace {

struct Opzione {
    const char* nome;
    bool valore;         // takes a value
    const char* comandi; // the subcommands that take it, blank-separated; empty: all
};

// clang-format off
constexpr Opzione opzioni[] = {
    {"--install", true, "list get set check diff report"},
    {"--file", true, "get set diff"},
    {"--row", true, "get set"},
    {"-o", true, "report"},
    {"--output", true, "report"},
    {"--json", false, ""},
    {"--dry-run", false, "set"},
    {"--force", false, "set"},
    {"--strict", false, "check"},
    {"--machines", false, "diff"},
    {"--help", false, ""},
    {"-h", false, ""},
};
// clang-format on

bool prende(const Opzione& o, const std::string& comando) {
    // An empty list means every subcommand takes the option. Padding both the list and the name
    // with blanks makes only whole words match, so "se" never matches "set".
    if (!*o.comandi) return true;
    const std::string elenco = std::string(" ") + o.comandi + " ";
    return elenco.find(" " + comando + " ") != std::string::npos;
}

// "-5", "-.5" and "-,5" count as numbers, the last for a comma decimal separator. A lone "-" does
// not, but leggiArgomenti already treats it as a word because of its length.
bool numeroNegativo(std::string_view a) {
    return a.size() > 1 && a[0] == '-' &&
           (std::isdigit(static_cast<unsigned char>(a[1])) || a[1] == '.' || a[1] == ',');
}

// Only plain digits are accepted, so signs and blanks fail. The nine-digit cap keeps std::stoi
// within int: 999999999 fits. "0" passes here, and imposta then rejects it.
std::optional<int> intero(const std::string& testo) {
    if (testo.empty() || testo.size() > 9 ||
        testo.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return std::stoi(testo);
}

// A repeated option overwrites the earlier value. A bad --row value sets errore, and
// leggiArgomenti's loop stops on it.
void imposta(Argomenti& a, std::string_view nome, const std::string& valore) {
    if (nome == "--install") {
        a.install = valore;
    } else if (nome == "--file") {
        a.file = valore;
    } else if (nome == "--row") {
        a.riga = intero(valore);
        if (!a.riga || *a.riga < 1)
            a.errore = "--row vuole un numero di riga da 1 in su, non \"" + valore + "\"";
    } else if (nome == "-o" || nome == "--output") {
        a.uscita = valore;
    }
}

void accendi(Argomenti& a, std::string_view nome) {
    if (nome == "--json") a.json = true;
    if (nome == "--dry-run") a.prova = true;
    if (nome == "--force") a.forza = true;
    if (nome == "--strict") a.severo = true;
    if (nome == "--machines") a.macchine = true;
    if (nome == "--help" || nome == "-h") a.aiuto = true;
}

// The match is exact and case-sensitive, so "--JSON" is unknown.
const Opzione* cerca(std::string_view nome) {
    for (const Opzione& o : opzioni)
        if (nome == o.nome) return &o;
    return nullptr;
}

} // namespace

Argomenti leggiArgomenti(const std::string& comando, const std::vector<std::string>& argomenti) {
    Argomenti a;
    a.comando = comando;
    bool soloParole = false;
    for (size_t i = 0; i < argomenti.size() && a.errore.empty(); ++i) {
        const std::string& arg = argomenti[i];
        // Once "--" has been seen, or when a word is not option-shaped, the word goes to parole in
        // its original place in the order.
        if (soloParole || arg.size() < 2 || arg[0] != '-' || numeroNegativo(arg)) {
            a.parole.push_back(arg);
            continue;
        }
        if (arg == "--") {
            soloParole = true;
            continue;
        }
        // Splits at the first '=': "--row=3" gives "--row" and "3", and "--file=" gives an empty
        // value.
        const auto uguale = arg.find('=');
        const std::string nome = arg.substr(0, uguale);
        const Opzione* o = cerca(nome);
        // An option the subcommand does not take gets the same message as an unknown one.
        if (!o || !prende(*o, comando)) {
            a.errore = "opzione sconosciuta per " + comando + ": " + nome;
        } else if (!o->valore) {
            if (uguale != std::string::npos)
                a.errore = nome + " non vuole un valore";
            else
                accendi(a, nome);
        } else if (uguale != std::string::npos) {
            imposta(a, nome, arg.substr(uguale + 1));
        } else if (i + 1 < argomenti.size()) {
            // The next word is taken as the value even when it looks like an option. "--row -3"
            // therefore fails in intero and reports a bad row.
            imposta(a, nome, argomenti[++i]);
        } else {
            a.errore = "manca il valore dopo " + nome;
        }
    }
    return a;
}

} // namespace cli
