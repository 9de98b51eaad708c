// vantor diff: two parameter files, or the files of two machines, compared parameter by
// parameter with the history's comparison.
#include "cli/Cli.h"
#include "cli/Comandi.h"
#include "cli/Json.h"
#include "cli/NomiJson.h"
#include "common/FileSystem.h"
#include "common/Text.h"
#include "history/Confronto.h"
#include "paramfile/NomiCopie.h"

#include <filesystem>

namespace cli {

namespace {

// One file of a comparison: nothing on disk stands for a file that lacks every parameter.
struct Lato {
    std::string mostrato; // as shown; empty when the machine names no file of the kind
    // The path read from disk; empty when nothing was read.
    std::string percorso;
    // The file's lines as read; left empty when percorso is empty.
    std::vector<std::string> righe;
};

// One compared pair of files of the same kind; differenze stays empty until confronta fills it.
struct Coppia {
    FileParametri tipo = FileParametri::Macchina;
    Lato vecchio, nuovo;
    std::vector<Differenza> differenze;
};

// An empty path gives a side with no lines without touching the disk. A read failure is passed
// back as its status.
Result<Lato> leggi(const std::string& percorso, std::string mostrato) {
    Lato lato{std::move(mostrato), percorso, {}};
    if (percorso.empty()) return lato;
    const auto letto = ParamFile::read(percorso, "|");
    if (!letto) return letto.status();
    lato.righe = letto->lines();
    return lato;
}

void confronta(Coppia& c) {
    c.differenze = confrontaRighe(c.vecchio.righe, c.nuovo.righe, c.tipo);
}

Result<std::vector<Coppia>> fileDati(Contesto& c) {
    if (c.a.parole.size() != 2) return Status::failure(ErrorCode::Invalid, "diff vuole due file");
    const std::string& a = c.a.parole[0];
    const std::string& b = c.a.parole[1];
    auto tipo = c.a.file ? tipoDaNome(*c.a.file) : tipoDelNomeFile(a);
    if (c.a.file && !tipo)
        return Status::failure(ErrorCode::Invalid,
                               "--file vuole mac, txt o ini, non \"" + *c.a.file + "\"");
    if (!c.a.file) {
        const auto altro = tipoDelNomeFile(b);
        if (!tipo) tipo = altro;
        if (!tipo)
            return Status::failure(ErrorCode::Invalid,
                                   "dal nome non si capisce se sono file MAC, TXT o INI: "
                                   "indicarlo con --file");
        // A name whose kind cannot be told is no conflict; only two different known kinds are.
        if (altro && altro != tipo)
            return Status::failure(ErrorCode::Invalid,
                                   "i due file sono di tipo diverso: " + a + ", " + b);
    }
    Coppia coppia;
    coppia.tipo = *tipo;
    // Each name must be an existing file. The name as typed is what is shown, while the lines are
    // read from percorsoSuDisco(nome).
    for (auto [lato, nome] : {std::pair{&coppia.vecchio, a}, std::pair{&coppia.nuovo, b}}) {
        if (!files::isFile(nome))
            return Status::failure(ErrorCode::Missing, "Non esiste il file " + nome + ".");
        auto letto = leggi(percorsoSuDisco(nome), nome);
        if (!letto) return letto.status();
        *lato = std::move(*letto);
    }
    return std::vector<Coppia>{std::move(coppia)};
}

// For each kind of fileKinds(), in that order, pairs the first machine's file with the second's. A
// named file missing from disk is compared as empty and shown with " (manca)". An unnamed file has
// no shown name.
Result<std::vector<Coppia>> fileDelleMacchine(Contesto& c) {
    if (c.a.parole.size() != 2)
        return Status::failure(ErrorCode::Invalid, "diff --machines vuole due macchine");
    const auto inst = c.installazione();
    if (!inst) return inst.status();
    std::vector<Macchina> macchine;
    for (const std::string& nome : c.a.parole) {
        auto m = inst->macchina(nome);
        if (!m) return m.status();
        macchine.push_back(std::move(*m));
    }
    std::vector<Coppia> coppie;
    for (const FileKindInfo& info : fileKinds()) {
        Coppia coppia;
        coppia.tipo = info.kind;
        for (auto [lato, m] :
             {std::pair{&coppia.vecchio, &macchine[0]}, std::pair{&coppia.nuovo, &macchine[1]}}) {
            const FileCollegato& f = (*m)[info.kind];
            auto letto = leggi(f.esiste ? f.percorso : std::string(),
                               f.nome.empty() ? std::string()
                               : f.esiste     ? inst->mostra(f.percorso)
                                              : inst->mostra(f.percorso) + " (manca)");
            if (!letto) return letto.status();
            *lato = std::move(*letto);
        }
        // A kind that neither machine names is dropped, so the result may hold fewer pairs than
        // there are kinds, or none.
        if (coppia.vecchio.mostrato.empty() && coppia.nuovo.mostrato.empty()) continue;
        coppie.push_back(std::move(coppia));
    }
    return coppie;
}

// Prints one side of a changed row, or nothing when that side has no text, so a row present on one
// side only prints just one of "-" and "+". linea is 0-based and must be set whenever testo is.
std::string riga(const char* segno, const std::optional<size_t>& linea,
                 const std::optional<std::string>& testo) {
    if (!testo) return {};
    return std::string("  ") + segno + " riga " + std::to_string(*linea + 1) + ": " + *testo + "\n";
}

void stampaTesto(Contesto& c, const std::vector<Coppia>& coppie) {
    for (const Coppia& coppia : coppie) {
        // A side without a shown name appears as "(nessun file)" in the header.
        const auto nome = [](const Lato& l) {
            return l.mostrato.empty() ? "(nessun file)" : l.mostrato;
        };
        c.scrivi("--- " + nome(coppia.vecchio) + "\n+++ " + nome(coppia.nuovo) + "\n");
        for (const Differenza& d : coppia.differenze) {
            c.scrivi(d.nome + (d.sconosciuto ? " (nessun catalogo)" : "") + ": " +
                     testoDifferenza(d.tipo) + "\n");
            for (const RigaConfronto& r : d.righe) {
                // Equal rows are left out of the text output, though the JSON output lists them.
                if (r.tipo == TipoDifferenza::Uguale) continue;
                c.scrivi(riga("-", r.lineaVecchia, r.vecchia) + riga("+", r.lineaNuova, r.nuova));
            }
        }
    }
}

void jsonLato(Json& j, const Lato& l) {
    j.beginObject().key("name");
    l.mostrato.empty() ? j.null() : j.text(l.mostrato);
    j.key("path");
    l.percorso.empty() ? j.null() : j.text(l.percorso);
    j.endObject();
}

void jsonOpzionale(Json& j, const char* nome, const std::optional<std::string>& testo) {
    j.key(nome);
    testo ? j.text(*testo) : j.null();
}

// Line indexes are 0-based inside and written 1-based; a side without a line writes null.
void jsonLinea(Json& j, const char* nome, const std::optional<size_t>& linea) {
    j.key(nome);
    linea ? j.number(static_cast<long long>(*linea + 1)) : j.null();
}

// totale, the sum over every pair, is written before the pairs.
void stampaJson(Contesto& c, const std::vector<Coppia>& coppie, int totale) {
    Json j;
    j.beginObject().field("differences", totale).key("pairs").beginArray();
    for (const Coppia& coppia : coppie) {
        j.beginObject().field("kind", nomeTipo(coppia.tipo)).key("old");
        jsonLato(j, coppia.vecchio);
        j.key("new");
        jsonLato(j, coppia.nuovo);
        j.key("parameters").beginArray();
        for (const Differenza& d : coppia.differenze) {
            j.beginObject().field("name", d.nome).field("change", nomeDifferenza(d.tipo));
            j.field("known", !d.sconosciuto).key("rows").beginArray();
            for (const RigaConfronto& r : d.righe) {
                j.beginObject().field("change", nomeDifferenza(r.tipo));
                jsonLinea(j, "oldLine", r.lineaVecchia);
                jsonOpzionale(j, "old", r.vecchia);
                jsonLinea(j, "newLine", r.lineaNuova);
                jsonOpzionale(j, "new", r.nuova);
                j.endObject();
            }
            j.endArray().endObject();
        }
        j.endArray().endObject();
    }
    j.endArray().endObject();
    c.scriviUtf8(j.str());
}

} // namespace

// Uppercases the file name and drops a guided copy's 12-character time suffix or a bare trailing
// OLD. It then matches what follows the last dot against fileKinds(). Example:
// LASER.TXT.OLD14_05_09 loses ".OLD14_05_09" and gives LASER.TXT; PRESSA.MACOLD loses "OLD" and
// gives PRESSA.MAC.
std::optional<FileParametri> tipoDelNomeFile(const std::string& percorso) {
    std::string nome = upper(files::textOf(files::pathOf(percorso).filename()));
    constexpr size_t orario = 12; // ".OLD" and "hh_mm_ss"
    // The time suffix is dropped only when isCopiaGuidata accepts the name together with the stem
    // that would remain.
    if (nome.size() > orario && isCopiaGuidata(nome, nome.substr(0, nome.size() - orario)))
        nome.resize(nome.size() - orario);
    else if (nome.size() > 3 && nome.ends_with("OLD"))
        nome.resize(nome.size() - 3);
    const auto punto = nome.rfind('.');
    // A name without any dot has no kind.
    if (punto == std::string::npos) return std::nullopt;
    for (const FileKindInfo& info : fileKinds())
        if (nome.substr(punto + 1) == info.extension) return info.kind;
    return std::nullopt;
}

// Failures with ErrorCode::Invalid are command-line mistakes and get the usage text; any other
// failure is a plain error. Both end with 2.
int comandoDiff(Contesto& c) {
    const auto coppie = c.a.macchine ? fileDelleMacchine(c) : fileDati(c);
    if (!coppie) {
        if (coppie.code() == ErrorCode::Invalid) return c.uso(coppie.error());
        return c.errore(coppie.error(), esitoErrore);
    }
    // The pairs are copied because coppie is const and confronta fills each pair's differences.
    auto confrontate = *coppie;
    int totale = 0;
    for (Coppia& coppia : confrontate) {
        confronta(coppia);
        totale += contaDifferenze(coppia.differenze);
    }
    if (c.a.json)
        stampaJson(c, confrontate, totale);
    else
        stampaTesto(c, confrontate);
    // Exit 1 when contaDifferenze counted anything in any pair, 0 when every pair matches.
    return totale ? esitoRilievi : esitoBene;
}

} // namespace cli
