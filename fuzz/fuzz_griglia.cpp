// The grid path on arbitrary files: open the file in the parameter grid, edit one row as the
// value editor does, save. Every line but the edited parameter's line comes back as it was, with
// the file's line ending; the OLD copy holds the file as it was.
#include "FuzzSupport.h"

#include "common/Text.h"
#include "grid/Apertura.h"
#include "grid/Griglie.h"
#include "grid/Salvataggio.h"
#include "paramfile/Formato.h"
#include "state/StatoApplicazione.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fuzz::check;

// A text a value box can hold: one line.
std::string boxText(FuzzedDataProvider& input) {
    // Line breaks become blanks so a typed value cannot split the saved line into two.
    std::string text = input.ConsumeRandomLengthString(40);
    for (char& c : text)
        if (c == '\r' || c == '\n') c = ' ';
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    // Everything the test chooses is taken first; the bytes left over become the file.
    const FileParametri tipo = input.PickValueInArray(
        {FileParametri::Macchina, FileParametri::PostProcessor, FileParametri::Personalizzazioni});
    // pick chooses the row modulo the candidate count, changes is a bit mask over the boxes, and
    // rename happens on about one input in ten.
    const uint16_t pick = input.ConsumeIntegral<uint16_t>();
    const uint8_t changes = input.ConsumeIntegral<uint8_t>();
    const bool rename = input.ConsumeProbability<float>() < 0.1f;
    std::vector<std::string> typed;
    for (int i = 0; i < 12; ++i) typed.push_back(boxText(input));
    const std::string before = input.ConsumeRemainingBytesAsString();

    // Each run starts in an empty folder, so no file or OLD copy from an earlier input can pass a
    // check.
    fuzz::clearFolder();
    StatoApplicazione stato;
    stato.PercorsoBase = fuzz::folder().string() + "/";
    stato.NomeTxt = "LASER.TXT";
    stato.NomeIni = "CUSTOM.INI";
    const std::string relative = fileDi(tipo, stato, "PRESSA");
    // A machine file always goes to MAC/PRESSA.MAC; the other kinds go where fileDi places them.
    const auto path =
        fuzz::folder() / (tipo == FileParametri::Macchina ? "MAC/PRESSA.MAC" : relative.c_str());
    fuzz::writeBytes(path, before);
    Griglie griglie(stato);
    fuzz::RecordingDialogs dialoghi;
    const Apertura aperta = apri(tipo, stato, griglie, "PRESSA", dialoghi);
    check(aperta.caricato, "any file can be opened in the grid");

    // The value editor on a single-line entry: every box written back, bold.
    std::vector<int> rows;
    // Row 0 is skipped; with 3 candidates and pick 7 the row is rows[1].
    for (size_t i = 1; i < stato.Catalogo.size(); ++i)
        if (stato.Catalogo[i].Tipo <= 0) rows.push_back(static_cast<int>(i));
    const int row = rows[pick % rows.size()];
    // A negative value count is taken as 0, leaving only the name column.
    const int boxes = std::max<int>(stato.Catalogo[static_cast<size_t>(row)].NumValori, 0);
    // Column 0 is the name and columns 1 to boxes the values, hence the inclusive bound.
    for (int c = 0; c <= boxes; ++c) {
        std::string text = griglie.LeggiCella(row, c, false);
        // The name changes only when typed[0] is not blank; value box c changes when bit c%8 is
        // set, so changes 0b10 replaces boxes 1 and 9.
        if (c == 0 ? rename && !trimBlanks(typed[0]).empty() : (changes >> (c % 8)) & 1)
            text = typed[static_cast<size_t>(c % 12)];
        griglie.ScriviCella(row, c, text, false);
        griglie.GrigliaParametri.setBold(row, c, true);
    }
    // The name is read back after the edits, so a renamed row is looked up by its new name.
    const std::string name = griglie.GrigliaParametri.text(row, 0);

    const bool saved = SalvaFile(stato, griglie, aperta.file, aperta.separatore, false, dialoghi);
    const std::string after = fuzz::readBytes(path);
    if (!saved) {
        check(after == before && dialoghi.messages.size() == 1,
              "a refused save leaves the file and says why once");
        return 0;
    }
    const fuzz::Text was = fuzz::readText(before);
    const auto written = fuzz::readWritten(after, was);
    check(written.has_value(), "the file keeps its mark");
    const fuzz::Text& is = *written;
    size_t edited = 0;
    // edited ends at the line count when no old line belongs to that name.
    while (edited < was.lines.size() && !isLineOf(was.lines[edited], name, aperta.separatore))
        ++edited;
    // A name the file did not hold is written as one new line, e.g. 10 lines before give 11 after.
    const size_t expectedCount = was.lines.size() + (edited == was.lines.size() ? 1 : 0);
    bool kept = is.lines.size() == expectedCount;
    for (size_t i = 0; kept && i < was.lines.size(); ++i)
        kept = i == edited || is.lines[i] == was.lines[i];
    check(kept, "every line but the edited parameter's comes back as it was", [&] {
        return "parameter " + fuzz::show({name}) + "before:\n" + fuzz::show(was.lines) +
               "after:\n" + fuzz::show(is.lines);
    });
    // The expected bytes are built from the old file's mark and line ending around the lines read.
    check(after == fuzz::expectedBytes(was, is.lines), "line endings and mark as the rule says");
    // The OLD copy sits beside the file, its name followed by OLD.
    check(fuzz::readBytes(path.string() + "OLD") == before, "the OLD copy is the file as it was");
    return 0;
}
