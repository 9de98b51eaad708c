#include "machine/ApriEditor.h"

#include "common/Dialoghi.h"
#include "common/Percorsi.h"
#include "common/Text.h"
#include "machine/LetturaRighe.h"
#include "machine/Riscrittura.h"
#include "state/StatoApplicazione.h"

namespace {

RigheTrovate leggiParametro(const std::string& file, StatoApplicazione& stato, Dialoghi& dialoghi) {
    const auto& p = stato.ParametroCorrente;
    if (p.TipoEditor < tipo_editor::MatriceTorretta)
        return LeggiRighe(file, p.Nome, stato.TabellaValori, stato.PercorsoBase, dialoghi);
    // The turret kinds are read by the turret reader, which comes with the turret editor;
    // until then they show no rows and no editor opens for them.
    return {};
}

} // namespace

void ApriEditor(const std::string& file, StatoApplicazione& stato, Dialoghi& dialoghi,
                const ApriEditorDelTipo& apriEditor) {
    auto& p = stato.ParametroCorrente;
    auto& tabella = stato.TabellaValori;
    tabella.PulisciTabella();
    p.Nome = upper(p.Nome);

    const RigheTrovate letti = leggiParametro(file, stato, dialoghi);
    const bool rigaSingola = p.TipoEditor < tipo_editor::MatriceRighe;
    if (letti.righe > 1 && rigaSingola) {
        dialoghi.message("Attenzione nel file " + displayPath(file) + " ci sono pi\xf9 righe con " +
                             p.Nome,
                         "", Buttons::Ok);
        tabella.impostaRiga(0, tabella.riga(static_cast<size_t>(letti.righe - 1)));
    }
    if (letti.righe == 0) {
        tabella.imposta(0, 0, p.Nome);
        p.Righe = 0;
    } else {
        p.Righe = rigaSingola ? 1 : letti.righe;
    }
    p.RigheLette = p.Righe;
    p.DaSalvare = false;

    if (!apriEditor()) {
        dialoghi.message("Non Esiste questo tipo", "", Buttons::Ok);
        return;
    }
    if (p.DaSalvare) RiscriviParametro(file, SeparatoreDelFile(file), p, tabella, dialoghi);
}
