/*
 * Answers name questions for the three kinds of parameter file. The constructor fills each kind's
 * catalog, indexes the catalog names, and adds the guided form's buttons, listing button-only
 * names after the catalog ones. voce merges the catalog entry first and then the button into one
 * Voce describing shape and value counts. catalogiCon reports which catalogs hold a name, and
 * vicino suggests a close known name through edit distance.
 */
#include "cli/Cataloghi.h"

#include "common/Text.h"
#include "state/ParametroCorrente.h"

#include <algorithm>
#include <cstdlib>

namespace cli {

namespace {

// Edit distance kept in one row: riga[j] holds the cost for a prefix of a against b's first j
// characters, and diagonale holds the previous row's value. "PINZE" and "PINZA" give 1.
int distanza(std::string_view a, std::string_view b) {
    std::vector<int> riga(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j) riga[j] = static_cast<int>(j);
    for (size_t i = 1; i <= a.size(); ++i) {
        int diagonale = riga[0];
        riga[0] = static_cast<int>(i);
        for (size_t j = 1; j <= b.size(); ++j) {
            const int sopra = riga[j];
            riga[j] = std::min(
                {riga[j] + 1, riga[j - 1] + 1, diagonale + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonale = sopra;
        }
    }
    return riga[b.size()];
}

bool guidedBlock(const PulsanteParametro& p) {
    return p.tipoEditor == tipo_editor::MatriceBlocco ||
           p.tipoEditor == tipo_editor::MatriceBloccoConRiga;
}

// Relies on the enum's order: every editor type from MatriceTorretta on counts as a turret.
bool guidedTurret(const PulsanteParametro& p) {
    return p.tipoEditor >= tipo_editor::MatriceTorretta;
}

// Values per row that a guided editor writes: the option editor one (NumCampi counts its
// options), a block row every field, any other row its fields after the key.
int guidedValues(const PulsanteParametro& p) {
    if (p.tipoEditor == tipo_editor::Opzioni) return 1;
    return guidedBlock(p) ? p.numCampi : p.numCampi - 1;
}

// The shape and the counts a catalog entry gives. Of a begin and end pair, the entry filled first
// is the begin one.
void fromCatalog(Voce& v, const Catalogo& c, int indice) {
    // Tipo -1 and 1 are numeric, 0 is text, and these three give a line or a table with NumValori
    // values. Any other Tipo is read as a block. It counts as the begin entry when it has no link
    // or its index is lower than the linked one's. Both ends take the end entry's NumValori plus
    // one: with ENDPINZE's 10, that is 11.
    const DefParametro& e = c[static_cast<size_t>(indice)];
    v.catalogo = &e;
    v.numerica = e.Tipo == -1 || e.Tipo == 1;
    if (e.Tipo <= 0 || e.Tipo == 1) {
        v.forma = e.Tipo == 1 ? Forma::Tabella : Forma::Riga;
        v.valori = {e.NumValori};
        return;
    }
    v.forma = Forma::Blocco;
    const int altro = e.Collegato;
    const bool inizio = altro == 0 || indice < altro;
    const DefParametro& fine = inizio && altro ? c[static_cast<size_t>(altro)] : e;
    v.nomeInizio = inizio ? e.Nome : c[static_cast<size_t>(altro)].Nome;
    v.nomeFine = fine.Nome;
    v.valori = {fine.NumValori + 1};
}

void fromButton(Voce& v, const PulsanteParametro& p) {
    v.pulsante = &p;
    if (v.catalogo) {
        // The guided editor may offer another count than the catalog: both are the entry's.
        if (v.forma != Forma::Blocco && guidedValues(p) != v.valori[0])
            v.valori.push_back(guidedValues(p));
        return;
    }
    // Without a catalog entry the button alone gives the shape. A block's begin name is its own
    // name, and its end name stays empty, meaning any first field holding END ends it.
    if (guidedTurret(p)) {
        v.forma = Forma::Torretta;
        v.valori = {2};
    } else {
        v.forma = guidedBlock(p)                              ? Forma::Blocco
                  : p.tipoEditor == tipo_editor::MatriceRighe ? Forma::Tabella
                                                              : Forma::Riga;
        if (v.forma == Forma::Blocco) v.nomeInizio = v.nome;
        v.valori = {guidedValues(p)};
    }
}

} // namespace

// The first catalog index and the first button for a name win when a name repeats. A button name
// already in the catalog is not listed twice in nomi.
Cataloghi::Cataloghi() {
    for (const FileKindInfo& info : fileKinds()) {
        Kind& k = kinds_[static_cast<size_t>(info.kind)];
        info.fillCatalog(k.catalogo);
        for (size_t i = 1; i < k.catalogo.size(); ++i) {
            k.indice.emplace(k.catalogo[i].Nome, static_cast<int>(i));
            k.nomi.push_back(k.catalogo[i].Nome);
        }
    }
    for (const PulsanteParametro& p : PulsantiParametri()) {
        Kind& k = kinds_[static_cast<size_t>(p.file)];
        if (k.pulsanti.emplace(p.nome, &p).second && !k.indice.count(p.nome))
            k.nomi.push_back(p.nome);
    }
}

// The lookup does not depend on case. A name known to neither source stays a one-line Voce with
// empty valori.
Voce Cataloghi::voce(FileParametri tipo, std::string_view nome) const {
    const Kind& k = kind(tipo);
    Voce v;
    v.nome = upper(nome);
    if (const auto e = k.indice.find(v.nome); e != k.indice.end())
        fromCatalog(v, k.catalogo, e->second);
    if (const auto p = k.pulsanti.find(v.nome); p != k.pulsanti.end()) fromButton(v, *p->second);
    return v;
}

std::vector<FileParametri> Cataloghi::catalogiCon(std::string_view nome) const {
    const std::string chiave = upper(nome);
    std::vector<FileParametri> trovati;
    for (const FileKindInfo& info : fileKinds())
        if (kind(info.kind).indice.count(chiave)) trovati.push_back(info.kind);
    return trovati;
}

// The bound is strict: a 5-letter name allows distance 1, and a 9-letter one allows 3. The best
// distance found so far also narrows the length filter. On a tie, the name earlier in nomi wins,
// so catalog names come before button-only ones.
std::string Cataloghi::vicino(FileParametri tipo, std::string_view nome) const {
    const std::string chiave = upper(nome);
    // A slip changes a few letters: at most a third of the name, and never fewer than one.
    int migliore = std::max<int>(1, static_cast<int>(chiave.size()) / 3) + 1;
    std::string scelto;
    for (const std::string& n : kind(tipo).nomi) {
        // The distance is at least the difference in length.
        const auto lunghezze = static_cast<int>(n.size()) - static_cast<int>(chiave.size());
        if (std::abs(lunghezze) >= migliore) continue;
        const int d = distanza(chiave, n);
        if (d < migliore) {
            migliore = d;
            scelto = n;
        }
    }
    return scelto;
}

// Matched without case against each kind's extension, in the order fileKinds lists them.
std::optional<FileParametri> tipoDaNome(std::string_view nome) {
    for (const FileKindInfo& info : fileKinds())
        if (equalsNoCase(nome, info.extension)) return info.kind;
    return std::nullopt;
}

const char* nomeTipo(FileParametri tipo) {
    switch (tipo) {
    case FileParametri::Macchina:
        return "mac";
    case FileParametri::PostProcessor:
        return "txt";
    case FileParametri::Personalizzazioni:
        return "ini";
    }
    // A value outside the three kinds gives an empty name.
    return "";
}

} // namespace cli
