#pragma once
// A small installation in a temporary folder: ORBA-GEN.CNF, the settings file, machines with
// their post-processor and personalisation files. Tests add or change files as they need.
#include "common/FileSystem.h"
#include "support/TempFolder.h"

#include <string>

class TestInstallation {
public:
    // A default installation: language ITA, settings of version 8.16, the machines Laser
    // (LASER.TXT without CUSTOMPAR, post-processor PPRLASER) and PRESSA (PPRPUNZ.TXT naming
    // PUNZ.INI, post-processor PPRPUNZ.EXE, which has a description file).
    TestInstallation() {
        cnf("ITA");
        versione("8.16");
        macchina("MAC/Laser.mac", "LASER", "PPRLASER");
        macchina("MAC/PRESSA.MAC", "PPRPUNZ.TXT", "PPRPUNZ.EXE");
        write("LASER.TXT", "' Laser \xe8 senza personalizzazioni\r\nVELOCITA|10|\r\n");
        write("PPRPUNZ.TXT", "CUSTOMPAR|PUNZ.INI| ' personalizzazioni\r\n");
        write("PUNZ.INI", "[CUSTOM]\r\n1=A\r\n");
        write("ORBA-VANTOR_PPRPUNZ.INI", "[PINZE_ITA]\r\nDESGENERALE=Pinze\r\n");
    }

    // ORBA-GEN.CNF of 20 records of 85 bytes, record 15 holding the language.
    void cnf(const std::string& lingua) const {
        std::string bytes;
        for (int r = 1; r <= 20; ++r) {
            std::string testo = r == 15 ? lingua : "RECORD " + std::to_string(r);
            testo.resize(80, ' ');
            bytes += testo + "\x01\x02\x03\x04\x05";
        }
        write("ORBA-GEN.CNF", bytes);
    }
    // The settings file with this version key; empty: no key at all.
    void versione(const std::string& v) const {
        write("ORBA-VANTOR.INI",
              v.empty() ? "[VERSIONI]\r\n" : "[VERSIONI]\r\nORBA-Vantor=" + v + "\r\n");
    }
    void macchina(const std::string& file, const std::string& txt, const std::string& ppr) const {
        write(file, "' macchina di prova\r\nTXTPOST-PROCESSOR|" + txt + "|\r\nPOST-PROCESSOR|" +
                        ppr + "| ' programma\r\n");
    }

    void write(const std::string& name, const std::string& bytes) const {
        folder.write(name, bytes);
    }
    std::string read(const std::string& name) const { return folder.read(name); }
    bool exists(const std::string& name) const { return files::exists(path(name)); }
    std::string path(const std::string& name = {}) const {
        return name.empty() ? folder.str() : folder / name;
    }
    // PercorsoBase as start-up sets it.
    std::string base() const { return folder.str() + "\\"; }

    TempFolder folder;
};

// Keeps the process's current folder across a test that changes it.
class CurrentFolderGuard {
public:
    CurrentFolderGuard() : saved_(files::currentFolder()) {}
    ~CurrentFolderGuard() { files::changeFolder(saved_); }
    CurrentFolderGuard(const CurrentFolderGuard&) = delete;
    CurrentFolderGuard& operator=(const CurrentFolderGuard&) = delete;

private:
    std::string saved_;
};
