#include "machine/Descrizioni.h"

#include "common/Ini.h"
#include "common/Numeri.h"
#include "common/Text.h"

DescrizioneParametro LeggiDescrizioni(const std::string& nome, int k, const std::string& lingua,
                                      const std::string& fileImpostazioni) {
    const std::string sezione = upper(nome) + "_" + upper(lingua);
    DescrizioneParametro d;
    d.DesGenerale = LeggiIni(sezione, "DESGENERALE", "", fileImpostazioni);
    for (int j = 0; j <= k; ++j) {
        const std::string chiave = "DESPARAMETRO_" + FormattaNumero(j, -2, 0);
        d.DesValore.push_back(LeggiIni(sezione, chiave, "", fileImpostazioni));
    }
    return d;
}
