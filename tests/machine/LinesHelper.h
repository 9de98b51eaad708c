#pragma once
// Parameter files in tests: lines joined with CR LF, as the program writes them.
#include <string>
#include <vector>

using Lines = std::vector<std::string>;

inline std::string crlf(const Lines& lines) {
    std::string text;
    for (const auto& l : lines) text += l + "\r\n";
    return text;
}
