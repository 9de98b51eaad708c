#pragma once
// The file-system layer. Every path the program builds with "\" comes through here: "\" and "/"
// both separate, and each component is found without regard to case (an exact match first).
// Writes replace files atomically: a crash or a full disk never leaves a half-written file. A
// save through a symbolic link replaces the link's target, in the target's folder; the link stays.
// A replaced file keeps its permissions, and its owner and group where the process may set them
// (on Windows: its attributes and security). A file that another program holds open is refused.
// Every failure carries an ErrorCode and an Italian message naming the file and the reason.
// One implementation of the system's calls per system (FileSystemPosix.cpp, FileSystemWindows.cpp).
#include "common/Result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace files {

// A name or path, Windows-1252 text as the program holds it, as the system names it on disk
// (UTF-8 here, UTF-16 on Windows), without looking anything up.
std::filesystem::path pathOf(const std::string& text);
// A path on disk as Windows-1252 text; a name that has no Windows-1252 form is given in UTF-8.
std::string textOf(const std::filesystem::path& path);

// The path as given ("\" turned to "/"), with every existing component matched without regard
// to case. Components that do not exist are kept as written.
std::filesystem::path resolve(const std::string& path);
// The same as Windows-1252 text, the form every other function here takes; the path as given
// when a name on the way has no Windows-1252 form.
std::string resolvedText(const std::string& path);

bool exists(const std::string& path);   // file or folder
bool isFile(const std::string& path);   // regular file
bool isFolder(const std::string& path); // folder

// Names (without folder) of the plain files of a folder: no folders, no hidden files
// (names starting with "."; on Windows also the hidden and system attributes), sorted by name
// without regard to case.
std::vector<std::string> listFiles(const std::string& folder);

// Copies over an existing destination, atomically, and as a replaceFile would (links, read-only,
// owner). The copy gets the permission bits of the file it copies, plus write for its owner so
// that the next copy can replace it.
Status copyFile(const std::string& from, const std::string& to);
// Writes bytes, the content of the file `like` already read, as the file `to` (a backup copy),
// atomically, with the permission bits of `like`.
Status writeCopy(const std::string& to, const std::string& bytes, const std::string& like);
// writeCopy for the backup a save keeps just before it replaces `like` in the same folder: the
// copy is not flushed on its own, the replace's flush of the folder records it with the save.
Status writeBackupCopy(const std::string& to, const std::string& bytes, const std::string& like);
// Copies a file as a new file, straight and unflushed: one of a set of copies that flushAll makes
// durable at once (the working copies). Both paths are taken as they stand on the disk (as
// resolve and listFiles give them): no name is looked up; fromName and toName are the same files
// as the program names them, for messages. A destination that exists already is replaced as
// copyFile does; a copy that fails is removed. The copy gets copyFile's permissions.
Status copyUnflushed(const std::filesystem::path& from, const std::filesystem::path& to,
                     const std::string& fromName, const std::string& toName);
// Writes everything written so far on the folder's file system to the disk, in one go.
Status flushAll(const std::string& folder);
// Deletes the plain files of a folder whose names match a pattern of "*" and "?", any case.
Status deleteFiles(const std::string& folder, const std::string& pattern);
Status deleteFile(const std::string& path);

// Read-only means the owner has no write permission (on Windows: the read-only attribute, which
// clearReadOnly takes away, leaving the archive attribute).
bool isReadOnly(const std::string& path);
Status clearReadOnly(const std::string& path);
Status setReadOnly(const std::string& path);

// Creates one folder; fails when it exists already.
Status createFolder(const std::string& path);
// Removes a folder and everything in it.
Status removeFolder(const std::string& path);
// Gives a folder a new name (on POSIX an empty folder of that name is replaced).
Status renameFolder(const std::string& from, const std::string& to);

// The current folder as Windows-1252 text.
std::string currentFolder();

// Names on disk are UTF-8 (UTF-16 on Windows); the program's texts, paths included, are
// Windows-1252. The files of a folder whose names have no Windows-1252 form (left out of
// listFiles), in UTF-8.
std::vector<std::string> unrepresentableFiles(const std::string& folder);

// A path that starts at a root ("/", "\") or a drive ("C:\").
bool isAbsolute(const std::string& path);
// The name under the folder (folder ends with its separator), or the name as it is when it is
// an absolute path (what the "..." buttons of file parameters store).
std::string inFolder(const std::string& folder, const std::string& name);
Status changeFolder(const std::string& path);

// Errors: Missing, NotAFile, Unreadable.
Result<std::string> readAll(const std::string& path);

