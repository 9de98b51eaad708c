#pragma once
// The buttons of the guided machine form as data: where each stands, what it reads and which
// editor it opens.
#include "paramfile/TipiFile.h"

#include <span>
#include <string>

struct PulsanteParametro {
    const char* controllo; // control name, e.g. "TESTA_B"
    const char* caption;
    int scheda; // 1 "Macchina", 2 "PostProcessor"
    int left, top, width;
    const char* nome; // the parameter's key
    int numCampi;
    int tipoEditor;
    bool chiaveNascosta;
    FileParametri file;
    bool abilitato = true;
    // The name whose general description is the tooltip; null for the caption itself.
    const char* suggerimento = nullptr;
};

constexpr int AltezzaPulsante = 25;

// The 71 parameter buttons of tabs 1 and 2, in table order.
std::span<const PulsanteParametro> PulsantiParametri();

// The five blank buttons of tab 2 (no caption, no action), 113 pixels wide.
struct PulsanteVuoto {
    const char* controllo;
    int left, top;
};
std::span<const PulsanteVuoto> PulsantiVuoti();

// The name whose general description becomes the button's tooltip.
std::string NomeSuggerimento(const PulsanteParametro& pulsante);

// Custom buttons of tab 3: 32 in four columns of eight.
constexpr int NumeroPersonali = 32;
struct Rettangolo {
    int left, top, width, height;
};
Rettangolo PosizionePersonale(int n);
// The parameter name defined for custom button n in the settings file; empty when undefined.
std::string NomePersonale(int n, const std::string& fileImpostazioni);
// The name whose general description is the tooltip of a custom button with this caption:
// the caption less its first nine characters when it holds "CUSTOMPAR".
std::string NomeSuggerimentoPersonale(const std::string& caption);
