#pragma once
// The time of day that names the copies kept before a save.
#include <ctime>
#include <string>

std::tm oraLocale();
// "hh_mm_ss": hours 00 to 23, minutes and seconds with two digits each.
std::string orarioCopia(const std::tm& ora);