// What a file was when it was read: a replace can check that nobody changed it since.
struct Fingerprint {
    std::uintmax_t size = 0;
    std::int64_t modified = 0; // modification time, nanoseconds
    std::uint64_t hash = 0;    // of the content
    friend bool operator==(const Fingerprint&, const Fingerprint&) = default;
};
struct FileContent {
    std::string bytes;
    Fingerprint fingerprint;
};
// The bytes of a file and its fingerprint. Errors: Missing, NotAFile, Unreadable.
Result<FileContent> readFile(const std::string& path);
Result<Fingerprint> fingerprint(const std::string& path);
std::uint64_t contentHash(const std::string& bytes);

// How a text file's lines end and whether it begins with a UTF-8 byte-order mark: what a writer
// needs to give the file back as it was.
struct TextLayout {
    std::string bom;          // the mark as it stood, or empty
    std::string eol = "\r\n"; // "\n" when every line of the file ends with LF alone
    friend bool operator==(const TextLayout&, const TextLayout&) = default;
};
struct TextLines {
    std::vector<std::string> lines;
    TextLayout layout;
};
// CR LF, CR and LF alone each end a line; a last line without end is a line. A leading UTF-8
// byte-order mark is not part of the first line.
TextLines splitText(const std::string& content);
// splitText as places in the content, for a reader that keeps the content and copies no line.
struct LineSpan {
    size_t begin = 0;
    size_t length = 0;
};
struct TextSpans {
    std::vector<LineSpan> lines;
    TextLayout layout;
};
TextSpans splitSpans(std::string_view content);
// Every line followed by the layout's line end, after its byte-order mark.
std::string joinText(const std::vector<std::string>& lines, const TextLayout& layout);
// joinText of lines that are views, into the content they were read from or elsewhere.
std::string joinViews(const std::vector<std::string_view>& lines, const TextLayout& layout);
// The lines of splitText, without the layout.
std::vector<std::string> splitLines(const std::string& content);
Result<std::vector<std::string>> readLines(const std::string& path);
// Every line followed by CR LF, replacing the file atomically.
Status writeLines(const std::string& path, const std::vector<std::string>& lines);

struct ReplaceOptions {
    // When set, the file must still be this one just before it is replaced: otherwise nothing
    // is written and the error is ChangedOnDisk.
    const Fingerprint* expected = nullptr;
    // When set, receives the fingerprint of the file as written: the reference for the next save.
    Fingerprint* written = nullptr;
};
// Replaces (or creates) the file with these bytes atomically, keeping its permissions. A
// read-only file is not replaced: ReadOnly when this user may make it writable (clearReadOnly),
// NotWritable when not; a file this user cannot write is NotWritable even when its folder is
// writable. Any other failure (WriteFailed, Missing for a missing folder) leaves the file as it
// was.
Status replaceFile(const std::string& path, const std::string& content,
                   const ReplaceOptions& options = {});

// Fixed-length records: record n, counted from 1, starts at (n - 1) * recordLength.
// Reads the first fieldLength bytes of the record (blanks where the file ends early).
Result<std::string> readRecord(const std::string& path, int number, int recordLength,
                               int fieldLength);
// Writes the text over the start of the record and leaves the rest of it alone; a record
// beyond the end of the file extends it (with blanks). The file is replaced as replaceFile does,
// streamed: it is never held whole in memory.
Status writeRecord(const std::string& path, int number, int recordLength, const std::string& text);
struct Record {
    int number = 0; // counted from 1
    std::string text;
};
// writeRecord for several records at once, in one replace; a later record wins where two overlap.
Status writeRecords(const std::string& path, int recordLength, const std::vector<Record>& records);

// Every temporary file the layer makes is named ".<file>.vantor-tmp-XXXXXX" (six letters or
// digits), in the folder of the file it replaces. A replace first removes the temporaries that an
// interrupted earlier save of the same file left behind.
bool isTemporary(const std::string& name);
// Removes every temporary of a folder; other files, hidden ones included, stay.
Status removeTemporaries(const std::string& folder);

// Failure injection for tests of the writers' error paths.
namespace testing {
// Atomic writes and copies fail once this many bytes are written (negative: off).
void failWritesAfter(long long bytes);
// Making the temporary file, or the file of a copy written straight, fails (as on a full disk).
void failTemporaries(bool fail);
// Renames over the original fail.
void failRenames(bool fail);
// Flushing the written temporary to the disk fails; so does flushAll.
void failFlushes(bool fail);
// Flushing the folder after the rename fails (the replace is then undone).
void failFolderFlushes(bool fail);
// A replace stops just before its rename and leaves its temporary behind, as a crash would.
void interruptBeforeRename(bool interrupt);
// Runs once the temporary is written, just before the last check and the rename.
void beforeRename(std::function<void()> action);
// The failures above hit only the replace (or straight copy) of this number, counted from 1,
// among those begun from now on, e.g. 2 for the file itself after its backup copy; 0 (the default):
// every one.
void failOnlyReplace(int number);
void reset();
} // namespace testing

} // namespace files
