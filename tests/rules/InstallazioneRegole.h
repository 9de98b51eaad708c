#pragma once
// A small installation for the rules and the resets: the settings file of the fixtures, an
// ORBA-GEN.CNF built from a few records, and a system folder of its own. The installation is
// the current folder, as start-up leaves it.
#include "app/TestInstallation.h"
#include "common/FileSystem.h"
#include "common/Sistema.h"
#include "state/StatoApplicazione.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

class InstallazioneRegole {
public:
    // The five bytes that end every record; nobody may touch them.
    static inline const std::string coda = "\x01\x02\x03\x04\x05";

    InstallazioneRegole() {
        std::filesystem::copy_file(std::string(VANTOR_FIXTURES) + "/rules/ORBA-VANTOR.INI",
                                   dir.path() / "ORBA-VANTOR.INI");
        setSystemFolder(sistema.str());
        files::changeFolder(dir.str());
        stato.PercorsoBase = dir.str() + "\\";
        stato.Lingua = "ITA";
        stato.FileImpostazioni = stato.PercorsoBase + "ORBA-VANTOR.INI";
        stato.MacchinaCorrente = "PRESSA";
    }
    ~InstallazioneRegole() {
        setSystemFolder("");
        files::testing::reset();
    }

    // ORBA-GEN.CNF of as many records as the last text given, blanks where none is given.
    void cnf(const std::map<int, std::string>& testi) const {
        std::string bytes;
        for (int n = 1; n <= testi.rbegin()->first; ++n) {
            std::string testo = testi.count(n) ? testi.at(n) : std::string();
            testo.resize(80, ' ');
            bytes += testo + coda;
        }
        dir.write("ORBA-GEN.CNF", bytes);
    }
    // The 85 bytes of record n.
    std::string record(int n) const { return dir.read("ORBA-GEN.CNF").substr((n - 1) * 85, 85); }
    static std::string record(const std::string& testo) {
        std::string r = testo;
        r.resize(80, ' ');
        return r + coda;
    }
    // The copies the rules leave beside ORBA-GEN.CNF.
    std::vector<std::string> copie() const {
        std::vector<std::string> nomi;
        for (const auto& e : std::filesystem::directory_iterator(dir.path()))
            if (e.path().filename().string().starts_with("Orba-Gen.OLD_"))
                nomi.push_back(e.path().filename().string());
        return nomi;
    }

    TempFolder dir;
    TempFolder sistema;
    StatoApplicazione stato;
    CurrentFolderGuard cartellaCorrente;
};
