#include "catalog/Catalogo.h"

#include <algorithm>
#include <numeric>
#include <utility>

namespace {

constexpr int16_t slotCount = 7;

// The last index the operations may touch: n, but never past the end of the catalog.
int16_t lastIndex(const Catalogo& catalogo, int16_t n) {
    const auto ultimo = static_cast<std::ptrdiff_t>(catalogo.size()) - 1;
    return static_cast<int16_t>(std::min<std::ptrdiff_t>(n, ultimo));
}

} // namespace

// A stable sort gives the order of the exchange sort (which moves a record only past a greater
// name), and renumbering the links afterwards gives the result of following every exchange.
void OrdinaCatalogo(Catalogo& catalogo, int16_t n, int16_t collegamenti) {
    const int16_t ultimo = lastIndex(catalogo, n);
    if (ultimo < 2) return;

    std::vector<int16_t> ordine(ultimo);
    std::iota(ordine.begin(), ordine.end(), int16_t{1});
    // std::string compares its characters as unsigned bytes, that is by character code.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](int16_t a, int16_t b) { return catalogo[a].Nome < catalogo[b].Nome; });

    std::vector<int16_t> nuovoIndice(ultimo + 1, 0);
    std::vector<DefParametro> ordinati;
    ordinati.reserve(ultimo);
    for (int16_t posizione = 1; posizione <= ultimo; ++posizione) {
        const int16_t vecchio = ordine[posizione - 1];
        nuovoIndice[vecchio] = posizione;
        ordinati.push_back(std::move(catalogo[vecchio]));
    }
    std::move(ordinati.begin(), ordinati.end(), catalogo.begin() + 1);

    if (collegamenti != 1) return;
    for (int16_t i = 1; i <= ultimo; ++i) {
        int16_t& collegato = catalogo[i].Collegato;
        if (collegato >= 1 && collegato <= ultimo) collegato = nuovoIndice[collegato];
    }
}

void AggiornaCollegamenti(int16_t k, Catalogo& catalogo, int16_t n) {
    if (k < 1) return; // 0 means "no link" and is never renumbered
    const int16_t ultimo = lastIndex(catalogo, n);
    DefParametro* suK = nullptr;
    DefParametro* suSeguente = nullptr;
    for (int16_t i = 1; i <= ultimo && (suK == nullptr || suSeguente == nullptr); ++i) {
        DefParametro& voce = catalogo[i];
        if (suK == nullptr && voce.Collegato == k) {
            suK = &voce;
        } else if (suSeguente == nullptr && voce.Collegato == k + 1) {
            suSeguente = &voce;
        }
    }
    if (suK != nullptr) suK->Collegato = static_cast<int16_t>(k + 1);
    if (suSeguente != nullptr) suSeguente->Collegato = k;
}

void AggiungiCommento(const std::string& testo, DefParametro& voce, int16_t& conta,
                      int16_t massimo) {
    massimo = std::min(massimo, slotCount);
    if (massimo < 1) return;
    conta = std::max(conta, int16_t{0});
    if (conta >= massimo) {
        conta = static_cast<int16_t>(massimo - 1);
        std::move(voce.Commento.begin() + 1, voce.Commento.begin() + massimo,
                  voce.Commento.begin());
    }
    voce.Commento[conta] = testo;
    ++conta;
}

void PulisciCommenti(DefParametro& voce, int16_t n) {
    const int16_t fine = std::clamp(n, int16_t{0}, slotCount);
    std::fill(voce.Commento.begin(), voce.Commento.begin() + fine, std::string());
}
