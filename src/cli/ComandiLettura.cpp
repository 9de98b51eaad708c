// vantor list and vantor get.
#include "cli/Cli.h"
#include "cli/Comandi.h"
#include "cli/Json.h"
#include "cli/NomiJson.h"
#include "cli/Parametro.h"
#include "common/Text.h"

#include <algorithm>

namespace cli {

namespace {

// Writes one linked file as an object. Name and path are null when the machine names no file of
// this kind. This keeps an unnamed file apart from a named file that is merely absent, which gets
// exists false.
void jsonFile(Json& j, const Installazione& inst, const FileCollegato& f) {
    j.beginObject().field("kind", nomeTipo(f.tipo));
    j.key("name");
    f.nome.empty() ? j.null() : j.text(inst.mostra(f.percorso));
    j.key("path");
    f.nome.empty() ? j.null() : j.text(f.percorso);
    j.field("exists", f.esiste).endObject();
}

// One cell of the list's table: "-" when no file of the kind is named, else the shown path, with "
// (manca)" added when the file is not on disk.
std::string testoFile(const Installazione& inst, const FileCollegato& f) {
    if (f.nome.empty()) return "-";
    return inst.mostra(f.percorso) + (f.esiste ? "" : " (manca)");
}

// linea is an index into doc.lines() and is written 1-based as "line". numero 0 leaves "row" out,
// which is how the block's opening line is written. nome is passed on to valoriDellaRiga.
void jsonRiga(Json& j, const ParamFile& doc, size_t linea, bool nome, size_t numero = 0) {
    const std::string& testo = doc.lines()[linea];
    j.beginObject();
    if (numero) j.field("row", numero);
    j.field("line", linea + 1);
    j.key("values").texts(valoriDellaRiga(testo, doc.separator(), nome));
    const auto commento = commentoDellaRiga(testo, doc.separator());
    j.key("comment");
    commento ? j.text(*commento) : j.null();
    j.endObject();
}

} // namespace

int comandoList(Contesto& c) {
    if (!c.a.parole.empty()) return c.uso("list non vuole argomenti: " + c.a.parole[0]);
    const auto inst = c.installazione();
    if (!inst) return c.errore(inst.error(), esitoErrore);
    std::vector<Macchina> macchine;
    // A machine that inst->macchina cannot give is left out of the listing without any message.
    for (const std::string& nome : inst->macchine())
        if (auto m = inst->macchina(nome)) macchine.push_back(std::move(*m));

    if (c.a.json) {
        Json j;
        j.beginObject().key("install").text(inst->base());
        j.key("machines").beginArray();
        for (const Macchina& m : macchine) {
            j.beginObject().field("name", m.nome).key("files").beginArray();
            for (const FileCollegato& f : m.file) jsonFile(j, *inst, f);
            j.endArray().endObject();
        }
        j.endArray().endObject();
        c.scriviUtf8(j.str());
        return esitoBene;
    }
    // Columns as wide as their longest entry.
    std::array<size_t, 4> larghezza{};
    std::vector<std::array<std::string, 4>> righe;
    for (const Macchina& m : macchine) {
        // Takes m.file[0], [1] and [2] as the three file columns after the machine's name, so
        // every machine needs at least three entries.
        righe.push_back({m.nome, testoFile(*inst, m.file[0]), testoFile(*inst, m.file[1]),
                         testoFile(*inst, m.file[2])});
        for (size_t k = 0; k < 4; ++k)
            larghezza[k] = std::max(larghezza[k], righe.back()[k].size());
    }
    for (const auto& r : righe) {
        std::string testo;
        for (size_t k = 0; k < 4; ++k)
            testo += k < 3 ? r[k] + std::string(larghezza[k] - r[k].size() + 2, ' ') : r[k] + "\n";
        c.scrivi(testo);
    }
    return esitoBene;
}

// Checks in a fixed order: arguments, installation, machine, kind, file, reading, position. Each
// failure ends with code 2. Only the parameter name is uppercased; the machine is looked up as
// typed.
int comandoGet(Contesto& c) {
    if (c.a.parole.size() != 2) return c.uso("get vuole MACCHINA e NOME");
    const std::string nome = upper(c.a.parole[1]);
    const auto inst = c.installazione();
    if (!inst) return c.errore(inst.error(), esitoErrore);
    const auto macchina = inst->macchina(c.a.parole[0]);
    if (!macchina) return c.errore(macchina.error(), esitoErrore);
    const auto tipo = tipoDelParametro(c, nome);
    if (!tipo) return c.uso(tipo.error());
    const auto file = fileDellaMacchina(*macchina, *tipo, *inst);
    if (!file) return c.errore(file.error(), esitoErrore);
    const auto doc = ParamFile::read(file->percorso);
    if (!doc) return c.errore(doc.error(), esitoErrore);
    const Voce voce = c.cataloghi().voce(*tipo, nome);
    const auto pos = trova(*doc, voce);
    if (!pos) return c.errore(pos.error(), esitoErrore);

    std::vector<size_t> righe = pos->righe;
    if (c.a.riga)
        righe = static_cast<size_t>(*c.a.riga) <= righe.size()
                    ? std::vector<size_t>{righe[static_cast<size_t>(*c.a.riga) - 1]}
                    : std::vector<size_t>{};
    // With --row, "present" means that row exists, not just the parameter.
    const bool presente = c.a.riga ? !righe.empty() : pos->presente();
    const bool conNome = righeConNome(voce);

    if (c.a.json) {
        Json j;
        j.beginObject().field("machine", macchina->nome).key("file");
        jsonFile(j, *inst, *file);
        j.field("name", nome)
            .field("shape", nomeForma(voce.forma))
            .field("known", voce.conosciuta());
        j.field("present", presente).key("begin");
        if (pos->inizio)
            jsonRiga(j, *doc, *pos->inizio, true);
        else
            j.null();
        j.key("rows").beginArray();
        // Row numbers start at --row, so the one row printed carries the number that was asked
        // for; without --row they start at 1.
        const size_t primo = c.a.riga ? static_cast<size_t>(*c.a.riga) : 1;
        for (size_t r = 0; r < righe.size(); ++r) jsonRiga(j, *doc, righe[r], conNome, primo + r);
        j.endArray().endObject();
        c.scriviUtf8(j.str());
    } else {
        // Text output holds only the rows, one per line, with values separated by tabs; the
        // block's opening line appears only in JSON.
        for (size_t linea : righe) {
            const auto valori = valoriDellaRiga(doc->lines()[linea], doc->separator(), conNome);
            std::string testo;
            for (size_t k = 0; k < valori.size(); ++k) testo += (k ? "\t" : "") + valori[k];
            c.scrivi(testo + "\n");
        }
    }
    // An absent parameter or row still prints what was found, possibly nothing, then warns on
    // standard error and ends with code 1.
    if (presente) return esitoBene;
    std::string dove = inst->mostra(file->percorso);
    c.avviso(c.a.riga
                 ? "la riga " + std::to_string(*c.a.riga) + " di " + nome + " non c'\xe8 in " + dove
                 : nome + " non c'\xe8 in " + dove);
    return esitoRilievi;
}

} // namespace cli
