#pragma once
// Paths as the user reads them in messages and titles. The program builds paths with "\" and
// the file-system layer accepts both separators; a path shown to the user uses the platform's
// own separator throughout.
#include <string>
#include <string_view>

// Every "\" and "/" turned to the platform's separator.
std::string displayPath(std::string_view path);

// The path relative to base when it lies under it, else the path as given.
std::string relativeTo(const std::string& path, const std::string& base);
