/*
 * Reads a parameter file into its bytes, line spans and layout, keeping the fingerprint of the
 * file as read. Lines are copied out of the bytes on first request and cached, while views point
 * straight into the bytes. Lookups run the Formato rules with the file's separator. A save renders
 * lines with the original layout and replaces the file only while it still matches the
 * fingerprint, giving back the new one.
 */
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
    // The separator is taken from the path before the path is moved into the document.
    file.separator_ = separator.empty() ? separatorOfName(path) : std::move(separator);
    file.path_ = std::move(path);
    // Spans are offsets, not pointers, so they still hold after bytes is moved into bytes_.
    files::TextSpans text = files::splitSpans(bytes);
    file.spans_ = std::move(text.lines);
    file.layout_ = std::move(text.layout);
    file.bytes_ = std::move(bytes);
    file.fingerprint_ = fingerprint;
    return file;
}

const std::vector<std::string>& ParamFile::lines() const {
    // lines_ is mutable, so a const call fills the cache the first time and later calls reuse it.
    if (!lines_) {
        lines_.emplace();
        lines_->reserve(spans_.size());
        for (const files::LineSpan& l : spans_) lines_->emplace_back(bytes_, l.begin, l.length);
    }
    return *lines_;
}

std::vector<std::string_view> ParamFile::lineViews() const {
    std::vector<std::string_view> views;
    views.reserve(spans_.size());
    for (const files::LineSpan& l : spans_) views.emplace_back(bytes_.data() + l.begin, l.length);
    return views;
}

std::vector<size_t> ParamFile::linesOf(std::string_view name) const {
    std::vector<size_t> found;
    const auto& all = lines();
    for (size_t j = 0; j < all.size(); ++j)
        if (isLineOf(all[j], name, separator_)) found.push_back(j);
    return found;
}

std::optional<size_t> ParamFile::firstLineOf(std::string_view name) const {
    const auto& all = lines();
    for (size_t j = 0; j < all.size(); ++j)
        if (isLineOf(all[j], name, separator_)) return j;
    return std::nullopt;
}

std::optional<std::string> ParamFile::value(std::string_view name, int index) const {
    for (const std::string& line : lines()) {
        // Unlike linesOf, the name must match as written and need not end there, and the line is
        // always split at "|" whatever the file's separator.
        if (!startsWithNameExact(line, name)) continue;
        const auto fields = splitFields(line, "|");
        // Example: on "VEL|100|200" index 2 gives wanted 3 and "200"; index 0 gives the name's own
        // field; a negative index gives an empty string.
        const size_t wanted = static_cast<size_t>(std::max(index, 0)) + 1;
        // Only the first matching line is read, even when it has too few values.
        return index >= 0 && wanted < fields.size() ? PulisciValore(fields[wanted]) : std::string();
    }
    return std::nullopt;
}

Result<BlockExtent> ParamFile::block(std::string_view beginName, std::string_view endName) const {
    return findBlock(lines(), beginName, endName, separator_);
}

PosizioniRighe ParamFile::rowsByKey(const std::string& name) const {
    return TrovaRighe(lines(), name, separator_);
}

std::string ParamFile::render(const std::vector<std::string>& lines) const {
    return files::joinText(lines, layout_);
}
std::string ParamFile::render(const std::vector<std::string_view>& lines) const {
    return files::joinViews(lines, layout_);
}

Status ParamFile::writeBackup(const std::string& backupPath) const {
    return files::writeBackupCopy(backupPath, bytes_, path_);
}

Result<files::Fingerprint> ParamFile::replace(const std::vector<std::string>& lines) const {
    return replaceContent(render(lines));
}

Result<files::Fingerprint> ParamFile::replaceContent(const std::string& content) const {
    files::ReplaceOptions options;
    // Without a fingerprint no expected state is passed.
    if (fingerprint_) options.expected = &*fingerprint_;
    files::Fingerprint now;
    options.written = &now;
    // On failure the status from replaceFile goes back as it is and now is not returned.
    if (Status written = files::replaceFile(path_, content, options); !written) return written;
    return now;
}
