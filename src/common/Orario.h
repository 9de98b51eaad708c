#pragma once
// The time of day that names the copies kept before a save.
#include <ctime>
#include <functional>
#include <string>

std::tm oraLocale();
// Where a save takes its time of day from: oraLocale, or a fixed time in tests.
using Orologio = std::function<std::tm()>;
// "hh_mm_ss": hours 00 to 23, minutes and seconds with two digits each.
std::string orarioCopia(const std::tm& ora);
