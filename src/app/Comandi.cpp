#include "app/Comandi.h"

#include "app/BaseForm.h"
#include "cli/Rapporto.h"
#include "grid/ParamForm.h"
#include "history/SorveglianzaFinestre.h"
#include "machine/PMacchinaForm.h"
#include "rules/Azzeramenti.h"
#include "rules/ConfRegoleForm.h"
#include "rules/FormCalcoloTempi.h"
#include "ui/DialoghiFinestre.h"

namespace {

void abilita(BaseForm& form, const VociRipristino& voci) {
    if (voci.Macchina) form.abilitaRipristino(FileParametri::Macchina);
    if (voci.PostProcessor) form.abilitaRipristino(FileParametri::PostProcessor);
    if (voci.Personalizzazioni) form.abilitaRipristino(FileParametri::Personalizzazioni);
}

// The resets run at once and say nothing, unless they fail.
void azzera(BaseForm& form, const Status& esito) {
    if (!esito) form.dialoghi().message(esito.error, "File Error", Buttons::Ok);
}

} // namespace

void collegaComandi(BaseForm& form) {
    // One grid window for the whole run, owned by the main window; it keeps nothing between
    // openings, since each opening reloads the file.
    auto* griglia = new ParamForm(
        form.stato(), form.dialoghi(), [&form] { TerminaProgramma(form.stato()); }, &form);
    // Someone else's change of the file it shows is reported while it is open.
    osservaGriglie(*griglia, form.stato(), form.dialoghi());
    form.comandi().configurazioneAvanzata = [griglia](BaseForm& f, FileParametri gruppo,
                                                      const std::string& nome) {
        abilita(f, griglia->esegui(gruppo, nome));
    };
    form.comandi().configurazioneGuidata = [](BaseForm& f) {
        PMacchinaForm guidata(f.stato(), f.dialoghi(), &f);
        f.dialoghi().showModal(guidata);
    };
    form.comandi().regoleGeometria = [](BaseForm& f) {
        ModificaRegole(f.stato(), f.dialoghi(), &f);
    };
    form.comandi().calcoloTempi = [](BaseForm& f) {
        FormCalcoloTempi tempi(f.stato(), f.dialoghi(), &f);
        f.dialoghi().showModal(tempi);
    };
    form.comandi().azzeraBaseForm = [](BaseForm& f) { azzera(f, AzzeraBaseForm()); };
    form.comandi().resettaMenuGeometria = [](BaseForm& f) {
        azzera(f, ResettaMenuGeometria(f.stato().PercorsoBase));
    };
    form.comandi().resettaMenuTarvo = [](BaseForm& f) {
        azzera(f, ResettaMenuTarvo(f.stato().PercorsoBase));
    };
    form.comandi().esportaRapporto = [](BaseForm& f) {
        cli::EsportaRapporto(f.stato(), f.dialoghi());
    };
}
