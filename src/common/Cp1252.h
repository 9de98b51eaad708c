#pragma once
// Windows-1252, the encoding of every text inside the files, against the file system's names
// (UTF-8 here). The core keeps paths as Windows-1252 text, like everything else it reads from the
// files; the file-system layer converts them where they meet the disk.
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point of a Windows-1252 byte (the five undefined bytes map to the C1 control
// of the same code).
char32_t cp1252ToUnicode(unsigned char byte);
// The Windows-1252 byte of a code point; nullopt when Windows-1252 has none.
std::optional<unsigned char> unicodeToCp1252(char32_t code);

// False for the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
bool cp1252Defines(unsigned char byte);

// Windows-1252 text as a UTF-8 file-system name.
std::string textToSystemName(std::string_view text);
// A UTF-8 file-system name as Windows-1252 text; nullopt when it is not UTF-8 or holds a
// character Windows-1252 lacks.
std::optional<std::string> systemNameToText(std::string_view name);
// The name is well-formed UTF-8.
bool isUtf8(std::string_view name);
// Well-formed UTF-8 holding a character of two bytes or more: Windows-1252 text (a line of a
// parameter file) almost never looks like that by chance.
bool looksLikeUtf8(std::string_view text);
// The name as Windows-1252 text for a message: a character Windows-1252 lacks becomes "?".
std::string systemNameForMessage(std::string_view name);
