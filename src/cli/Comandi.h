#pragma once
// The subcommands behind cli::esegui, and what they share.
#include "cli/Argomenti.h"
#include "cli/Cataloghi.h"
#include "cli/DialoghiTerminale.h"
#include "cli/Installazione.h"
#include "common/Result.h"

#include <iosfwd>
#include <string>
#include <string_view>

namespace cli {

class Contesto {
public:
    Contesto(const Argomenti& argomenti, std::ostream& out, std::ostream& err)
        : a(argomenti), dialoghi(err), out_(out), err_(err) {}

    const Argomenti& a;
    // Windows-1252 text on standard output, as UTF-8.
    void scrivi(std::string_view cp1252);
    // Already UTF-8 (a JSON document, a page).
    void scriviUtf8(std::string_view utf8);
    // A message on standard error; gives the code to end with.
    int errore(std::string_view cp1252, int codice);
    // A command line that cannot be used: the message and the subcommand's usage; code 2.
    int uso(std::string_view cp1252);
    void avviso(std::string_view cp1252);

    // The installation of --install, or of the current folder.
    Result<Installazione> installazione() const;
    const Cataloghi& cataloghi();

    DialoghiTerminale dialoghi;

private:
    std::ostream& out_;
    std::ostream& err_;
    std::optional<Cataloghi> cataloghi_;
};

// The kind of file for a parameter: --file, else the one catalog that holds the name.
Result<FileParametri> tipoDelParametro(Contesto& c, const std::string& nome);
// The file of that kind of a machine, which must be named and exist.
Result<FileCollegato> fileDellaMacchina(const Macchina& m, FileParametri tipo,
                                        const Installazione& inst);

// The kind of a parameter file by its name, before a copy's suffix: PRESSA.MACOLD,
// LASER.TXT.OLD14_05_09.
std::optional<FileParametri> tipoDelNomeFile(const std::string& percorso);

int comandoList(Contesto& c);
int comandoGet(Contesto& c);
int comandoSet(Contesto& c);
int comandoCheck(Contesto& c);
int comandoReport(Contesto& c);
int comandoDiff(Contesto& c);

// "Uso: ..." and what the subcommand does; the overview of every subcommand for an empty name.
std::string testoAiutoComando(std::string_view comando);

} // namespace cli
