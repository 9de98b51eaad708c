#pragma once
// The dialogs seam on a terminal: what a window would show is printed on standard error, and
// nobody is there to answer, so a question gets No and a file or folder dialog is cancelled.
#include "common/Dialoghi.h"

#include <iosfwd>

namespace cli {

class DialoghiTerminale : public Dialoghi {
public:
    explicit DialoghiTerminale(std::ostream& err) : err_(err) {}

    Answer message(const std::string& text, const std::string& title, Buttons buttons) override;
    std::string openFile(const std::string&, const FileFilter&, const std::string&,
                         const std::string&) override {
        return {};
    }
    std::string chooseFolder(const std::string&, bool) override { return {}; }
    std::optional<uint32_t> chooseColour(uint32_t) override { return std::nullopt; }

private:
    std::ostream& err_;
};

} // namespace cli
