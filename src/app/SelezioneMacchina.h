#pragma once
// The machine list and the choice of a machine: the names of its three attached files and
// whether its personalisation can be configured.
#include "state/StatoApplicazione.h"

#include <string>
#include <vector>

class Dialoghi;

// The machines of PercorsoBase + "MAC\": the files whose EstensioneFile is MAC, without their
// last four characters, sorted by name without regard to case. A file leaving no name (MAC
// alone) is not a machine.
std::vector<std::string> ElencoMacchine(const std::string& percorsoBase);

// The machine selection: sets MacchinaCorrente, NomeTxt, NomePPR and NomeIni from the machine
// file and its post-processor file; without advanced configuration also FileDescrizioniPpr and
// DescrizioniPpr. Returns whether "persona&Lizzazioni" is to be enabled.
// One message naming the machine files that ElencoMacchine leaves out because their names have
// no Windows-1252 form; nothing when there are none.
void AvvisaMacchineEscluse(const std::string& percorsoBase, Dialoghi& dialoghi);

bool SelezionaMacchina(StatoApplicazione& stato, Dialoghi& dialoghi, const std::string& macchina,
                       bool configAvanzata);
