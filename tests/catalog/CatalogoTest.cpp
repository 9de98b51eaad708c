/*
 * Checks the catalog routines against plain references. OrdinaCatalogo must produce, record for
 * record, what a step-back exchange sort calling AggiornaCollegamenti produces, on random catalogs
 * and on shuffled built-in ones. AggiornaCollegamenti must renumber links after one exchange, and
 * AggiungiCommento and PulisciCommenti must keep within the seven Commento slots. Catalogs are
 * used from index 1: entry 0 is a placeholder, and Collegato holds the index of another entry,
 * with 0 meaning no link.
 */
#include "catalog/Catalogo.h"
#include "catalog/ListeParametri.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

// Sets only the name and the link and leaves every other field at its default, so whole entries
// can be compared with ==.
DefParametro entry(std::string nome, int16_t collegato = 0) {
    DefParametro voce;
    voce.Nome = std::move(nome);
    voce.Collegato = collegato;
    return voce;
}

// Index of the last real entry, with entry 0 not counted: a catalog of size 5 gives 4.
int16_t lastOf(const Catalogo& catalogo) {
    return static_cast<int16_t>(catalogo.size() - 1);
}

// Bytes are compared as unsigned, so a byte above 127 sorts after every ASCII character. When one
// name is a prefix of the other, the longer one is greater: "Z7" < "Z7.5".
bool greaterByCode(const std::string& a, const std::string& b) {
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const auto ca = static_cast<unsigned char>(a[i]);
        const auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb) return ca > cb;
    }
    return a.size() > b.size();
}

// The exchange sort that steps back after each exchange, followed step by step: the reference
// that OrdinaCatalogo must match, links included.
int exchangeSort(Catalogo& catalogo, int16_t n) {
    int exchanges = 0;
    int16_t k = 1;
    while (k < n) {
        // k runs from 1 to n-1 and compares each record with the next one.
        if (greaterByCode(catalogo[k].Nome, catalogo[k + 1].Nome)) {
            std::swap(catalogo[k], catalogo[k + 1]);
            // The link update must follow the swap, so that links naming k or k+1 go on naming the
            // same records.
            AggiornaCollegamenti(k, catalogo, n);
            ++exchanges;
            // After an exchange the scan steps back one place so the smaller record can keep
            // sinking. From k = 1 there is nothing before it, so the scan goes on at 2: with B,A
            // the swap at 1 gives A,B and k = 2 ends the loop.
            k = k == 1 ? int16_t{2} : static_cast<int16_t>(k - 1);
        } else {
            ++k;
        }
    }
    return exchanges;
}

// Moves entries 1..N to random places and renumbers the links so that each still names the
// record it named.
Catalogo shuffled(const Catalogo& catalogo, unsigned seed) {
    const int16_t n = lastOf(catalogo);
    // nuovo[i-1] is the new position of old entry i, a permutation of 1..n.
    std::vector<int16_t> nuovo(n);
    std::iota(nuovo.begin(), nuovo.end(), int16_t{1});
    std::shuffle(nuovo.begin(), nuovo.end(), std::mt19937(seed));
    // Entry 0 of the result is never copied and stays a default entry.
    Catalogo result(catalogo.size());
    for (int16_t i = 1; i <= n; ++i) {
        DefParametro voce = catalogo[i];
        // Links are 1-based, hence the -1 when indexing nuovo. A link to old position 3 becomes
        // nuovo[2].
        if (voce.Collegato != 0) voce.Collegato = nuovo[voce.Collegato - 1];
        result[nuovo[i - 1]] = voce;
    }
    return result;
}

// Unique names over an alphabet that mixes every ordinal group (punctuation, digits, letters,
// "_" and an accented letter), with begin/end pairs and one-way links, no index linked twice.
Catalogo randomCatalog(unsigned seed) {
    std::mt19937 random(seed);
    // Nine characters, drawn with % 9 below. The last one is a byte above 127, to exercise the
    // unsigned comparison.
    const std::string alphabet = "%-.09AZ_\xe8";
    // n lies between 2 and 41.
    const int16_t n = static_cast<int16_t>(2 + random() % 40);
    Catalogo catalogo(1);
    std::vector<std::string> seen;
    while (lastOf(catalogo) < n) {
        std::string nome;
        for (unsigned len = 1 + random() % 4; len > 0; --len) nome += alphabet[random() % 9];
        // A repeated draw is thrown away, so the loop ends only after n distinct names.
        if (std::find(seen.begin(), seen.end(), nome) != seen.end()) continue;
        seen.push_back(nome);
        catalogo.push_back(entry(nome));
    }
    std::vector<int16_t> indici(n);
    std::iota(indici.begin(), indici.end(), int16_t{1});
    std::shuffle(indici.begin(), indici.end(), random);
    // Pairing neighbours of a shuffled index list makes each index a link target at most once.
    // With an odd n, the last index stays unlinked.
    for (std::size_t i = 0; i + 1 < indici.size(); i += 2) {
        const int16_t a = indici[i];
        const int16_t b = indici[i + 1];
        catalogo[a].Collegato = b;
        if (random() % 2 == 0) catalogo[b].Collegato = a; // a pair; else a one-way link
    }
    return catalogo;
}

} // namespace

