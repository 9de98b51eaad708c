/*
 * Wraps the reads and writes of ParamFile with the messages shown through Dialoghi. It decides
 * which failures get a message and which are returned silently, and it makes one retry when a file
 * is read-only.
 */
#include "state/FileMessages.h"

#include "common/Dialoghi.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"

void MessaggioFileMancante(const std::string& file, const std::string& percorsoBase,
                           Dialoghi& dialoghi) {
    dialoghi.message("Non esiste il file " + displayPath(relativeTo(file, percorsoBase)) +
                         "\nTrovarlo e metterlo nella cartella " + displayPath(percorsoBase),
                     "File non trovato", Buttons::Ok);
}

std::string LeggiParametro(const std::string& file, const std::string& nome, int16_t indice,
                           const std::string& percorsoBase, Dialoghi& dialoghi) {
    if (!files::exists(file)) {
        MessaggioFileMancante(file, percorsoBase, dialoghi);
        return {};
    }
    const auto letto = ParamFile::read(file, "|");
    // Lines are split on "|"; an unreadable or empty file returns empty text with no message.
    if (!letto || letto->lines().empty()) return {};
    return letto->value(nome, indice).value_or("Parametro inesistente");
}

Result<ParamFile> leggiPerFinestra(const std::string& path, const std::string& percorsoBase,
                                   Dialoghi& dialoghi, const std::string& separatore) {
    auto letto = ParamFile::read(path, separatore);
    if (letto) return letto;
    // A missing path and a path that is no file get the same message. The failure is returned
    // either way, so the caller only has to stop.
    if (letto.code() == ErrorCode::Missing || letto.code() == ErrorCode::NotAFile)
        MessaggioFileMancante(path, percorsoBase, dialoghi);
    else
        dialoghi.message(letto.error(), "File Error", Buttons::Ok);
    return letto;
}

Result<files::Fingerprint> sostituisciConAvviso(const ParamFile& file, const std::string& content,
                                                Dialoghi& dialoghi) {
    auto written = file.replaceContent(content);
    // Only a read-only failure is retried; success and every other failure are returned unchanged.
    if (written.code() != ErrorCode::ReadOnly) return written;
    dialoghi.message("Il file \xe8 sola lettura, cambio il parametro in normal per modificarlo",
                     "Attention", Buttons::Ok);
    // If the mark cannot be cleared, that failure is returned and no second write is tried; after
    // a failed second write the mark is set back.
    if (Status writable = files::clearReadOnly(file.path()); !writable) return writable;
    written = file.replaceContent(content);
    if (!written) files::setReadOnly(file.path());
    return written;
}

Result<files::Fingerprint> sostituisciConAvviso(const ParamFile& file,
                                                const std::vector<std::string>& lines,
                                                Dialoghi& dialoghi) {
    return sostituisciConAvviso(file, file.render(lines), dialoghi);
}

// The ChangedOnDisk code lets this failure be told apart from other write failures.
Status modificatoDaAltri(const std::string& path) {
    return Status::failure(ErrorCode::ChangedOnDisk,
                           "Il file " + path +
                               " \xe8 stato modificato da un altro programma dopo l'apertura.");
}
