#pragma once
// Saves of a large machine file through the parameter grid, one after the other: the crash
// test's helper program runs them until it is killed, and the test makes the next save itself.
// Each save flips the first value of PINZE between 1 and 2, so the file is always one of two
// versions.
#include "common/Dialoghi.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "grid/Salvataggio.h"
#include "state/StatoApplicazione.h"

#include <algorithm>
#include <string>
#include <utility>

class RepeatedSaves {
public:
    // The installation folder holding MAC/PRESSA.MAC.
    explicit RepeatedSaves(const std::string& folder) {
        stato_.PercorsoBase = folder + "/";
        opened_ = ApriMacchina(stato_, griglie_, "PRESSA", dialoghi_).caricato;
        const auto& catalogo = stato_.Catalogo;
        const auto entry = std::find_if(catalogo.begin(), catalogo.end(),
                                        [](const DefParametro& d) { return d.Nome == "PINZE"; });
        row_ = entry == catalogo.end() ? 0 : static_cast<int>(entry - catalogo.begin());
    }

    // One edit of PINZE as the value editor makes it, then "Salva modifiche".
    bool save() {
        if (!opened_ || row_ == 0) return false;
        Griglia& grid = griglie_.GrigliaParametri;
        griglie_.ScriviCella(row_, 1, grid.text(row_, 1) == "1" ? "2" : "1", false);
        for (int c = 0; c <= stato_.Catalogo[static_cast<size_t>(row_)].NumValori; ++c)
            grid.setBold(row_, c, true);
        return SalvaFile(stato_, griglie_, "MAC\\PRESSA.MAC", "|", false, dialoghi_);
    }

    // The two versions of a machine file of about the given number of lines: PINZE's first value
    // 1 and 2, every other line the same.
    static std::pair<std::string, std::string> versions(int lines) {
        std::string head, tail;
        for (int i = 0; i < lines / 2; ++i) {
            head += "' riga di commento numero " + std::to_string(i) + "\r\n";
            tail += "PARAMETRO" + std::to_string(i) + "|" + std::to_string(i) + "|A|B 'nota\r\n";
        }
        return {head + "PINZE|1|2|3|4|5|6'pinze\r\n" + tail,
                head + "PINZE|2|2|3|4|5|6'pinze\r\n" + tail};
    }

private:
    // Nothing is shown: a save that fails says so by its result.
    class Silent : public Dialoghi {
    public:
        Answer message(const std::string&, const std::string&, Buttons) override {
            return Answer::No;
        }
        std::string openFile(const std::string&, const FileFilter&, const std::string&,
                             const std::string&) override {
            return {};
        }
        std::string chooseFolder(const std::string&, bool) override { return {}; }
        std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }
    };

    StatoApplicazione stato_;
    Griglie griglie_{stato_};
    Silent dialoghi_;
    bool opened_ = false;
    int row_ = 0;
};
