// The guided path on arbitrary files: read one parameter's rows, let an editor change, add or
// drop rows, write back. Every line that is not one of the parameter's rows comes back as it was
// and in its order, with the file's line ending; only the rows the editor holds are added.
#include "FuzzSupport.h"

#include "common/Text.h"
#include "machine/ApriEditor.h"
#include "paramfile/Formato.h"
#include "state/StatoApplicazione.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fuzz::check;
using namespace tipo_editor;

std::string oneLine(std::string text) {
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

bool isBlock(int tipo) {
    return tipo == MatriceBlocco || tipo == MatriceBloccoConRiga;
}

// The lines the write-back takes for the parameter's rows: the reader's rows for a block, the
// lines whose key is the name for any other kind.
PosizioniRighe rowsOf(const std::vector<std::string>& lines, const std::string& name,
                      const std::string& separator, int tipo) {
    if (isBlock(tipo)) return TrovaRighe(lines, name, separator);
    PosizioniRighe pos;
    for (size_t i = 0; i < lines.size(); ++i)
        if (ChiaveRiga(lines[i], separator) == name) pos.righe.push_back(i);
    return pos;
}

bool isSubsequence(const std::vector<std::string>& part, const std::vector<std::string>& whole) {
    size_t next = 0;
    for (const auto& line : whole)
        if (next < part.size() && line == part[next]) ++next;
    return next == part.size();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool ini = input.ConsumeBool();
    const int tipo = input.PickValueInArray(
        {Lista, Testo, Opzioni, NomeFile, MatriceRighe, MatriceBlocco, MatriceBloccoConRiga});
    const int numCampi = input.ConsumeIntegralInRange(1, 13);
    const uint16_t nameLine = input.ConsumeIntegral<uint16_t>();
    const std::string ownName = oneLine(input.ConsumeRandomLengthString(12));
    const uint8_t extraRows = input.ConsumeIntegralInRange<uint8_t>(0, 3);
    const uint8_t droppedRows = input.ConsumeIntegralInRange<uint8_t>(0, 3);
    std::vector<std::string> typed;
    for (int i = 0; i < 8; ++i) typed.push_back(oneLine(input.ConsumeRandomLengthString(16)));
    const uint32_t edits = input.ConsumeIntegral<uint32_t>();
    const std::string before = input.ConsumeRemainingBytesAsString();

    fuzz::clearFolder();
    const auto path = fuzz::folder() / (ini ? "CUSTOM.INI" : "PRESSA.MAC");
    const std::string separator = ini ? "=" : "|";
    fuzz::writeBytes(path, before);
    const fuzz::Text was = fuzz::readText(before);

    // The name of a button: a key the file holds, or one of its own.
    std::string name = upper(trimBlanks(ownName));
    if (!was.lines.empty() && nameLine % 4 != 0)
        name = ChiaveRiga(was.lines[nameLine % was.lines.size()], separator);
    if (name.empty()) return 0;

    StatoApplicazione stato;
    stato.PercorsoBase = fuzz::folder().string() + "/";
    auto& p = stato.ParametroCorrente;
    p.Nome = name;
    p.TipoEditor = tipo;
    p.NumCampi = numCampi;
    fuzz::RecordingDialogs dialoghi;
    int held = 0; // the rows the editor holds on SALVA
    ApriEditor(path.string(), stato, dialoghi, [&] {
        auto& tabella = stato.TabellaValori;
        const bool single = tipo < MatriceRighe;
        const int shown = std::max(p.Righe, 1);
        int rows =
            single ? (droppedRows == 3 ? 0 : 1) : std::max(0, p.Righe - droppedRows) + extraRows;
        for (int r = 0; r < std::max(rows, shown); ++r)
            for (int f = 0; f < numCampi; ++f) {
                const uint32_t bit = static_cast<uint32_t>(r * numCampi + f) % 32;
                if (r >= p.Righe && f == 0)
                    tabella.imposta(0, static_cast<size_t>(r), name);
                else if ((edits >> bit) & 1)
                    tabella.imposta(static_cast<size_t>(f), static_cast<size_t>(r),
                                    typed[(r + f) % typed.size()]);
            }
        p.Righe = held = rows;
        p.DaSalvare = true;
        return true;
    });

    const std::string after = fuzz::readBytes(path);
    if (after == before) return 0; // refused, or nothing to change
    const PosizioniRighe pos = rowsOf(was.lines, name, separator, tipo);
    std::vector<std::string> others;
    for (size_t i = 0, r = 0; i < was.lines.size(); ++i) {
        if (r < pos.righe.size() && pos.righe[r] == i)
            ++r;
        else
            others.push_back(was.lines[i]);
    }
    const bool wrapped = tipo == MatriceBlocco && pos.righe.empty() && !pos.apertura && held > 0;
    const auto written = fuzz::readWritten(after, was);
    check(written.has_value(), "the file keeps its mark");
    const fuzz::Text& is = *written;
    const auto detail = [&] {
        return "parameter " + fuzz::show({name}) + "editor kind " + std::to_string(tipo) +
               ", rows found " + std::to_string(pos.righe.size()) + ", rows held " +
               std::to_string(held) + "\nbefore:\n" + fuzz::show(was.lines) + "after:\n" +
               fuzz::show(is.lines);
    };
    check(isSubsequence(others, is.lines),
          "every line that is not one of the parameter's rows is kept, in its order", detail);
    check(is.lines.size() == others.size() + static_cast<size_t>(held) + (wrapped ? 2 : 0),
          "the parameter's rows are the rows the editor holds", detail);
    check(after == fuzz::expectedBytes(was, is.lines), "line endings and mark as the rule says");
    return 0;
}
