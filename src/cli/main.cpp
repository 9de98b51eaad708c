// vantor SUBCOMMAND ...: the program built without windows (VANTOR_GUI=OFF) is its command line
// alone. --help and --version answer as in the program with windows; anything else that names
// no subcommand is refused with the subcommands' help.
#include "app/RigaComando.h"
#include "cli/Cli.h"
#include "common/Cp1252.h"
#include "common/Process.h"

#include <iostream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (const auto code = cli::run(argc, argv)) return *code;
    const std::vector<std::string> args = process::arguments(argc, argv);
    process::useUtf8Console();
    if (args.size() == 1 && args[0] == "--version") {
        std::cout << testoVersione();
        return 0;
    }
    const bool aiuto = args.size() == 1 && (args[0] == "--help" || args[0] == "-h");
    if (!aiuto)
        std::cerr << "vantor: "
                  << textToSystemName("questa versione non ha finestre: indicare un sottocomando")
                  << "\n\n";
    const int code = cli::esegui({"help"}, aiuto ? std::cout : std::cerr, std::cerr);
    return aiuto ? code : cli::esitoErrore;
}
