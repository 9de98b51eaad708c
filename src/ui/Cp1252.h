#pragma once
// Windows-1252 bytes <-> QString. Every byte value maps to its own character and back
// (the five bytes that Windows-1252 leaves undefined map to the C1 controls of the same code).
#include <QString>
#include <optional>
#include <string>
#include <string_view>

QString fromCp1252(std::string_view bytes);
// Characters outside Windows-1252 become "?".
std::string toCp1252(const QString& text);
// The text in Windows-1252; nullopt when a character has no Windows-1252 form.
std::optional<std::string> toCp1252Exactly(const QString& text);
