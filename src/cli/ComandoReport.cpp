// vantor report: the machine's whole configuration as one page.
#include "cli/Cli.h"
#include "cli/Comandi.h"
#include "cli/Rapporto.h"
#include "common/FileSystem.h"

#include <ctime>

namespace cli {

int comandoReport(Contesto& c) {
    if (c.a.parole.size() != 1) return c.uso("report vuole una MACCHINA");
    const auto inst = c.installazione();
    if (!inst) return c.errore(inst.error(), esitoErrore);
    const auto macchina = inst->macchina(c.a.parole[0]);
    if (!macchina) return c.errore(macchina.error(), esitoErrore);
    const Rapporto r = componiRapporto(*inst, c.cataloghi(), *macchina,
                                       copieDiLavoro(*inst, *macchina), std::time(nullptr));
    const std::string testo = c.a.json ? jsonRapporto(r) : paginaRapporto(r);
    // Without c.a.uscita the text goes to standard output. With it, the file at that path is
    // replaced and nothing is printed; a failed write ends with 2.
    if (!c.a.uscita) {
        c.scriviUtf8(testo);
        return esitoBene;
    }
    if (Status scritto = files::replaceFile(*c.a.uscita, testo); !scritto)
        return c.errore(scritto.error, esitoErrore);
    return esitoBene;
}

} // namespace cli
