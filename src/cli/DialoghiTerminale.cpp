#include "cli/DialoghiTerminale.h"

#include "common/Cp1252.h"

#include <ostream>

namespace cli {

Answer DialoghiTerminale::message(const std::string& text, const std::string& title,
                                  Buttons buttons) {
    // Message boxes break lines with CR LF; a terminal wants LF alone.
    std::string shown;
    for (char c : text)
        if (c != '\r') shown += c;
    err_ << "vantor: " << (title.empty() ? std::string() : textToSystemName(title) + ": ")
         << textToSystemName(shown);
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) {
        err_ << " [no]\n";
        return Answer::No;
    }
    err_ << "\n";
    return Answer::Ok;
}

} // namespace cli
