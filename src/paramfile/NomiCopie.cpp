/*
 * Builds the names of the two kinds of backup copy kept beside a parameter file and recognises the
 * timed copies among a folder's names.
 */
#include "paramfile/NomiCopie.h"

#include "common/Orario.h"
#include "common/Text.h"

#include <cctype>

std::string copiaDiGriglia(const std::string& file) {
    return file + "OLD";
}

std::string copiaGuidata(const std::string& file, const std::tm& ora) {
    return file + ".OLD" + orarioCopia(ora);
}

bool isCopiaGuidata(std::string_view nome, std::string_view nomeFile) {
    const std::string_view segno = ".OLD";
    constexpr std::string_view forma = "99_99_99";
    // The length is checked first, so the substrings and orario[i] below stay in range. Example:
    // nomeFile "A.MAC" needs 5 + 4 + 8 = 17 characters, as in "A.MAC.OLD12_05_09".
    if (nome.size() != nomeFile.size() + segno.size() + forma.size()) return false;
    if (!equalsNoCase(nome.substr(0, nomeFile.size()), nomeFile)) return false;
    if (!equalsNoCase(nome.substr(nomeFile.size(), segno.size()), segno)) return false;
    const std::string_view orario = nome.substr(nomeFile.size() + segno.size());
    for (size_t i = 0; i < forma.size(); ++i) {
        const bool cifra = std::isdigit(static_cast<unsigned char>(orario[i])) != 0;
        // forma is only a pattern: an underscore wants an underscore, any other character a digit.
        if (forma[i] == '_' ? orario[i] != '_' : !cifra) return false;
    }
    return true;
}
