#pragma once
// Help texts of a parameter from the settings file: section NAME_LANGUAGE, key DESGENERALE for
// the general description, DESPARAMETRO_00, _01, ... for the captions of the values.
#include <string>
#include <vector>

struct DescrizioneParametro {
    std::string DesGenerale;
    std::vector<std::string> DesValore; // captions 0..k; missing keys give empty texts
};

// k: index of the last value caption wanted (a negative k wants none).
DescrizioneParametro LeggiDescrizioni(const std::string& nome, int k, const std::string& lingua,
                                      const std::string& fileImpostazioni);
