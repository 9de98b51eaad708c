#pragma once
// A copy of the small test installation in a temporary folder, with the application state that
// the machine selection would leave for the machine PRESSA.
#include "common/FileSystem.h"
#include "state/StatoApplicazione.h"
#include "support/DialoghiFinestreScriptati.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <string>
#include <vector>

class Installazione {
public:
    Installazione() {
        std::filesystem::copy(std::string(VANTOR_FIXTURES) + "/machine/install", dir.path(),
                              std::filesystem::copy_options::recursive);
        stato.PercorsoBase = dir.str() + "/";
        stato.Lingua = "ITA";
        stato.FileImpostazioni = stato.PercorsoBase + "ORBA-VANTOR.INI";
        stato.MacchinaCorrente = "PRESSA";
        stato.FileMacchina = "MAC\\PRESSA.MAC";
        stato.NomeTxt = "PRESSA.TXT";
        stato.NomeIni = "CUSTOM.INI";
    }

    // Path of a file of the installation, relative to it.
    std::string path(const std::string& relative) const { return dir / relative; }
    std::vector<std::string> lines(const std::string& relative) const {
        auto l = files::readLines(path(relative));
        return l ? *l : std::vector<std::string>{};
    }
    static std::vector<std::string> fixtureLines(const std::string& relative) {
        auto l = files::readLines(std::string(VANTOR_FIXTURES) + "/machine/" + relative);
        EXPECT_TRUE(l.ok()) << relative;
        return l ? *l : std::vector<std::string>{};
    }
    static std::string fixtureBytes(const std::string& relative) {
        auto b = files::readAll(std::string(VANTOR_FIXTURES) + "/machine/" + relative);
        return b ? *b : std::string();
    }
    // The timed copies a guided save leaves beside a file.
    size_t copiesOf(const std::string& relative) const {
        const auto target = std::filesystem::path(path(relative));
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(target.parent_path()))
            if (e.path().filename().string().starts_with(target.filename().string() + ".OLD")) ++n;
        return n;
    }

    TempFolder dir;
    StatoApplicazione stato;
    DialoghiFinestreScriptati finestre;
};
