#pragma once
// The arguments of a subcommand: its options and the words that are not options.
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Argomenti {
    std::string comando; // list, get, set, check, diff, report, help
    std::vector<std::string> parole;
    std::optional<std::string> install;
    std::optional<std::string> file;   // --file mac|txt|ini
    std::optional<int> riga;           // --row N, from 1
    std::optional<std::string> uscita; // -o FILE
    bool json = false;
    bool prova = false;    // --dry-run
    bool forza = false;    // --force
    bool severo = false;   // --strict
    bool macchine = false; // --machines
    bool aiuto = false;
    std::string errore; // not empty when the arguments cannot be used
};

// The arguments after the subcommand's name. Options may stand anywhere; "--" ends them, and a
// word that reads as a negative number ("-5", "-0.5") is a value, not an option. An option the
// subcommand does not take is an error.
Argomenti leggiArgomenti(const std::string& comando, const std::vector<std::string>& argomenti);

} // namespace cli
