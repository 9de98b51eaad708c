#pragma once
// The command line: vantor [--system-dir DIR] [FOLDER], --help, --version.
#include <string>
#include <vector>

struct RigaComando {
    std::string cartella;        // becomes the current folder before start-up
    std::string cartellaSistema; // --system-dir, made absolute
    bool aiuto = false;
    bool versione = false;
    std::string errore; // not empty when the arguments cannot be used
};

// The arguments after the program's name. Qt's own options ("-platform offscreen", "-style=...")
// are known and passed over, so that the whole line is checked before any window system starts.
RigaComando LeggiRigaComando(const std::vector<std::string>& argomenti);
std::string testoAiuto();
std::string testoVersione();
