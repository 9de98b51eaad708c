#pragma once
// Windows-1252 bytes and UTF-8, for what leaves or enters the program outside its files: the
// terminal, JSON documents, web pages, command-line arguments.
#include <optional>
#include <string>
#include <string_view>

// The Unicode code point of a byte. The five bytes that Windows-1252 leaves undefined map to
// the C1 controls of the same code.
char32_t cp1252CodePoint(unsigned char byte);
// The byte of a code point; nothing for a character that Windows-1252 lacks.
std::optional<char> cp1252Byte(char32_t codePoint);
// False for the five bytes that Windows-1252 leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D).
bool cp1252Defines(unsigned char byte);

std::string cp1252ToUtf8(std::string_view bytes);
// Text as UTF-8: kept when it is valid UTF-8 already (a file name), else taken as Windows-1252.
std::string anyToUtf8(std::string_view text);

bool isValidUtf8(std::string_view text);
// Valid UTF-8 holding at least one character of two bytes or more: Windows-1252 text almost never
// looks like that by chance.
bool looksLikeUtf8(std::string_view text);

// UTF-8 text (a command-line argument) as Windows-1252 bytes; text that is not valid UTF-8 is
// taken as Windows-1252 already. Nothing when a character has no Windows-1252 byte.
std::optional<std::string> utf8ToCp1252(std::string_view text);
