/*
 * Reads the current parameter into TabellaValori, lets the caller's callback show an editor, and
 * rewrites the file only when that editor set DaSalvare. Most kinds are read line by line. The
 * turret kinds are read as a whole file and then parsed as a turret table. When leggiParametro
 * returns nothing, a message has already been shown, and no editor opens.
 */
#include "machine/ApriEditor.h"

#include "common/Dialoghi.h"
#include "common/Percorsi.h"
#include "common/Text.h"
#include "machine/LetturaRighe.h"
#include "machine/Riscrittura.h"
#include "machine/Torretta.h"
#include "paramfile/TipiFile.h"
#include "state/FileMessages.h"
#include "state/StatoApplicazione.h"

namespace {

// Nothing when the parameter cannot be edited (the user has been told why).
std::optional<RigheTrovate> leggiParametro(const std::string& file, StatoApplicazione& stato,
                                           Dialoghi& dialoghi) {
    const auto& p = stato.ParametroCorrente;
    // Kinds ordered before MatriceTorretta use the line reader; MatriceTorretta and the kinds
    // after it parse the turret table instead.
    if (p.TipoEditor < tipo_editor::MatriceTorretta)
        return LeggiRighe(file, p.Nome, stato.TabellaValori, stato.PercorsoBase, dialoghi);
    const auto letto = leggiPerFinestra(file, stato.PercorsoBase, dialoghi);
    // A file that cannot be read goes on as a parameter with no rows.
    if (!letto) return RigheTrovate{};
    auto letti = LeggiTorretta(letto->lines(), p.Nome, stato.TabellaValori, file);
    if (!letti) {
        dialoghi.message(letti.error(), "Wrong File", Buttons::Ok);
        return std::nullopt;
    }
    return *letti;
}

} // namespace

void ApriEditor(const std::string& file, StatoApplicazione& stato, Dialoghi& dialoghi,
                const ApriEditorDelTipo& apriEditor) {
    auto& p = stato.ParametroCorrente;
    auto& tabella = stato.TabellaValori;
    // Cleared first, so no value of the previously edited parameter is left in the table.
    tabella.PulisciTabella();
    p.Nome = upper(p.Nome);

    const auto lettura = leggiParametro(file, stato, dialoghi);
    if (!lettura) return;
    const RigheTrovate& letti = *lettura;
    // Kinds ordered before MatriceRighe hold a single line.
    const bool rigaSingola = p.TipoEditor < tipo_editor::MatriceRighe;
    if (letti.righe > 1 && rigaSingola) {
        dialoghi.message("Attenzione nel file " + displayPath(file) + " ci sono pi\xf9 righe con " +
                             p.Nome,
                         "", Buttons::Ok);
        // Example: three matching lines give righe 3, so row 2 is copied into row 0 and the editor
        // shows the last occurrence.
        tabella.impostaRiga(0, tabella.riga(static_cast<size_t>(letti.righe - 1)));
    }
    if (letti.righe == 0) {
        // With no rows, field 0 of row 0 still holds the name, and Righe 0 marks the parameter as
        // absent.
        tabella.imposta(0, 0, p.Nome);
        p.Righe = 0;
    } else {
        p.Righe = rigaSingola ? 1 : letti.righe;
    }
    // Kept as read, before the editor changes Righe.
    p.RigheLette = p.Righe;
    p.LineeLette = letti.linee;
    // Cleared so that only a SALVA in this editor leads to the rewrite below.
    p.DaSalvare = false;

    if (!apriEditor()) {
        dialoghi.message("Non Esiste questo tipo", "", Buttons::Ok);
        return;
    }
    if (p.DaSalvare) RiscriviParametro(file, separatorOfName(file), p, tabella, dialoghi);
}
