/*
 * Entry point of the subcommands. run checks the first word against the subcommand table and
 * returns nullopt when it is not one. esegui converts the words to Windows-1252, parses them, and
 * either answers --help, reports a usage error or calls the subcommand with a Contesto. Contesto
 * converts every Windows-1252 text to the system's encoding on output, prefixes diagnostics with
 * "vantor" and the subcommand, and builds Cataloghi only on first use. tipoDelParametro and
 * fileDellaMacchina choose which file a command works on.
 */
#include "cli/Cli.h"

#include "cli/Comandi.h"
#include "common/Cp1252.h"
#include "common/Process.h"

#include <iostream>

namespace cli {

namespace {

struct Sottocomando {
    const char* nome;
    int (*esegui)(Contesto&);
};

// "vantor help get" prints get's help, and no word prints the general list. "help help", an
// unknown name or more than one word is a usage error.
int comandoHelp(Contesto& c) {
    if (c.a.parole.size() > 1) return c.uso("un sottocomando alla volta, per favore");
    const std::string nome = c.a.parole.empty() ? std::string() : c.a.parole[0];
    if (!nome.empty() && (!isSubcommand(nome) || nome == "help"))
        return c.uso("sottocomando sconosciuto: " + nome);
    c.scrivi(testoAiutoComando(nome));
    return esitoBene;
}

constexpr Sottocomando sottocomandi[] = {
    {"list", comandoList},   {"get", comandoGet},   {"set", comandoSet},
    {"check", comandoCheck}, {"diff", comandoDiff}, {"report", comandoReport},
    {"help", comandoHelp},
};

} // namespace

bool isSubcommand(std::string_view parola) {
    for (const Sottocomando& s : sottocomandi)
        if (parola == s.nome) return true;
    return false;
}

std::optional<int> run(int argc, char** argv) {
    const std::vector<std::string> argomenti = process::arguments(argc, argv);
    // The console is switched to UTF-8 only once a subcommand is recognised.
    if (argomenti.empty() || !isSubcommand(argomenti[0])) return std::nullopt;
    process::useUtf8Console();
    return esegui(argomenti, std::cout, std::cerr);
}

int esegui(const std::vector<std::string>& argomenti, std::ostream& out, std::ostream& err) {
    // With no words at all, the program runs help.
    const std::string nome = argomenti.empty() ? std::string("help") : argomenti[0];
    // The program's texts, names and paths are Windows-1252; the command line is UTF-8. An
    // argument that is no UTF-8 is taken as Windows-1252 already.
    std::vector<std::string> testi;
    std::string errore;
    for (size_t i = 1; i < argomenti.size(); ++i) {
        const auto testo = systemNameToText(argomenti[i]);
        // Only the first word that is valid UTF-8 but has no Windows-1252 form is reported. A word
        // that is not UTF-8 is passed on unchanged.
        if (!testo && isUtf8(argomenti[i]) && errore.empty())
            errore = "l'argomento \"" + systemNameForMessage(argomenti[i]) +
                     "\" ha caratteri che Windows-1252 non ha";
        testi.push_back(testo.value_or(argomenti[i]));
    }
    Argomenti a = leggiArgomenti(nome, testi);
    // A parsing error takes precedence over the encoding error.
    if (a.errore.empty()) a.errore = errore;
    Contesto c(a, out, err);
    if (!a.errore.empty()) return c.uso(a.errore);
    if (a.aiuto) {
        // "help --help" asks for an empty name and so prints the general list.
        c.scrivi(testoAiutoComando(nome == "help" ? std::string() : nome));
        return esitoBene;
    }
    for (const Sottocomando& s : sottocomandi)
        if (nome == s.nome) return s.esegui(c);
    return c.uso("sottocomando sconosciuto: " + nome);
}

void Contesto::scrivi(std::string_view cp1252) {
    out_ << textToSystemName(cp1252);
}

void Contesto::scriviUtf8(std::string_view utf8) {
    out_ << utf8;
}

// Returns codice, so a command can return c.errore(...) directly.
int Contesto::errore(std::string_view cp1252, int codice) {
    err_ << "vantor " << a.comando << ": " << textToSystemName(cp1252) << "\n";
    return codice;
}

// Follows the message with a blank line and the subcommand's help; for help or an unknown name,
// that is the general list.
int Contesto::uso(std::string_view cp1252) {
    errore(cp1252, esitoErrore);
    err_ << "\n" << textToSystemName(testoAiutoComando(a.comando == "help" ? "" : a.comando));
    return esitoErrore;
}

void Contesto::avviso(std::string_view cp1252) {
    err_ << "vantor " << a.comando << ": " << textToSystemName(cp1252) << "\n";
}

Result<Installazione> Contesto::installazione() const {
    // Without --install, the current folder is opened.
    return Installazione::apri(a.install.value_or("."));
}

const Cataloghi& Contesto::cataloghi() {
    // Built on the first call and then reused, so commands that never ask for catalogs never build
    // them.
    if (!cataloghi_) cataloghi_.emplace();
    return *cataloghi_;
}

// --file takes precedence over the catalogs. Otherwise the name must be in exactly one catalog.
// Buttons are not consulted, so a name known only from a button needs --file. When the name is in
// several catalogs, the message lists them, for example "mac e txt".
Result<FileParametri> tipoDelParametro(Contesto& c, const std::string& nome) {
    if (c.a.file) {
        if (const auto tipo = tipoDaNome(*c.a.file)) return *tipo;
        return Status::failure(ErrorCode::Invalid,
                               "--file vuole mac, txt o ini, non \"" + *c.a.file + "\"");
    }
    const auto tipi = c.cataloghi().catalogiCon(nome);
    if (tipi.size() == 1) return tipi[0];
    if (tipi.empty())
        return Status::failure(ErrorCode::Invalid,
                               nome + ": nessun catalogo conosce questo nome; indicare il file "
                                      "con --file mac, txt o ini");
    std::string elenco;
    for (FileParametri t : tipi) elenco += std::string(elenco.empty() ? "" : " e ") + nomeTipo(t);
    return Status::failure(ErrorCode::Invalid, nome + " \xe8 nei cataloghi di " + elenco +
                                                   ": indicare il file con --file");
}

Result<FileCollegato> fileDellaMacchina(const Macchina& m, FileParametri tipo,
                                        const Installazione& inst) {
    const FileCollegato& f = m[tipo];
    // Tells apart a machine that names no file of this kind from a named file that does not exist
    // on disk.
    if (f.nome.empty())
        return Status::failure(ErrorCode::Missing, "la macchina " + m.nome +
                                                       " non nomina un file " +
                                                       fileKind(tipo).extension);
    if (!f.esiste)
        return Status::failure(ErrorCode::Missing,
                               "Non esiste il file " + inst.mostra(f.percorso) + ".");
    return f;
}

} // namespace cli