TEST(OrdinaCatalogo, MatchesTheExchangeSortOnRandomCatalogs) {
    for (unsigned seed = 1; seed <= 200; ++seed) {
        // SCOPED_TRACE names the failing seed in the report.
        SCOPED_TRACE(seed);
        const Catalogo original = randomCatalog(seed);
        Catalogo expected = original;
        exchangeSort(expected, lastOf(expected));
        Catalogo sorted = original;
        // Flag 1 asks OrdinaCatalogo to carry the links, as exchangeSort does.
        OrdinaCatalogo(sorted, lastOf(sorted), 1);
        ASSERT_EQ(sorted, expected);
    }
}

TEST(OrdinaCatalogo, CarriesTheLinksOfTheBuiltInCatalogs) {
    for (auto fill : {ListaParametriMac, ListaParametriTxt}) {
        Catalogo sortedFill;
        fill(sortedFill);
        // The sorted fill is the reference order that each shuffle must return to.
        OrdinaCatalogo(sortedFill, lastOf(sortedFill), 1);
        for (unsigned seed : {7u, 8u}) {
            const Catalogo mixed = shuffled(sortedFill, seed);
            Catalogo reference = mixed;
            // The shuffle must really disorder the catalog. With zero exchanges the equality
            // checks would prove nothing.
            EXPECT_GT(exchangeSort(reference, lastOf(reference)), 0);
            Catalogo sorted = mixed;
            OrdinaCatalogo(sorted, lastOf(sorted), 1);
            EXPECT_EQ(sorted, reference);
            // shuffled renumbered the links, so sorting must land exactly on the sorted fill,
            // links included.
            EXPECT_EQ(sorted, sortedFill);
        }
    }
}

TEST(OrdinaCatalogo, OrdersByCharacterCode) {
    Catalogo catalogo{entry(""),
                      entry("TORRETTA_DB"),
                      entry("COND_UTE"),
                      entry("Z7.5"),
                      entry("TORRETTALIMIT"),
                      entry("CONDIZIONI"),
                      entry("\xc8XTRA"),
                      entry("%HCOPY"),
                      entry("TORRETTA-PATH"),
                      entry("Z5"),
                      entry("-A"),
                      entry("ZEROCESTELLO")};
    // Byte codes decide the order. "-A" comes before letters, "CONDIZIONI" comes before "COND_UTE"
    // because 'I' < '_', "TORRETTA-PATH" < "TORRETTALIMIT" < "TORRETTA_DB" since '-' < 'L' < '_',
    // and the high-byte name comes last.
    OrdinaCatalogo(catalogo, lastOf(catalogo), 1);
    std::vector<std::string> nomi;
    for (const DefParametro& voce : catalogo) nomi.push_back(voce.Nome);
    EXPECT_EQ(nomi, (std::vector<std::string>{"", "%HCOPY", "-A", "CONDIZIONI", "COND_UTE",
                                              "TORRETTA-PATH", "TORRETTALIMIT", "TORRETTA_DB", "Z5",
                                              "Z7.5", "ZEROCESTELLO", "\xc8XTRA"}));
}

TEST(OrdinaCatalogo, LeavesWhatItMustNotTouch) {
    // Already sorted: nothing moves, links included.
    Catalogo sortedAlready{entry(""), entry("A", 3), entry("B"), entry("C", 1)};
    const Catalogo before = sortedAlready;
    EXPECT_EQ(exchangeSort(sortedAlready, 3), 0);
    OrdinaCatalogo(sortedAlready, 3, 1);
    EXPECT_EQ(sortedAlready, before);

    // Without the flag the records move but the link numbers stay as they were.
    Catalogo unlinked{entry(""), entry("B", 2), entry("A", 1)};
    // With flag 0, records carry their Collegato values unchanged. A moves to position 1 still
    // holding 1, and B moves to 2 still holding 2.
    OrdinaCatalogo(unlinked, 2, 0);
    EXPECT_EQ(unlinked[1], entry("A", 1));
    EXPECT_EQ(unlinked[2], entry("B", 2));

    // Entries past n and entry 0 are left alone; an n past the end sorts the whole catalog.
    Catalogo partial{entry("", 2), entry("C", 3), entry("B"), entry("A", 1)};
    // Only entries 1..2 are sorted, so "A" at 3 stays last. C's link 3 lies outside 1..2 and is
    // not renumbered, and entry 0 keeps its 2 although a different record now stands there.
    OrdinaCatalogo(partial, 2, 1);
    EXPECT_EQ(partial, (Catalogo{entry("", 2), entry("B"), entry("C", 3), entry("A", 1)}));
    Catalogo whole{entry(""), entry("C", 2), entry("B")};
    // An n beyond the end is cut to the catalog. C's link pointed at B, which moved from 2 to 1,
    // so the link becomes 1.
    OrdinaCatalogo(whole, 500, 1);
    EXPECT_EQ(whole, (Catalogo{entry(""), entry("B"), entry("C", 1)}));
    Catalogo empty;
    // An empty catalog with n = 2 must be left empty without touching any element.
    OrdinaCatalogo(empty, 2, 1);
    EXPECT_TRUE(empty.empty());
}

