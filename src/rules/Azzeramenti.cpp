/*
 * Resets saved appearance: the positioning program's window section is rewritten in one call, and
 * menu files are deleted through eliminaTutti. That helper uses the caller's deleter when given
 * and files::deleteFile otherwise, going on after a failure and gathering every message.
 */
#include "rules/Azzeramenti.h"

#include "common/FileSystem.h"
#include "common/Ini.h"
#include "common/Text.h"

#include <vector>

namespace {

const char* const menuGeometria = "Brisel.mnu";

bool fileDiMenu(const std::string& nome) {
    // A bare ".mnu" is too short to count; the suffix is compared in any case.
    return nome.size() > 4 && equalsNoCase(std::string_view(nome).substr(nome.size() - 4), ".mnu");
}

// Deletes the files one by one; one error lists those that stayed.
Status eliminaTutti(const std::string& cartella, const std::vector<std::string>& nomi,
                    const EliminaFile& elimina) {
    std::string rimasti;
    for (const std::string& nome : nomi) {
        const std::string percorso = cartella + nome;
        const Status esito = elimina ? elimina(percorso) : files::deleteFile(percorso);
        // Each failure adds its own line to the message.
        if (!esito) rimasti += "\n" + esito.error;
    }
    if (rimasti.empty()) return Status::success();
    return Status::failure(ErrorCode::WriteFailed,
                           "Non \xe8 stato possibile eliminare questi file di menu:" + rimasti);
}

} // namespace

Status AzzeraBaseForm() {
    return writeIniKeys(
        "BASEFORM",
        {{"WindowState", "2"}, {"Top", ""}, {"Left", ""}, {"Height", ""}, {"Width", ""}},
        "DORSEN.INI");
}

Status ResettaMenuGeometria(const std::string& cartella, const EliminaFile& elimina) {
    // With no such file there is nothing to delete and the reset succeeds.
    if (!files::isFile(cartella + menuGeometria)) return Status::success();
    return eliminaTutti(cartella, {menuGeometria}, elimina);
}

Status ResettaMenuTarvo(const std::string& cartella, const EliminaFile& elimina) {
    std::vector<std::string> nomi;
    for (const std::string& nome : files::listFiles(cartella))
        if (fileDiMenu(nome) && nome != menuGeometria) nomi.push_back(nome);
    return eliminaTutti(cartella, nomi, elimina);
}
