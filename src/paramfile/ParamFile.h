#pragma once
// A parameter file as a document: its lines, and what it takes to write them back exactly (the
// line ending, a leading byte-order mark, the bytes as read for the backup copy, and what the
// file was when read, so that a save never overwrites someone else's change). It is read with a
// typed error and saved with an atomic replace; it never speaks to the user.
#include "common/FileSystem.h"
#include "common/Result.h"
#include "paramfile/Formato.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ParamFile {
public:
    // The separator is the one of the file's kind, by its name, unless given.
    // Errors: Missing, NotAFile, Unreadable.
    static Result<ParamFile> read(const std::string& path, std::string separator = {});
    // A document over bytes already at hand; with a fingerprint, replace checks the file on disk
    // against it.
    static ParamFile fromBytes(std::string path, std::string bytes, std::string separator = {},
                               std::optional<files::Fingerprint> fingerprint = {});

    const std::string& path() const { return path_; }
    const std::string& separator() const { return separator_; }
    // The lines, made from the bytes the first time they are asked for.
    const std::vector<std::string>& lines() const;
    // The lines as views into bytes(), made without copying a line: for a save that changes a
    // few lines of a large file. Valid while the document lives.
    std::vector<std::string_view> lineViews() const;
    const files::TextLayout& layout() const { return layout_; }
    // What the file was when read; none for a document made from bytes at hand.
    const std::optional<files::Fingerprint>& fingerprint() const { return fingerprint_; }
    const std::string& bytes() const { return bytes_; }

    // Line rules.
    // The lines that belong to a name: they begin with it in any case and it ends there.
    std::vector<size_t> linesOf(std::string_view name) const;
    std::optional<size_t> firstLineOf(std::string_view name) const;
    // Value `index` (1 = first) of the first line that begins with the name as written; empty
    // when that line has fewer values, nullopt when no line begins with the name.
    std::optional<std::string> value(std::string_view name, int index) const;
    // The block from the first line of beginName to the first line after it that begins with
    // endName (findBlock).
    Result<BlockExtent> block(std::string_view beginName, std::string_view endName) const;
    // The rows of a parameter as the guided editors read them (TrovaRighe).
    PosizioniRighe rowsByKey(const std::string& name) const;

    // The file's bytes for these lines: the mark first, every line followed by the file's ending.
    std::string render(const std::vector<std::string>& lines) const;
    std::string render(const std::vector<std::string_view>& lines) const;
    // Writes the file as it was read to backupPath (an OLD or timed copy beside it), with its
    // permissions, just before a replace: the replace's flush of the folder records both.
    Status writeBackup(const std::string& backupPath) const;
    // Replaces the file by these lines, atomically, when it is still the file that was read.
    // Gives what the file is now. Errors: ReadOnly, NotWritable, ChangedOnDisk, WriteFailed.
    Result<files::Fingerprint> replace(const std::vector<std::string>& lines) const;
    // replace with the file's new bytes already rendered.
    Result<files::Fingerprint> replaceContent(const std::string& content) const;

private:
    std::string path_;
    std::string separator_;
    std::string bytes_;
    std::vector<files::LineSpan> spans_;
    mutable std::optional<std::vector<std::string>> lines_;
    files::TextLayout layout_;
    std::optional<files::Fingerprint> fingerprint_;
};