TEST(AggiornaCollegamenti, SwapsTheLinksToTheTwoExchangedPositions) {
    // As left by an exchange of positions 2 and 3: the links still hold the old numbers.
    Catalogo catalogo{entry(""), entry("X", 2), entry("Y"), entry("Z", 3), entry("W", 1)};
    // Exchange at 2 means positions 2 and 3. X's 2 becomes 3, Z's 3 becomes 2, W's 1 is untouched,
    // and Y's 0 stays 0.
    AggiornaCollegamenti(2, catalogo, 4);
    EXPECT_EQ(catalogo[1].Collegato, 3);
    EXPECT_EQ(catalogo[3].Collegato, 2);
    EXPECT_EQ(catalogo[4].Collegato, 1);
    EXPECT_EQ(catalogo[2].Collegato, 0);

    // Links outside 1..n are not searched, and 0 never stands for a position.
    Catalogo outside{entry(""), entry("X"), entry("Y"), entry("Z", 1)};
    // With n = 2, Z at position 3 is not searched and keeps its link to 1.
    AggiornaCollegamenti(1, outside, 2);
    EXPECT_EQ(outside[3].Collegato, 1);
    // With k = 0, Y's 0 is not turned into 1, and Z's link to 1 is not changed either.
    AggiornaCollegamenti(0, outside, 3);
    EXPECT_EQ(outside[1].Collegato, 0);
    EXPECT_EQ(outside[3].Collegato, 1);
}

TEST(AggiungiCommento, KeepsTheLastCommentsInOrder) {
    DefParametro voce;
    voce.Commento[6] = "built-in";
    int16_t conta = 0;
    // With a maximum of 6 slots, eight comments shift the oldest out: c3..c8 fill slots 0..5.
    // conta stops at 6, and slot 6 keeps its built-in text.
    for (int i = 1; i <= 8; ++i) AggiungiCommento("'c" + std::to_string(i), voce, conta, 6);
    EXPECT_EQ(conta, 6);
    EXPECT_EQ(voce.Commento,
              (std::array<std::string, 7>{"'c3", "'c4", "'c5", "'c6", "'c7", "'c8", "built-in"}));
}

TEST(AggiungiCommento, NeverWritesOutsideTheSlots) {
    DefParametro voce;
    int16_t conta = 0;
    // A maximum of 20 is cut to the seven slots: nine comments leave the last seven, and conta
    // stops at 7.
    for (int i = 1; i <= 9; ++i) AggiungiCommento(std::to_string(i), voce, conta, 20);
    EXPECT_EQ(conta, 7);
    EXPECT_EQ(voce.Commento, (std::array<std::string, 7>{"3", "4", "5", "6", "7", "8", "9"}));

    DefParametro full;
    int16_t tooMany = 9; // more than the maximum: taken as full
    // A count above the maximum is clamped to 6. The slots shift, and the new comment goes into
    // the last usable slot, 5.
    AggiungiCommento("x", full, tooMany, 6);
    EXPECT_EQ(tooMany, 6);
    EXPECT_EQ(full.Commento[5], "x");

    DefParametro none;
    int16_t zero = 0;
    // With a maximum of 0 nothing is stored, and the entry stays equal to a default one.
    AggiungiCommento("x", none, zero, 0);
    EXPECT_EQ(zero, 0);
    EXPECT_EQ(none, DefParametro{});
}

TEST(PulisciCommenti, BlanksOnlyTheFirstSlots) {
    DefParametro voce;
    voce.Commento = {"a", "b", "c", "d", "e", "f", "built-in"};
    // PulisciCommenti(n) blanks slots 0..n-1. With 6, slot 6 survives; with 50, all seven are
    // cleared, leaving the entry equal to a default one.
    PulisciCommenti(voce, 6);
    EXPECT_EQ(voce.Commento, (std::array<std::string, 7>{"", "", "", "", "", "", "built-in"}));

    voce.Commento = {"a", "b", "c", "d", "e", "f", "g"};
    PulisciCommenti(voce, 2);
    EXPECT_EQ(voce.Commento, (std::array<std::string, 7>{"", "", "c", "d", "e", "f", "g"}));
    PulisciCommenti(voce, 50);
    EXPECT_EQ(voce, DefParametro{});
}
