#pragma once
// The words the JSON documents use for the program's kinds: stable English identifiers, the same
// in every subcommand.
#include "cli/Cataloghi.h"
#include "history/Confronto.h"

namespace cli {

// "line", "table", "block", "turret".
const char* nomeForma(Forma forma);
// "same", "added", "removed", "changed", "commentOnly".
const char* nomeDifferenza(TipoDifferenza tipo);

} // namespace cli
