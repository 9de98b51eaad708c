/*
 * Opens an installation folder and finds each machine's three linked files the way the machine
 * selection finds them. apri turns the folder into an absolute path, spelled as on disk and ending
 * in a slash, and refuses it unless ORBA-GEN.CNF is there; every other method builds its paths
 * from that base. macchina finds each file kind with fileDiMacchina and checks that it exists. It
 * then records which file names the post-processor and personalisation files, and on which line,
 * so a missing file can be reported where it is named.
 */
#include "cli/Installazione.h"

#include "app/Avvio.h"
#include "app/SelezioneMacchina.h"
#include "common/Cp1252.h"
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "common/Text.h"
#include "history/Storico.h"
#include "paramfile/ParamFile.h"

#include <filesystem>

namespace cli {

namespace {

// The file whose presence under the base marks a folder as an installation.
const char* const fileCnf = "ORBA-GEN.CNF";

// The line of the file that names another under the key, as the machine selection reads it (the
// first line that begins with the key as written); nothing when the file cannot be read or lacks
// the key.
std::optional<size_t> rigaDi(const std::string& percorso, const std::string& chiave) {
    const auto letto = ParamFile::read(percorso);
    if (!letto) return std::nullopt;
    const auto& righe = letto->lines();
    // Lines count from 0, as FileCollegato::riga does, and only the first matching line counts.
    for (size_t i = 0; i < righe.size(); ++i)
        if (startsWithNameExact(righe[i], chiave)) return i;
    return std::nullopt;
}

// When the machine names no file of this kind, nome stays empty and percorso and esiste keep their
// defaults, empty and false.
FileCollegato collegato(const Installazione& inst, const std::string& macchina,
                        FileParametri tipo) {
    FileCollegato f;
    f.tipo = tipo;
    f.nome = fileDiMacchina(inst.base(), macchina, tipo);
    if (f.nome.empty()) return f;
    f.percorso = percorsoSuDisco(inst.base() + f.nome);
    f.esiste = files::isFile(f.percorso);
    return f;
}

// The naming line is looked up only when da exists on disk; otherwise riga stays empty.
void nominato(FileCollegato& f, const FileCollegato& da, const char* chiave) {
    f.nominatoDa = da.percorso;
    if (da.esiste) f.riga = rigaDi(da.percorso, chiave);
}

} // namespace

std::string percorsoSuDisco(const std::string& percorso) {
    return files::textOf(files::resolve(percorso));
}

Result<Installazione> Installazione::apri(const std::string& cartella) {
    // An empty argument means the current folder.
    const std::string nome = cartella.empty() ? std::string(".") : cartella;
    if (!files::isFolder(nome))
        return Status::failure(ErrorCode::Missing, "La cartella " + nome + " non esiste.");
    // A relative name is anchored to the current folder, so base_ is always absolute.
    const std::string assoluta =
        files::isAbsolute(nome) ? nome : files::currentFolder() + "/" + nome;
    Installazione inst;
    // lexically_normal drops "." and ".." components, so "/inst/./a/.." becomes "/inst/".
    inst.base_ = percorsoSuDisco(files::textOf(files::pathOf(assoluta).lexically_normal()));
    // Every path below is base_ followed by a relative name, so a final slash is added when it is
    // missing.
    if (inst.base_.empty() || inst.base_.back() != '/') inst.base_ += '/';
    if (!files::isFile(inst.base_ + fileCnf))
        return Status::failure(ErrorCode::Invalid, "La cartella " + nome +
                                                       " non \xe8 un'installazione di Tarvo: "
                                                       "manca " +
                                                       fileCnf + ".");
    return inst;
}

std::vector<std::string> Installazione::macchine() const {
    return ElencoMacchine(base_);
}

Result<Macchina> Installazione::macchina(const std::string& nome) const {
    // The machine file is found whatever the case of nome, because percorsoSuDisco matches each
    // component regardless of case.
    const std::string mac = percorsoSuDisco(base_ + machineFile(nome));
    if (nome.empty() || !files::isFile(mac))
        return Status::failure(ErrorCode::Missing,
                               "La macchina " + nome + " non c'\xe8: manca " + mostra(mac) + ".");
    // The name as the folder spells it.
    const std::string file = files::textOf(files::pathOf(mac).filename());
    Macchina m;
    // Drops the four-character extension from the name as found, so "PRESSA.MAC" gives "PRESSA"; a
    // name of four characters or fewer falls back to nome as given.
    m.nome = file.size() > 4 ? file.substr(0, file.size() - 4) : nome;
    // Each slot is indexed by the kind's numeric value, matching Macchina::operator[].
    for (const FileKindInfo& info : fileKinds())
        m.file[static_cast<size_t>(info.kind)] = collegato(*this, m.nome, info.kind);
    // The chain runs in order: slot 0 names slot 1 through TXTPOST-PROCESSOR, and slot 1 names
    // slot 2 through CUSTOMPAR.
    nominato(m.file[1], m.file[0], "TXTPOST-PROCESSOR");
    nominato(m.file[2], m.file[1], "CUSTOMPAR");
    return m;
}

std::string Installazione::mostra(const std::string& percorso) const {
    return relativeTo(percorso, base_);
}

std::string Installazione::lingua() const {
    return LinguaInstallazione(base_);
}

// Found without regard to case like the other paths; the file need not exist.
std::string Installazione::fileImpostazioni() const {
    return percorsoSuDisco(base_ + "ORBA-VANTOR.INI");
}

} // namespace cli
