#pragma once
// Numbers read leniently from texts and written as the fixed texts the files expect.
#include <cstdint>
#include <string>
#include <string_view>

// Comma or point as decimal separator; unreadable input gives 0, never an error.
double LeggiNumero(std::string_view valore);
// Nearest 16-bit integer, halves to the even neighbour; out of range is clamped.
int16_t toInt16(double valore);
// interi: minimum width of the integer part (<= 0 zero fill, > 0 blank fill);
// decimali: < 0 exactly |d| decimals, 0 none, > 0 at most d decimals with trailing zeros removed.
std::string FormattaNumero(double valore, int16_t interi, int16_t decimali);
