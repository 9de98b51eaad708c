#pragma once
// Help texts of a parameter from the settings file: section NAME_LANGUAGE, key DESGENERALE for
// the general description, DESPARAMETRO_00, _01, ... for the captions of the values.
#include <string>
#include <vector>

class IniLetto;
struct DefParametro;

struct DescrizioneParametro {
    std::string DesGenerale;
    std::vector<std::string> DesValore; // captions 0..k; missing keys give empty texts
};

// k: index of the last value caption wanted (a negative k wants none).
DescrizioneParametro LeggiDescrizioni(const std::string& nome, int k, const std::string& lingua,
                                      const std::string& fileImpostazioni);

// The section of a parameter's help texts: NAME_LANGUAGE, upper case.
std::string sezioneDescrizioni(const std::string& nome, const std::string& lingua);

// The one-line description of a catalog entry as the grids show it: the general description of
// the settings file, else the catalog's own description (slot 6), else the first comment line
// the file gives the entry, without its comment mark. The settings file is read once by the
// caller for all the entries.
std::string descrizioneVoce(const DefParametro& voce, const std::string& lingua,
                            const IniLetto& impostazioni);
