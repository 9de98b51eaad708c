#pragma once
// An installation as the command line sees it: its machines and the three files each one uses,
// found as the machine selection finds them, without asking anybody anything.
#include "common/Result.h"
#include "paramfile/TipiFile.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace cli {

// One of a machine's three files.
struct FileCollegato {
    FileParametri tipo = FileParametri::Macchina;
    // The name as the installation gives it ("MAC\PRESSA.MAC", the value of TXTPOST-PROCESSOR
    // with ".TXT" added when it has no point, the value of CUSTOMPAR); empty when not named.
    std::string nome;
    std::string percorso; // full path, each folder and the name found without regard to case
    bool esiste = false;
    // The file that names it and the line there (from 0): where a missing file is reported.
    std::string nominatoDa;
    std::optional<size_t> riga;
};

struct Macchina {
    std::string nome;
    std::array<FileCollegato, 3> file; // machine, post-processor, personalisation
    const FileCollegato& operator[](FileParametri tipo) const {
        return file[static_cast<size_t>(tipo)];
    }
};

// The path as the disk spells it, each component found without regard to case; the program's
// Windows-1252 text, as every path it keeps.
std::string percorsoSuDisco(const std::string& percorso);

class Installazione {
public:
    // The folder must hold ORBA-GEN.CNF. Errors: Missing (no folder), Invalid (no installation).
    static Result<Installazione> apri(const std::string& cartella);

    // The folder, with a final "/".
    const std::string& base() const { return base_; }
    // The machines of MAC/, sorted by name without regard to case.
    std::vector<std::string> macchine() const;
    // A machine named in any case. Missing when it has no machine file.
    Result<Macchina> macchina(const std::string& nome) const;
    // A path of the installation as shown to people: relative to its folder.
    std::string mostra(const std::string& percorso) const;
    // The suite's language, "ITA" or "ENG".
    std::string lingua() const;
    // The program's settings file, ORBA-VANTOR.INI.
    std::string fileImpostazioni() const;

private:
    std::string base_;
};

} // namespace cli
