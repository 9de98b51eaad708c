#include "paramfile/ParamFile.h"

#include "paramfile/TipiFile.h"

#include <algorithm>

Result<ParamFile> ParamFile::read(const std::string& path, std::string separator) {
    auto content = files::readFile(path);
    if (!content) return content.status();
    return fromBytes(path, std::move(content->bytes), std::move(separator), content->fingerprint);
}

ParamFile ParamFile::fromBytes(std::string path, std::string bytes, std::string separator,
                               std::optional<files::Fingerprint> fingerprint) {
    ParamFile file;
    file.separator_ = separator.empty() ? separatorOfName(path) : std::move(separator);
    file.path_ = std::move(path);
    files::TextLines text = files::splitText(bytes);
    file.lines_ = std::move(text.lines);
    file.layout_ = std::move(text.layout);
    file.bytes_ = std::move(bytes);
    file.fingerprint_ = fingerprint;
    return file;
}

std::vector<size_t> ParamFile::linesOf(std::string_view name) const {
    std::vector<size_t> found;
    for (size_t j = 0; j < lines_.size(); ++j)
        if (isLineOf(lines_[j], name, separator_)) found.push_back(j);
    return found;
}

std::optional<size_t> ParamFile::firstLineOf(std::string_view name) const {
    for (size_t j = 0; j < lines_.size(); ++j)
        if (isLineOf(lines_[j], name, separator_)) return j;
    return std::nullopt;
}

std::optional<std::string> ParamFile::value(std::string_view name, int index) const {
    for (const std::string& line : lines_) {
        if (!startsWithNameExact(line, name)) continue;
        const auto fields = splitFields(line, "|");
        const size_t wanted = static_cast<size_t>(std::max(index, 0)) + 1;
        return index >= 0 && wanted < fields.size() ? PulisciValore(fields[wanted]) : std::string();
    }
    return std::nullopt;
}

Result<BlockExtent> ParamFile::block(std::string_view beginName, std::string_view endName) const {
    return findBlock(lines_, beginName, endName, separator_);
}

PosizioniRighe ParamFile::rowsByKey(const std::string& name) const {
    return TrovaRighe(lines_, name, separator_);
}

std::string ParamFile::render(const std::vector<std::string>& lines) const {
    return files::joinText(lines, layout_);
}

Status ParamFile::writeBackup(const std::string& backupPath) const {
    return files::writeCopy(backupPath, bytes_, path_);
}

Result<files::Fingerprint> ParamFile::replace(const std::vector<std::string>& lines) const {
    files::ReplaceOptions options;
    if (fingerprint_) options.expected = &*fingerprint_;
    files::Fingerprint now;
    options.written = &now;
    if (Status written = files::replaceFile(path_, render(lines), options); !written)
        return written;
    return now;
}
