// The geometry-rule records of ORBA-GEN.CNF on arbitrary bytes: read, write back, read again.
// A write changes only the first 80 bytes of the header and rule records; the rules read again
// are the rules written; a refused write leaves the file as it was.
#include "FuzzSupport.h"

#include "common/FileSystem.h"
#include "common/Text.h"
#include "rules/Regole.h"
#include "state/StatoApplicazione.h"

#include <fuzzer/FuzzedDataProvider.h>

namespace {

using fuzz::check;

constexpr size_t recordLength = 85;
constexpr size_t textLength = 80;

// The records before the rules: the same every run, so that the fuzzer spends its bytes on them.
const std::string& recordsBefore() {
    static const std::string bytes = [] {
        std::string b;
        for (size_t r = 1; r < RecordRegole; ++r)
            b += std::string(textLength, static_cast<char>('A' + r % 26)) + "\r\n#-#";
        return b;
    }();
    return bytes;
}

// The header's two fields and each rule's five, as the window shows them. Blanks ending a field
// are left out: a record's text is trimmed when read, so the last field written loses them.
std::vector<std::vector<std::string>> rules(const StatoApplicazione& stato) {
    std::vector<std::vector<std::string>> all;
    for (int i = 0; i <= stato.ParametroCorrente.Righe; ++i) {
        std::vector<std::string> fields;
        for (size_t f = 0; f < CampiRegola; ++f)
            fields.push_back(trimBlanksRight(stato.TabellaValori(f, static_cast<size_t>(i))));
        if (i == 0) fields.resize(2);
        all.push_back(fields);
    }
    return all;
}

class CurrentFolder {
public:
    explicit CurrentFolder(const std::string& folder) : before_(files::currentFolder()) {
        check(files::changeFolder(folder).ok, "the folder of the rules can be made current");
    }
    ~CurrentFolder() { files::changeFolder(before_); }
    CurrentFolder(const CurrentFolder&) = delete;
    CurrentFolder& operator=(const CurrentFolder&) = delete;

private:
    std::string before_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const bool whole = input.ConsumeProbability<float>() < 0.05f;
    const std::string tail = input.ConsumeRemainingBytesAsString();
    const std::string before = whole ? tail : recordsBefore() + tail;

    fuzz::clearFolder();
    const auto path = fuzz::folder() / "ORBA-GEN.CNF";
    fuzz::writeBytes(path, before);
    // The rules are read from the current folder, as the program reads them once start-up has
    // made the installation current; libFuzzer's own paths may be relative to the folder it began
    // in.
    const CurrentFolder inside(fuzz::folder().string());
    StatoApplicazione stato;
    stato.PercorsoBase = fuzz::folder().string() + "/";

    if (!LeggiRegole(stato, RecordRegole)) return 0; // a header the window cannot show
    const auto read = rules(stato);
    const Status written = ScriviRegole(stato, RecordRegole);
    const std::string after = fuzz::readBytes(path);
    if (!written) {
        check(after == before, "a refused write leaves the file as it was");
        return 0;
    }

    const size_t first = (RecordRegole - 1) * recordLength;
    const size_t last = first + static_cast<size_t>(read.size()) * recordLength;
    check(after.size() == std::max(before.size(), last), "the file grows to the last record only");
    size_t changed = 0;
    while (changed < after.size()) {
        const bool ruleText =
            changed >= first && changed < last && (changed - first) % recordLength < textLength;
        const char was = changed < before.size() ? before[changed] : ' ';
        if (!ruleText && after[changed] != was) break;
        ++changed;
    }
    check(changed == after.size(), "every byte but the rules' texts is kept", [&] {
        return "byte " + std::to_string(changed) + " of " + std::to_string(after.size());
    });

    StatoApplicazione again;
    check(LeggiRegole(again, RecordRegole).ok, "written rules can be read");
    check(rules(again) == read, "the rules read again are those written");
    return 0;
}
