#include "cli/Installazione.h"

#include "app/Avvio.h"
#include "app/SelezioneMacchina.h"
#include "common/FileSystem.h"
#include "common/Text.h"
#include "paramfile/ParamFile.h"

#include <filesystem>

namespace cli {

namespace {

const char* const fileCnf = "ORBA-GEN.CNF";

// The value of a key as the machine selection reads it: the first line that begins with the
// key as written. Nothing when the file cannot be read or lacks the key.
struct Valore {
    std::string testo;
    size_t riga = 0;
};
std::optional<Valore> valoreDi(const std::string& percorso, const std::string& chiave) {
    const auto letto = ParamFile::read(percorso);
    if (!letto) return std::nullopt;
    const auto& righe = letto->lines();
    for (size_t i = 0; i < righe.size(); ++i)
        if (startsWithNameExact(righe[i], chiave)) return Valore{*letto->value(chiave, 1), i};
    return std::nullopt;
}

FileCollegato collegato(const Installazione& inst, FileParametri tipo, std::string nome) {
    FileCollegato f;
    f.tipo = tipo;
    f.nome = std::move(nome);
    if (f.nome.empty()) return f;
    f.percorso = files::resolve(inst.base() + f.nome).string();
    f.esiste = files::isFile(f.percorso);
    return f;
}

} // namespace

Result<Installazione> Installazione::apri(const std::string& cartella) {
    const std::string nome = cartella.empty() ? std::string(".") : cartella;
    if (!files::isFolder(nome))
        return Status::failure(ErrorCode::Missing, "La cartella " + nome + " non esiste.");
    std::error_code ec;
    const auto assoluta = std::filesystem::absolute(files::resolve(nome), ec).lexically_normal();
    Installazione inst;
    inst.base_ = SistemaBarra(assoluta.string(), false);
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
    Macchina m;
    FileCollegato& mac = m.file[0] = collegato(*this, FileParametri::Macchina, machineFile(nome));
    if (nome.empty() || !mac.esiste)
        return Status::failure(ErrorCode::Missing, "La macchina " + nome + " non c'\xe8: manca " +
                                                       mostra(mac.percorso) + ".");
    // The name as the folder spells it.
    const std::string file = std::filesystem::path(mac.percorso).filename().string();
    m.nome = file.size() > 4 ? file.substr(0, file.size() - 4) : nome;
    mac.nome = machineFile(m.nome);

    const auto txt = valoreDi(mac.percorso, "TXTPOST-PROCESSOR");
    m.file[1] = collegato(*this, FileParametri::PostProcessor,
                          txt ? filePostProcessor(txt->testo) : std::string());
    m.file[1].nominatoDa = mac.percorso;
    if (txt) m.file[1].riga = txt->riga;

    const auto ini = m.file[1].esiste ? valoreDi(m.file[1].percorso, "CUSTOMPAR") : std::nullopt;
    m.file[2] = collegato(*this, FileParametri::Personalizzazioni, ini ? ini->testo : "");
    m.file[2].nominatoDa = m.file[1].percorso;
    if (ini) m.file[2].riga = ini->riga;
    return m;
}

std::string Installazione::mostra(const std::string& percorso) const {
    if (percorso.compare(0, base_.size(), base_) == 0) return percorso.substr(base_.size());
    return percorso;
}

std::string Installazione::lingua() const {
    return LinguaInstallazione(base_);
}

std::string Installazione::fileImpostazioni() const {
    return files::resolve(base_ + "ORBA-VANTOR.INI").string();
}

} // namespace cli
