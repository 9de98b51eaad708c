/*
 * Holds one row per kind of parameter file and answers from it: a kind's folder, extension and
 * separator, its grid catalog, and the names derived from a file name or a machine name.
 */
#include "paramfile/TipiFile.h"

#include "catalog/ListeParametri.h"
#include "common/Text.h"

namespace {

// Rows stand in the enum's order, since fileKind indexes this array by the enum's value.
const FileKindInfo kinds[] = {
    {FileParametri::Macchina, "MAC\\", "MAC", "|", ListaParametriMac, machineCatalogSize, true},
    {FileParametri::PostProcessor, "", "TXT", "|", ListaParametriTxt, postProcessorCatalogSize,
     true},
    {FileParametri::Personalizzazioni, "", "INI", "=", ListaParametriIni,
     personalisationCatalogSize, false},
};

} // namespace

const FileKindInfo& fileKind(FileParametri kind) {
    return kinds[static_cast<int>(kind)];
}

std::span<const FileKindInfo> fileKinds() {
    return kinds;
}

const Catalogo& gridCatalog(FileParametri kind) {
    const auto make = [](FileParametri k) {
        const FileKindInfo& info = fileKind(k);
        Catalogo catalogo;
        info.fillCatalog(catalogo);
        if (info.sortedCatalog) OrdinaCatalogo(catalogo, info.entries, 1);
        return catalogo;
    };
    // A function-local static, so the three catalogs are built once on the first call, again in
    // enum order for the index below.
    static const Catalogo catalogs[] = {make(FileParametri::Macchina),
                                        make(FileParametri::PostProcessor),
                                        make(FileParametri::Personalizzazioni)};
    return catalogs[static_cast<int>(kind)];
}

std::string EstensioneFile(const std::string& nome) {
    const auto punto = nome.find('.');
    // Example: a name without a point, such as "readme", gives "README".
    std::string estensione = punto == std::string::npos ? nome : nome.substr(punto + 1);
    for (char& c : estensione)
        if (static_cast<unsigned char>(c) > 96) c = static_cast<char>(c - 32);
    return estensione;
}

std::string separatorOfName(const std::string& name) {
    // Only the last three characters count, point or not: "x.ini" and "MACHINI" both give "=", and
    // a name shorter than three is taken whole.
    const std::string end = name.size() >= 3 ? name.substr(name.size() - 3) : name;
    return upper(end) == "INI" ? fileKind(FileParametri::Personalizzazioni).separator
                               : fileKind(FileParametri::Macchina).separator;
}

std::string filePostProcessor(const std::string& valore) {
    // Any point counts, so "PP1" gives "PP1.TXT" while "PP1.DAT" stays as written.
    if (valore.find('.') != std::string::npos) return valore;
    return valore + "." + fileKind(FileParametri::PostProcessor).extension;
}

std::string machineFile(const std::string& machine) {
    const FileKindInfo& mac = fileKind(FileParametri::Macchina);
    return mac.folder + machine + "." + mac.extension;
}
