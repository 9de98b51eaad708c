// The report as a web page and as JSON.
#include "cli/Json.h"
#include "cli/NomiJson.h"
#include "cli/Rapporto.h"
#include "common/Cp1252.h"

#include <algorithm>

namespace cli {

namespace {

// Only the four characters that can break element text or a double-quoted attribute are replaced;
// the apostrophe passes through unchanged.
std::string escaped(std::string_view testo) {
    std::string out;
    for (char c : testo) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Text for the page: HTML's own characters escaped, then UTF-8.
std::string h(std::string_view testo) {
    // The entities added by escaping are plain ASCII, so the Windows-1252 to UTF-8 conversion
    // leaves them as they are.
    return textToSystemName(escaped(testo));
}

// Sized for A4 printing. Table headers repeat on each printed page and rows are not split across
// pages. The short class names v, t, n, d and m used below give the value, text, name, description
// and mark columns their look, and rows with class diff are highlighted.
const char* const stile = R"(<style>
@page { size: A4; margin: 14mm 12mm; }
body { font-family: "DejaVu Sans", Arial, sans-serif; font-size: 9pt; color: #000; margin: 0; }
h1 { font-size: 15pt; margin: 0 0 4pt; }
h2 { font-size: 12pt; margin: 14pt 0 4pt; border-bottom: 1pt solid #444; break-after: avoid; }
h3 { font-size: 10pt; margin: 10pt 0 2pt; break-after: avoid; }
p { margin: 2pt 0; }
table { border-collapse: collapse; width: 100%; margin: 2pt 0 6pt; }
thead { display: table-header-group; }
tr { break-inside: avoid; }
th, td { border: 0.5pt solid #888; padding: 1.5pt 3pt; text-align: left; vertical-align: top; }
th { background: #e8e8e8; }
td.v, td.t { font-family: "DejaVu Sans Mono", "Courier New", monospace; word-break: break-all; }
td.n { white-space: nowrap; font-weight: bold; }
td.d { color: #333; }
.m { width: 1.2em; text-align: center; font-weight: bold; }
tr.diff td { background: #fff1b8; }
.nota { font-style: italic; color: #444; }
</style>)";

// Values are joined with " | " and the comment follows after an apostrophe in a nota span: values
// {"1", "2"} with comment "x" give 1 | 2 <span class="nota">'x</span>.
std::string valori(const RigaRapporto& r) {
    std::string t;
    for (size_t i = 0; i < r.valori.size(); ++i) t += (i ? " | " : "") + r.valori[i];
    return h(t) + (r.commento ? " <span class=\"nota\">'" + h(*r.commento) + "</span>" : "");
}

// The mark column is always emitted, empty when nothing differs, so the rows stay aligned with the
// header.
std::string segno(bool diverso) {
    return std::string("<td class=\"m\">") + (diverso ? "&#x2260;" : "") + "</td>";
}

// The settings description comes first; the catalog's own follows in italics, after a line break
// only when both are present.
std::string descrizioni(const ParametroRapporto& p) {
    std::string t = h(p.descrizioneImpostazioni);
    if (!p.descrizione.empty())
        t += (t.empty() ? "" : "<br>") + std::string("<span class=\"nota\">") + h(p.descrizione) +
             "</span>";
    return t;
}

// The type label is taken by position, so r.file must list the machine, post-processor and
// personalisation files in that order, with at most three entries.
void tabellaFile(std::string& o, const Rapporto& r) {
    o += "<h2>File</h2>\n<table><thead><tr><th>Tipo</th><th>File</th><th>Percorso</th>"
         "<th>Ultima modifica</th><th>Byte</th></tr></thead><tbody>\n";
    const char* tipi[] = {"Macchina", "Post-processor", "Personalizzazione"};
    for (size_t i = 0; i < r.file.size(); ++i) {
        const FileRapporto& f = r.file[i];
        // A file that does not exist shows "manca" instead of a date, and its byte cell is left
        // empty.
        o += "<tr><td>" + std::string(tipi[i]) + "</td><td class=\"t\">" +
             (f.mostrato.empty() ? "<span class=\"nota\">nessuno</span>" : h(f.mostrato)) +
             "</td><td class=\"t\">" + h(f.file.percorso) + "</td><td>" +
             (f.file.esiste ? h(f.data) : "<b>manca</b>") + "</td><td>" +
             (f.file.esiste ? std::to_string(f.byte) : "") + "</td></tr>\n";
    }
    o += "</tbody></table>\n";
}

// Only one-line parameters on exactly one line go here. Every other parameter gets its own table
// from tabellaParametro, which sezioneFile selects with the opposite condition.
void righeSingole(std::string& o, const FileRapporto& f, bool segni) {
    o += "<table><thead><tr>" + std::string(segni ? "<th class=\"m\"></th>" : "") +
         "<th>Parametro</th><th>Valori</th><th>Descrizione</th></tr></thead><tbody>\n";
    for (const ParametroRapporto& p : f.parametri) {
        if (p.forma != Forma::Riga || p.righe.size() != 1) continue;
        // The whole row is highlighted whenever the parameter has any kind of difference.
        o += std::string(!p.differenza ? "<tr>" : "<tr class=\"diff\">") +
             (segni ? segno(p.differenza.has_value()) : "") + "<td class=\"n\">" + h(p.nome) +
             "</td><td class=\"v\">" + valori(p.righe[0]) + "</td><td class=\"d\">" +
             descrizioni(p) + "</td></tr>\n";
    }
    o += "</tbody></table>\n";
}

// A table, a block, the turret, or a one-line parameter standing on several lines: its rows as
// a table of their own.
void tabellaParametro(std::string& o, const ParametroRapporto& p, bool segni) {
    o += "<h3>" + h(p.nome) +
         (p.differenza ? " &#x2260; " + h(testoDifferenza(*p.differenza)) : "") + "</h3>\n";
    if (const std::string d = descrizioni(p); !d.empty()) o += "<p>" + d + "</p>\n";
    // The begin line is shown as its name followed by its values, for example "Riga 12: NAME | 1 |
    // 2". The separator is left out when the line has no values.
    if (p.inizio)
        o += "<p>Riga " + std::to_string(p.inizio->linea) + ": <span class=\"t\">" + h(p.nome) +
             (p.inizio->valori.empty() ? "" : " | ") + valori(*p.inizio) + "</span></p>\n";
    // The table has as many numbered columns as the widest row; shorter rows are padded with empty
    // cells. Rows with 2 and 3 values give columns 1 to 3.
    size_t colonne = 0;
    for (const RigaRapporto& r : p.righe) colonne = std::max(colonne, r.valori.size());
    o += "<table><thead><tr>" + std::string(segni ? "<th class=\"m\"></th>" : "") + "<th>Riga</th>";
    for (size_t k = 1; k <= colonne; ++k) o += "<th>" + std::to_string(k) + "</th>";
    o += "</tr></thead><tbody>\n";
    for (const RigaRapporto& r : p.righe) {
        o += std::string(r.diversa ? "<tr class=\"diff\">" : "<tr>") +
             (segni ? segno(r.diversa) : "") + "<td>" + std::to_string(r.linea) + "</td>";
        for (size_t k = 0; k < colonne; ++k)
            o += "<td class=\"v\">" + (k < r.valori.size() ? h(r.valori[k]) : "") + "</td>";
        o += "</tr>\n";
    }
    o += "</tbody></table>\n";
}

// The checks run in this order: file not named, file missing, read error, then contents. Only the
// first that applies is shown.
void sezioneFile(std::string& o, const FileRapporto& f, const char* titolo) {
    o +=
        "<h2>" + std::string(titolo) + (f.mostrato.empty() ? "" : ": " + h(f.mostrato)) + "</h2>\n";
    if (f.mostrato.empty())
        return void(o += "<p class=\"nota\">La macchina non nomina questo file.</p>\n");
    if (!f.file.esiste) return void(o += "<p><b>Il file non esiste.</b></p>\n");
    if (!f.errore.empty()) return void(o += "<p><b>" + h(f.errore) + "</b></p>\n");
    // Marks and their explanation appear only when a working copy was compared for this file.
    const bool segni = !f.copiaDiLavoro.empty();
    if (segni)
        o += "<p class=\"nota\">&#x2260; " +
             h("segna ci\xf2 che \xe8 cambiato rispetto alla copia di lavoro presa all'avvio") +
             " (" + h(f.copiaDiLavoro) + ").</p>\n";
    righeSingole(o, f, segni);
    // These are all the parameters skipped by righeSingole, kept in file order.
    for (const ParametroRapporto& p : f.parametri)
        if (p.forma != Forma::Riga || p.righe.size() != 1) tabellaParametro(o, p, segni);
    if (!f.rimossi.empty()) {
        o += "<h3>Parametri tolti dopo l'avvio</h3>\n<p class=\"t\">";
        for (size_t i = 0; i < f.rimossi.size(); ++i) o += (i ? ", " : "") + h(f.rimossi[i]);
        o += "</p>\n";
    }
    if (f.sconosciute.empty()) return;
    o += "<h3>Righe che nessun catalogo conosce</h3>\n<table><thead><tr>" +
         std::string(segni ? "<th class=\"m\"></th>" : "") +
         "<th>Riga</th><th>Testo</th></tr></thead><tbody>\n";
    for (const RigaRapporto& r : f.sconosciute)
        o += std::string(r.diversa ? "<tr class=\"diff\">" : "<tr>") +
             (segni ? segno(r.diversa) : "") + "<td>" + std::to_string(r.linea) +
             "</td><td class=\"t\">" + valori(r) + "</td></tr>\n";
    o += "</tbody></table>\n";
}

// A missing comment is written as JSON null rather than as an empty string.
void jsonRiga(Json& j, const RigaRapporto& r) {
    j.beginObject().field("line", r.linea).key("values").texts(r.valori).key("comment");
    r.commento ? j.text(*r.commento) : j.null();
    j.field("differs", r.diversa).endObject();
}

// When the machine does not name the file, both name and path are null.
void jsonFile(Json& j, const FileRapporto& f) {
    j.beginObject().field("kind", nomeTipo(f.file.tipo)).key("name");
    f.mostrato.empty() ? j.null() : j.text(f.mostrato);
    j.key("path");
    f.mostrato.empty() ? j.null() : j.text(f.file.percorso);
    j.field("exists", f.file.esiste).key("error");
    f.errore.empty() ? j.null() : j.text(f.errore);
    j.key("modified");
    f.data.empty() ? j.null() : j.text(f.data);
    // The byte count is written as a signed long long.
    j.field("bytes", static_cast<long long>(f.byte)).key("workingCopy");
    f.copiaDiLavoro.empty() ? j.null() : j.text(f.copiaDiLavoro);
    j.key("parameters").beginArray();
    for (const ParametroRapporto& p : f.parametri) {
        j.beginObject().field("name", p.nome).field("shape", nomeForma(p.forma));
        j.field("description", p.descrizione)
            .field("settingsDescription", p.descrizioneImpostazioni);
        // Only blocks and the turret have a begin line; for every other parameter it is null.
        j.key("begin");
        if (p.inizio)
            jsonRiga(j, *p.inizio);
        else
            j.null();
        j.key("rows").beginArray();
        for (const RigaRapporto& r : p.righe) jsonRiga(j, r);
        j.endArray().key("differs");
        p.differenza ? j.text(nomeDifferenza(*p.differenza)) : j.null();
        j.endObject();
    }
    j.endArray().key("removed").texts(f.rimossi).key("unknownLines").beginArray();
    for (const RigaRapporto& r : f.sconosciute) jsonRiga(j, r);
    j.endArray().endObject();
}

} // namespace

// Sections follow the same positional order as the file table, one per entry of r.file.
std::string paginaRapporto(const Rapporto& r) {
    std::string o = "<!DOCTYPE html>\n<html lang=\"it\">\n<head>\n<meta charset=\"utf-8\">\n<title>"
                    "Configurazione di " +
                    h(r.macchina) + "</title>\n" + stile + "\n</head>\n<body>\n";
    o += "<h1>Configurazione della macchina " + h(r.macchina) + "</h1>\n";
    o += "<p>Installazione: <span class=\"t\">" + h(r.installazione) + "</span></p>\n";
    o += "<p>Rapporto del " + h(r.data) + "</p>\n";
    tabellaFile(o, r);
    const char* titoli[] = {"File della macchina", "File del post-processor",
                            "File di personalizzazione"};
    for (size_t i = 0; i < r.file.size(); ++i) sezioneFile(o, r.file[i], titoli[i]);
    return o + "</body>\n</html>\n";
}

// Carries the same data as the page, with English keys, and keeps the differences by line as well
// as by name.
std::string jsonRapporto(const Rapporto& r) {
    Json j;
    j.beginObject().field("machine", r.macchina).key("install").text(r.installazione);
    j.field("generated", r.data).field("language", r.lingua).key("files").beginArray();
    for (const FileRapporto& f : r.file) jsonFile(j, f);
    j.endArray().endObject();
    return j.str();
}

} // namespace cli
