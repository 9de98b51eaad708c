#pragma once
// The time-calculation mode of a machine, kept by the suite's technology program in its own
// INI file as the two keys UnifiedTimeCalc and NuoviTempi of the machine's section.
#include "common/Result.h"

#include <array>
#include <string>

// Named without a folder, so it lives in the system folder.
inline constexpr const char* FileTecnologia = "Veltra.ini";
inline constexpr int OpzioniCalcoloTempi = 3;

// The captions of the window, from the settings file (section FORMCALCOLOTEMPI_ + language).
struct TestiCalcoloTempi {
    std::string descrizione;
    std::array<std::string, OpzioniCalcoloTempi> opzioni;
    std::string comando;
};
TestiCalcoloTempi LeggiTestiCalcoloTempi(const std::string& lingua,
                                         const std::string& fileImpostazioni);

struct ModoCalcoloTempi {
    int opzione = 0;           // 0 unified, 1 new, 2 classic
    bool modificabile = false; // the machine has at least one of the two keys
};
// A missing key reads "8"; any value but "0" counts as set.
ModoCalcoloTempi LeggiModoCalcoloTempi(const std::string& macchina);

// Writes the pair of values of the option (UnifiedTimeCalc, then NuoviTempi) into the
// machine's section, both or neither. The error names the file.
Status ScriviModoCalcoloTempi(const std::string& macchina, int opzione);

// Removes the machine's section from VELTRA.INI: its header "[MACHINE]" (the line, upper-cased,
// equals it exactly) and every line up to the next section header (any line that, trimmed,
// begins with "[" and ends with "]"). Every other line stays as it was; nothing is written when
// the file has no such section. A file that cannot be read is an error naming it.
Status AzzeraTempiMacchina(const std::string& macchina);
