/*
 * Gives the current local time through the process layer, and writes a time of day as "hh_mm_ss"
 * text.
 */
#include "common/Orario.h"

#include "common/Process.h"

#include <cstdio>

std::tm oraLocale() {
    return process::localTime(std::time(nullptr));
}

std::string orarioCopia(const std::tm& ora) {
    char orario[16];
    std::snprintf(orario, sizeof orario, "%02d_%02d_%02d", ora.tm_hour, ora.tm_min, ora.tm_sec);
    return orario;
}
