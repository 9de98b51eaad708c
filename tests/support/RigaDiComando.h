#pragma once
// Runs a subcommand of the command line as `vantor ARGS...` would, capturing what it prints, and
// copies of the demo installation to run it on.
#include "cli/Cli.h"
#include "support/TempFolder.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

struct Uscita {
    int codice = -1;
    std::string out; // UTF-8
    std::string err; // UTF-8
};

inline Uscita vantor(const std::vector<std::string>& argomenti) {
    std::ostringstream out, err;
    Uscita u;
    u.codice = cli::esegui(argomenti, out, err);
    u.out = out.str();
    u.err = err.str();
    return u;
}

// A copy of examples/demo in a temporary folder.
class DemoCopy {
public:
    DemoCopy() {
        std::filesystem::copy(VANTOR_DEMO, dir.path(), std::filesystem::copy_options::recursive);
    }
    std::string path(const std::string& relative = {}) const {
        return relative.empty() ? dir.str() : dir / relative;
    }
    std::string read(const std::string& relative) const { return dir.read(relative); }
    // The working copies as start-up takes them: every parameter file in "~ConfigTMP".
    void takeWorkingCopies() const {
        namespace fs = std::filesystem;
        const fs::path copies = dir.path() / "~ConfigTMP";
        fs::create_directory(copies);
        for (const fs::path& folder : {dir.path(), dir.path() / "MAC"})
            for (const auto& e : fs::directory_iterator(folder)) {
                const std::string ext = e.path().extension().string();
                if (ext == ".MAC" || ext == ".TXT" || ext == ".INI")
                    fs::copy_file(e.path(), copies / e.path().filename());
            }
    }

    TempFolder dir;
};
