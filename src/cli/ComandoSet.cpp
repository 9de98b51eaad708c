// vantor set: one parameter, or one row of it, written back as the guided editors write it.
#include "cli/Cli.h"
#include "cli/Comandi.h"
#include "cli/Json.h"
#include "cli/Parametro.h"
#include "common/Cp1252.h"
#include "common/Orario.h"
#include "common/Text.h"
#include "machine/Riscrittura.h"
#include "state/FileMessages.h"

#include <algorithm>

namespace cli {

namespace {

// The values, unless one would break the line.
Result<std::vector<std::string>> valoriDati(const std::vector<std::string>& parole,
                                            const std::string& separatore) {
    // Refuses the first value that holds a forbidden character and names that character: a line
    // break, a tab, or the character in quotes. Example: with separator "=", the value "a|b" is
    // refused for "|".
    std::vector<std::string> valori;
    for (const std::string& v : parole) {
        // "'" starts a comment, and in a personalisation file "|" does too; the readers cut a
        // value at a tab.
        const std::string vietati = separatore + "'\r\n\t" + (separatore == "=" ? "|" : "");
        if (const auto k = v.find_first_of(vietati); k != std::string::npos) {
            const char c = v[k];
            const std::string quale = c == '\r' || c == '\n' ? std::string("un a capo")
                                      : c == '\t'            ? std::string("una tabulazione")
                                                             : "\"" + std::string(1, c) + "\"";
            return Status::failure(ErrorCode::Invalid,
                                   "il valore \"" + v + "\" non pu\xf2 contenere " + quale);
        }
        valori.push_back(v);
    }
    return valori;
}

// The values the line takes: the value editor's boxes, the guided editor's fields.
std::vector<int> valoriAttesi(const Voce& voce, bool riga) {
    // A turret takes 25 values per station row and 2 on its header line. A block's own line,
    // without --row, has no count to keep. Every other entry uses the catalog's counts.
    if (voce.forma == Forma::Torretta) return {riga ? 25 : 2};
    if (voce.forma == Forma::Blocco && !riga) return {};
    return voce.valori;
}

// The value editor of a numeric entry takes digits and colons only.
std::optional<size_t> nonNumerico(const Voce& voce, const std::vector<std::string>& valori) {
    // Only numeric entries whose rows carry the name are checked. Gives the index of the first
    // value with anything but digits and colons, so "1.5" is refused here although the checker's
    // numerico accepts it.
    if (!voce.numerica || !righeConNome(voce)) return std::nullopt;
    for (size_t k = 0; k < valori.size(); ++k)
        if (valori[k].find_first_not_of("0123456789:") != std::string::npos) return k;
    return std::nullopt;
}

// Refuses what the editors would not write, unless --force; fills the boxes left empty.
Status adatta(const Contesto& c, const Voce& voce, std::vector<std::string>& valori) {
    // The numeric test comes before the count, and --force lifts both refusals. Example: with
    // allowed counts 2 or 3, one value given is padded to 2 with an empty value, while four values
    // are refused unless --force.
    if (const auto k = nonNumerico(voce, valori); k && !c.a.forza)
        return Status::failure(ErrorCode::Invalid, "E' valido solo un valore numerico: \"" +
                                                       valori[*k] + "\" (" + voce.nome +
                                                       ", valore " + std::to_string(*k + 1) +
                                                       "); --force lo scrive comunque");
    const auto attesi = valoriAttesi(voce, c.a.riga.has_value());
    // With no allowed counts, any number of values goes through unchanged.
    if (attesi.empty()) return Status::success();
    const int meno = *std::min_element(attesi.begin(), attesi.end());
    const int piu = *std::max_element(attesi.begin(), attesi.end());
    const int dati = static_cast<int>(valori.size());
    if (dati > piu && !c.a.forza)
        return Status::failure(ErrorCode::Invalid, voce.nome + " vuole " + std::to_string(piu) +
                                                       " valori, ne sono "
                                                       "stati dati " +
                                                       std::to_string(dati) +
                                                       "; --force li scrive comunque");
    // Too few values are padded with empty ones up to the least count, with or without --force.
    if (dati < meno) valori.resize(static_cast<size_t>(meno));
    return Status::success();
}

void stampaCambio(Contesto& c, const std::string& mostrato, const Cambio& cambio) {
    c.scrivi(mostrato + ", riga " + std::to_string(cambio.linea + 1) + ":\n");
    if (cambio.prima) c.scrivi("- " + *cambio.prima + "\n");
    c.scrivi("+ " + cambio.righe[cambio.linea] + "\n");
}

// cambiato means the line differs from what was there. scritto means the backup and the file were
// written. copia is the backup's path, empty when none was made.
struct Esito {
    bool cambiato = false;
    bool scritto = false;
    std::string copia;
};

// row is null without --row, and backup is null when nothing was written; dryRun echoes c.a.prova.
void jsonSet(Contesto& c, const Macchina& m, const Installazione& inst, const FileCollegato& f,
             const std::string& nome, const Cambio& cambio, const Esito& esito) {
    Json j;
    j.beginObject().field("machine", m.nome).key("file").beginObject();
    j.field("kind", nomeTipo(f.tipo)).key("name").text(inst.mostra(f.percorso));
    j.key("path").text(f.percorso).endObject();
    j.field("name", nome).key("row");
    c.a.riga ? j.number(*c.a.riga) : j.null();
    j.field("dryRun", c.a.prova).field("changed", esito.cambiato).field("written", esito.scritto);
    j.key("line").number(static_cast<long long>(cambio.linea + 1));
    j.key("old");
    cambio.prima ? j.text(*cambio.prima) : j.null();
    j.key("new").text(cambio.righe[cambio.linea]);
    j.key("backup");
    esito.copia.empty() ? j.null() : j.text(esito.copia);
    j.endObject();
    c.scriviUtf8(j.str());
}

} // namespace

// The arguments, the kind, the file and the values are all checked before the file is read.
int comandoSet(Contesto& c) {
    if (c.a.parole.size() < 2) return c.uso("set vuole MACCHINA, NOME e i valori");
    const std::string nome = upper(c.a.parole[1]);
    const auto inst = c.installazione();
    if (!inst) return c.errore(inst.error(), esitoErrore);
    const auto macchina = inst->macchina(c.a.parole[0]);
    if (!macchina) return c.errore(macchina.error(), esitoErrore);
    const auto tipo = tipoDelParametro(c, nome);
    if (!tipo) return c.uso(tipo.error());
    const auto file = fileDellaMacchina(*macchina, *tipo, *inst);
    if (!file) return c.errore(file.error(), esitoErrore);
    const Voce voce = c.cataloghi().voce(*tipo, nome);
    // The values are the words after MACCHINA and NOME, checked against the separator of the
    // kind's file.
    auto valori = valoriDati({c.a.parole.begin() + 2, c.a.parole.end()}, fileKind(*tipo).separator);
    if (!valori) return c.errore(valori.error(), esitoErrore);
    if (Status ok = adatta(c, voce, *valori); !ok) return c.errore(ok.error, esitoErrore);

    const auto doc = ParamFile::read(file->percorso);
    if (!doc) return c.errore(doc.error(), esitoErrore);
    // cambia gives the file's new lines, the index of the line set, and that line's old text when
    // there was one.
    const auto cambio = cambia(*doc, voce, c.a.riga, *valori);
    if (!cambio) return c.errore(cambio.error(), esitoErrore);

    Esito esito;
    // A line with no old text counts as a change.
    esito.cambiato = cambio->prima != cambio->righe[cambio->linea];
    // A dry run (c.a.prova) still reports the change but writes neither the backup nor the file.
    if (esito.cambiato && !c.a.prova) {
        // As the guided editors save: a timed copy first, then the file replaced while it is
        // still the one read; a read-only file is announced and made writable.
        const auto fallito = [&](const std::string& perche) {
            c.dialoghi.message("Il parametro " + nome + " non \xe8 stato salvato.\n" + perche,
                               "File Error", Buttons::Ok);
            return esitoErrore;
        };
        // The backup's name comes from the file's path and the local time. The backup is written
        // first, so a failed backup leaves the file untouched.
        esito.copia = NomeCopiaOld(doc->path(), oraLocale());
        if (Status copia = doc->writeBackup(esito.copia); !copia) return fallito(copia.error);
        if (const auto scritto = sostituisciConAvviso(*doc, cambio->righe, c.dialoghi); !scritto)
            return fallito(scritto.error());
        esito.scritto = true;
    }
    // JSON is written whatever happened. The exit code is 0 alike for a change, an unchanged value
    // and a dry run.
    if (c.a.json) {
        jsonSet(c, *macchina, *inst, *file, nome, *cambio, esito);
    } else if (!esito.cambiato) {
        c.scrivi(inst->mostra(file->percorso) + ": " + nome + " ha gi\xe0 questi valori\n");
    } else {
        stampaCambio(c, inst->mostra(file->percorso), *cambio);
        if (esito.scritto) c.scrivi("copia: " + inst->mostra(esito.copia) + "\n");
    }
    return esitoBene;
}

} // namespace cli
