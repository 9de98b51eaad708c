#include "common/Orario.h"

#include <cstdio>

std::tm oraLocale() {
    const std::time_t adesso = std::time(nullptr);
    std::tm ora{};
    localtime_r(&adesso, &ora);
    return ora;
}

std::string orarioCopia(const std::tm& ora) {
    char orario[16];
    std::snprintf(orario, sizeof orario, "%02d_%02d_%02d", ora.tm_hour, ora.tm_min, ora.tm_sec);
    return orario;
}
