// The file-system layer's logic, the same on every system: names and their look-up, listing,
// reading and hashing, lines, records, and the order of the steps of an atomic replace. The
// system's calls sit in FileSystemPosix.cpp or FileSystemWindows.cpp, behind FileSystemNative.h.
#include "common/FileSystem.h"

#include "common/Cp1252.h"
#include "common/FileSystemNative.h"
#include "common/Percorsi.h"
#include "common/Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#include <optional>
#include <random>
#include <string_view>

namespace stdfs = std::filesystem;

namespace files {

namespace detail {

// Shared by the testing setters below, which write it, and by failuresOfNextReplace, which reads
// it; reset() puts every field back to its default.
Hooks hooks;

namespace {
// The injected failures, or none when they are meant for another replace.
const Hooks noFailures{};
} // namespace

// Each call counts one more replace begun. With onlyReplace at 0 every replace gets the injected
// failures. Otherwise only the replace whose count equals onlyReplace gets them. For example,
// after failOnlyReplace(2) the first call returns noFailures and the second returns hooks.
const Hooks& failuresOfNextReplace() {
    ++hooks.replacesBegun;
    return hooks.onlyReplace == 0 || hooks.onlyReplace == hooks.replacesBegun ? hooks : noFailures;
}

// The opening words of read and write failures; failure() appends the path and the reason to them.
const std::string readWhat = "Impossibile leggere il file";
const std::string writeWhat = "Impossibile scrivere il file";

// The system's own texts are English; the user reads Italian.
std::string errnoReason(int err) {
    // Codes not listed fall to the default, which keeps the number so the message still tells them
    // apart. EDQUOT is only handled where the platform defines it.
    switch (err) {
    case ENOENT:
        return "il file o la cartella non esiste";
    case ENOTDIR:
        return "una parte del percorso non \xe8 una cartella";
    case EACCES:
        return "permesso negato";
    case EPERM:
        return "operazione non permessa";
    case EROFS:
        return "il disco \xe8 di sola lettura";
    case ENOSPC:
        return "spazio su disco esaurito";
#ifdef EDQUOT
    case EDQUOT:
        return "quota del disco superata";
#endif
    case EIO:
        return "errore di lettura o scrittura sul disco";
    case EISDIR:
        return "\xe8 una cartella";
    case ELOOP:
        return "troppi collegamenti simbolici";
    case ENAMETOOLONG:
        return "nome troppo lungo";
    case EBUSY:
    case ETXTBSY:
        return "il file \xe8 in uso";
    case EEXIST:
        return "esiste gi\xe0";
    case ENOTEMPTY:
        return "la cartella non \xe8 vuota";
    case EXDEV:
        return "i due nomi sono su dischi diversi";
    case EMFILE:
    case ENFILE:
        return "troppi file aperti";
    case ENOMEM:
        return "memoria insufficiente";
    case EFBIG:
        return "file troppo grande";
    case EINVAL:
        return "operazione non valida";
    case EAGAIN:
        return "risorsa momentaneamente non disponibile";
    default:
        return "errore di sistema " + std::to_string(err);
    }
}
// Only a missing path or a folder in place of a file get their own codes; every other read error
// counts as Unreadable.
ErrorCode errnoReadCode(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ErrorCode::Missing;
    case EISDIR:
        return ErrorCode::NotAFile;
    default:
        return ErrorCode::Unreadable;
    }
}

// Permission and read-only errors become NotWritable, and bad names become Invalid, so callers can
// tell them from a plain WriteFailed.
ErrorCode errnoWriteCode(int err) {
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return ErrorCode::Missing;
    case EISDIR:
        return ErrorCode::NotAFile;
    case EACCES:
    case EPERM:
    case EROFS:
        return ErrorCode::NotWritable;
    case ELOOP:
    case ENAMETOOLONG:
        return ErrorCode::Invalid;
    default:
        return ErrorCode::WriteFailed;
    }
}

// std::filesystem reports in the C library's codes or in the system's own, as the call it made.
std::string describe(const std::error_code& ec) {
    // A generic-category code is an errno value and goes through the tables above; any other
    // category goes to the native tables.
    return ec.category() == std::generic_category() ? errnoReason(ec.value())
                                                    : nativeReason(ec.value());
}
ErrorCode readCode(const std::error_code& ec) {
    return ec.category() == std::generic_category() ? errnoReadCode(ec.value())
                                                    : nativeReadCode(ec.value());
}
ErrorCode writeCode(const std::error_code& ec) {
    return ec.category() == std::generic_category() ? errnoWriteCode(ec.value())
                                                    : nativeWriteCode(ec.value());
}

// The message reads as "what path: why", with the path as displayPath shows it, or as "what path"
// when why is empty.
Status failure(ErrorCode code, const std::string& what, const std::string& path,
               const std::string& why) {
    return Status::failure(code, what + " " + displayPath(path) + (why.empty() ? "" : ": " + why));
}

// The name's bytes in UTF-8 (on POSIX, the bytes as they stand on disk).
std::optional<std::string> utf8Of(const stdfs::path& name) {
    // u8string can throw on a name it cannot convert; the catch turns that into nothing.
    try {
        const std::u8string u8 = name.u8string();
        return std::string(u8.begin(), u8.end());
    } catch (...) {
        return std::nullopt; // a UTF-16 name that is not well formed
    }
}

// A name systemNameToText converts is returned as text. A name that fails to convert but is valid
// UTF-8 holds characters the files cannot hold, so it gives nothing. Any other byte string is
// returned unchanged.
std::optional<std::string> entryText(const stdfs::path& name) {
    const auto raw = utf8Of(name);
    if (!raw) return std::nullopt;
    if (auto text = systemNameToText(*raw)) return text;
    if (isUtf8(*raw)) return std::nullopt;
    return *raw;
}

// A name with no text of its own is still shown through systemNameForMessage, and as "?" when even
// its UTF-8 form fails.
std::string forMessage(const stdfs::path& path) {
    if (auto text = entryText(path)) return *text;
    return systemNameForMessage(utf8Of(path).value_or("?"));
}

// A temporary is "." plus the file's name plus tempMark, followed by tempRandom letters or digits.
std::string temporaryPrefix(const std::string& name) {
    return "." + name + std::string(tempMark);
}

// Only the exact length of prefix plus tempRandom counts. The tail must hold ASCII letters and
// digits only, the same set temporaryName draws from.
bool isTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + tempRandom || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(entry.end() - tempRandom, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// The generator is seeded once per process and is shared by every call. Each of the tempRandom
// characters is one of the 62 in letters.
std::string temporaryName(const std::string& prefix) {
    static constexpr char letters[] =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    static std::mt19937 random(std::random_device{}());
    std::string name = prefix;
    for (size_t i = 0; i < tempRandom; ++i) name += letters[random() % (sizeof letters - 1)];
    return name;
}

// Entries are skipped when they are unnamed, rejected by test, not regular files, or symbolic
// links; is_regular_file follows links, so the separate is_symlink check is what leaves a link to
// a file alone. Removal goes on after a failure, but only the first failure is reported. An error
// while iterating ends the loop without a failure.
Status removeTemporariesIf(const stdfs::path& folder,
                           const std::function<bool(const std::string&)>& test) {
    Status result;
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec)
        return failure(writeCode(ec), "Impossibile aprire la cartella", forMessage(folder),
                       describe(ec));
    for (const stdfs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const auto name = entryText(it->path().filename());
        std::error_code ec2;
        if (!name || !test(*name) || !it->is_regular_file(ec2) || it->is_symlink(ec2)) continue;
        if (!stdfs::remove(it->path(), ec2) && ec2 && result.ok)
            result = failure(writeCode(ec2), "Impossibile eliminare il file",
                             forMessage(it->path()), describe(ec2));
    }
    return result;
}

// Once a full buffer has been folded into the lanes, the lanes are merged; otherwise the hash
// starts from p5. The total length is then added and the buffered tail is consumed in 8-byte,
// 4-byte and single-byte steps. For example, 13 buffered bytes take one 8-byte step, one 4-byte
// step and one byte step. The closing shifts and multiplies mix the high bits into the low ones.
std::uint64_t Hasher::digest() const {
    std::uint64_t h = total_ >= sizeof buffer_ ? merged() : p5;
    h += total_;
    size_t i = 0;
    for (; i + 8 <= buffered_; i += 8) {
        h ^= round(0, word64(buffer_ + i));
        h = rotl(h, 27) * p1 + p4;
    }
    if (i + 4 <= buffered_) {
        std::uint32_t w;
        std::memcpy(&w, buffer_ + i, 4);
        h ^= w * p1;
        h = rotl(h, 23) * p2 + p3;
        i += 4;
    }
    for (; i < buffered_; ++i) {
        h ^= static_cast<unsigned char>(buffer_[i]) * p5;
        h = rotl(h, 11) * p1;
    }
    h ^= h >> 33;
    h *= p2;
    h ^= h >> 29;
    h *= p3;
    return h ^ (h >> 32);
}

// The four lanes are rotated by different amounts and summed. Each lane is then folded in again,
// so that their order matters to the result.
std::uint64_t Hasher::merged() const {
    std::uint64_t h =
        rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
    for (const std::uint64_t lane : lanes_) h = (h ^ round(0, lane)) * p1 + p4;
    return h;
}

namespace {
// The hash of an open file's content, read in pieces.
bool hashOf(Reader& file, std::uintmax_t& size, std::uint64_t& hash) {
    // Pieces are read at increasing offsets until a read returns fewer bytes than asked. A file
    // whose size is an exact multiple of chunkSize ends on a read of 0 bytes. size is what was
    // actually read, not what the file claimed. A failed read returns false.
    Hasher hasher;
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    size = 0;
    for (;;) {
        const auto n = file.readAt(chunk.get(), chunkSize, size);
        if (!n) return false;
        hasher.update(chunk.get(), *n);
        size += *n;
        if (*n < chunkSize) break;
    }
    hash = hasher.digest();
    return true;
}
} // namespace

// A file that cannot be opened counts as changed. Size and time are compared first because they
// cost nothing; only when both match is the whole content read and hashed.
bool unchanged(const stdfs::path& file, const Fingerprint& expected) {
    Reader reader;
    if (!reader.open(file, {})) return false;
    if (reader.size() != expected.size || reader.modified() != expected.modified) return false;
    // Size and time can stay the same through a change (a coarse clock, a restored time).
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    return hashOf(reader, size, hash) && size == expected.size && hash == expected.hash;
}

} // namespace detail

using namespace detail;

namespace {

// Turns every backslash into "/", so the program's Windows-style paths split the same way on every
// system.
std::string normalise(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The path and a name in it, with "/" between them whatever the system's own separator: the
// program's paths are the same text everywhere.
stdfs::path joined(const stdfs::path& folder, const stdfs::path& name) {
    // An empty folder yields the name alone, a relative path. For example, "/data" and "A.TXT"
    // give "/data/A.TXT", while "/" and "A.TXT" give "/A.TXT" with no doubled separator.
    if (folder.empty()) return name;
    stdfs::path path = folder;
    const auto last = folder.native().back();
    if (last != '/' && last != stdfs::path::preferred_separator) path += "/";
    path += name;
    return path;
}

// The entry of folder whose name equals name (Windows-1252 text): exactly if there is one, else
// without regard to case.
std::optional<stdfs::path> findEntry(const stdfs::path& folder, const std::string& name) {
    // Whatever spelledOnDisk returns for the joined path is used as it is. When namesIgnoreCase()
    // holds, that look-up is the only one made. Otherwise the folder is scanned (an empty folder
    // as "."). Among names equal without regard to case, the one with the smallest bytes wins, so
    // the choice does not depend on the order the folder is listed in: with "Laser.txt" and
    // "LASER.TXT" both present, "LASER.TXT" is found.
    std::error_code ec;
    if (auto exact = spelledOnDisk(joined(folder, pathOf(name)))) return exact;
    if (namesIgnoreCase()) return std::nullopt;
    std::optional<stdfs::path> found;
    std::string foundText;
    for (stdfs::directory_iterator it(folder.empty() ? stdfs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const stdfs::path entry = it->path().filename();
        const auto text = entryText(entry);
        if (!text || !equalsNoCase(*text, name)) continue;
        if (!found || *text < foundText) {
            found = joined(folder, entry);
            foundText = *text;
        }
    }
    return found;
}

// "*" tries every suffix of name, the empty one included; "?" takes any one character; other
// characters compare through upperChar. An empty pattern matches only an empty name. For example,
// "*.TXT" against "a.txt" fails at "a.txt" and succeeds at ".txt".
bool wildcardMatch(std::string_view name, std::string_view pattern) {
    if (pattern.empty()) return name.empty();
    if (pattern[0] == '*') {
        for (size_t i = 0; i <= name.size(); ++i)
            if (wildcardMatch(name.substr(i), pattern.substr(1))) return true;
        return false;
    }
    if (name.empty()) return false;
    if (pattern[0] != '?' && upperChar(pattern[0]) != upperChar(name[0])) return false;
    return wildcardMatch(name.substr(1), pattern.substr(1));
}

Status readFailure(const std::string& path, ErrorCode code, const std::string& why) {
    return failure(code, readWhat, path, why);
}

// A path the program built, found without regard to case.
Status openForReading(const std::string& path, Reader& reader) {
    // An empty path fails as Missing before any look-up. The unresolved path goes to open so that
    // messages show it as the program wrote it.
    if (path.empty()) return readFailure(path, ErrorCode::Missing, "il file non esiste");
    return reader.open(resolve(path), path);
}

// The whole content of an open file, read to its end whatever its size said: straight into the
// result, one byte more than the size asked for, so that the end shows in the same call.
Status readRest(Reader& reader, std::string& content) {
    // For example, a reported size of 100 makes a 101-byte buffer: reading 100 bytes is short, and
    // the loop ends after one call. If the file grew and fills the buffer, the buffer grows by the
    // larger of chunkSize and half of what is already read, and reading goes on. The final resize
    // drops the slack.
    content.resize(static_cast<size_t>(reader.size()) + 1);
    size_t done = 0;
    for (;;) {
        if (done == content.size()) content.resize(done + std::max(chunkSize, done / 2));
        const auto n = reader.readAt(content.data() + done, content.size() - done, done);
        if (!n) return n.status();
        done += *n;
        if (done < content.size()) break;
    }
    content.resize(done);
    return Status::success();
}

// Streams the source into the replacement in chunks.
Status copyInto(Replacement& into, Reader& from) {
    // Each read starts where the previous one ended. The first short read, including one of 0
    // bytes, is written and then ends the copy. A read or write failure is returned as it is.
    std::string chunk(chunkSize, '\0');
    for (std::uintmax_t offset = 0;;) {
        const auto n = from.readAt(chunk.data(), chunk.size(), offset);
        if (!n) return n.status();
        if (Status written = into.write(chunk.data(), *n); !written) return written;
        if (*n < chunk.size()) return Status::success();
        offset += *n;
    }
}

} // namespace

// The text becomes the system's name bytes through textToSystemName, then a path built from those
// bytes taken as UTF-8.
stdfs::path pathOf(const std::string& text) {
    const std::string utf8 = textToSystemName(text);
    return stdfs::path(std::u8string(utf8.begin(), utf8.end()));
}

// When a name has no text, its raw UTF-8 is used, and when even that fails, an empty string.
std::string textOf(const stdfs::path& path) {
    std::string text = entryText(path).value_or(utf8Of(path).value_or(std::string()));
    // The program writes its paths with "/" on every system (Windows takes it as its own).
    if constexpr (stdfs::path::preferred_separator != '/')
        std::replace(text.begin(), text.end(), static_cast<char>(stdfs::path::preferred_separator),
                     '/');
    return text;
}

stdfs::path resolve(const std::string& path) {
    // Parts are taken between "/" after the root. Empty parts, as in "a//b", are skipped. "." and
    // ".." are joined without a look-up. Once a part is not found, lookup turns false and the rest
    // is joined as written, since nothing below a missing folder can be found. For example,
    // "/data//laser.txt" with "/data/LASER.TXT" on disk gives "/data/LASER.TXT". A relative path
    // has an empty root and is looked up from the current folder.
    const std::string p = normalise(path);
    if (p.empty()) return {};
    // The root as the system has it: "/" here, "C:/" or "//server/" on Windows.
    stdfs::path result = pathOf(p).root_path();
    const std::string root = textOf(result);
    bool lookup = true;
    size_t start = root.size();
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == ".." || !lookup) {
            result = joined(result, pathOf(part));
            continue;
        }
        // Windows ignores blanks and points at the end of a name, and the files rely on it
        // ("LASER.TXT 'comment" names LASER.TXT).
        const auto last = part.find_last_not_of(" .");
        // A part made only of blanks and points keeps its full spelling. Otherwise, for example,
        // "LASER.TXT  " gives the bare name "LASER.TXT", which is tried only after the part as
        // written is not found.
        const std::string bare = last == std::string::npos ? part : part.substr(0, last + 1);
        auto found = findEntry(result, part);
        if (!found && bare != part) found = findEntry(result, bare);
        if (found) {
            result = *found;
        } else {
            result = joined(result, pathOf(part));
            lookup = false;
        }
    }
    return result;
}

// A resolved path that the files cannot hold as text gives back the caller's own path.
std::string resolvedText(const std::string& path) {
    const stdfs::path resolved = resolve(path);
    return entryText(resolved) ? textOf(resolved) : path;
}

// An empty path, or any error while checking, counts as absent; isFile and isFolder below follow
// the same rule.
bool exists(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::exists(resolve(path), ec);
}

bool isFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_regular_file(resolve(path), ec);
}

bool isFolder(const std::string& path) {
    std::error_code ec;
    return !path.empty() && stdfs::is_directory(resolve(path), ec);
}

// Only visible regular files with a non-empty, representable name are listed; a link to a regular
// file counts. The pairs sort by upper-case key first, and names with the same key by their own
// bytes. A missing folder, or an error while iterating, gives whatever was gathered so far.
std::vector<std::string> listFiles(const std::string& folder) {
    // Each name with its upper-case key, made once: folders of thousands of machines are sorted.
    std::vector<std::pair<std::string, std::string>> keyed;
    std::error_code ec;
    for (stdfs::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        // A name the files cannot hold is left out (unrepresentableFiles lists it).
        auto name = entryText(it->path().filename());
        std::error_code ec2;
        if (!name || name->empty() || isHidden(*it, *name) || !it->is_regular_file(ec2)) continue;
        std::string key = upper(*name);
        keyed.emplace_back(std::move(key), std::move(*name));
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& k : keyed) names.push_back(std::move(k.second));
    return names;
}

// Each name here is shown through textOf's fallback and is sorted by its bytes rather than by an
// upper-case key.
std::vector<std::string> unrepresentableFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (stdfs::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const stdfs::path name = it->path().filename();
        if (entryText(name)) continue;
        const std::string shown = textOf(name);
        std::error_code ec2;
        if (shown.empty() || isHidden(*it, shown) || !it->is_regular_file(ec2)) continue;
        names.push_back(shown);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The source is opened first, so a missing source fails before the replacement begins. The order
// begin, copy, commit is the one Replacement takes.
Status copyFile(const std::string& from, const std::string& to) {
    Reader source;
    if (Status opened = openForReading(from, source); !opened) return opened;
    Replacement copy(to);
    copy.likeCopyOf(source);
    if (Status begun = copy.begin(); !begun) return begun;
    if (Status copied = copyInto(copy, source); !copied) return copied;
    return copy.commit();
}

namespace {
// likeCopyOf is given its source, and withoutFlush is chosen, before begin; backups skip the flush
// and ordinary copies do not.
Status writeCopyOf(const std::string& to, const std::string& bytes, const std::string& like,
                   bool flush) {
    Replacement copy(to);
    if (Status source = copy.likeCopyOf(like); !source) return source;
    if (!flush) copy.withoutFlush();
    if (Status begun = copy.begin(); !begun) return begun;
    if (Status written = copy.write(bytes.data(), bytes.size()); !written) return written;
    return copy.commit();
}
} // namespace

Status writeCopy(const std::string& to, const std::string& bytes, const std::string& like) {
    return writeCopyOf(to, bytes, like, true);
}

Status writeBackupCopy(const std::string& to, const std::string& bytes, const std::string& like) {
    return writeCopyOf(to, bytes, like, false);
}

// remove reports false without an error when nothing is there, so deleting a missing file
// succeeds.
Status deleteFile(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (!stdfs::remove(p, ec) && ec)
        return failure(writeCode(ec), "Impossibile eliminare il file", path, describe(ec));
    return Status::success();
}

// The pattern is tried only against the names listFiles gives: visible, representable regular
// files. Deletion goes on past a failure, and the first failure is the one returned.
Status deleteFiles(const std::string& folder, const std::string& pattern) {
    Status result;
    for (const std::string& name : listFiles(folder)) {
        if (!wildcardMatch(name, pattern)) continue;
        std::error_code ec;
        const stdfs::path p = resolve(folder) / pathOf(name);
        if (!stdfs::remove(p, ec) && ec && result.ok)
            result = failure(writeCode(ec), "Impossibile eliminare il file", forMessage(p),
                             describe(ec));
    }
    return result;
}

// symlink_status makes any existing entry count, a dangling link included, and reports it as
// Invalid with the "already exists" reason. create_directory returning false without an error also
// means the entry exists, and gets the same report.
Status createFolder(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (stdfs::exists(stdfs::symlink_status(p, ec)))
        return failure(ErrorCode::Invalid, "Impossibile creare la cartella", path,
                       errnoReason(EEXIST));
    if (!stdfs::create_directory(p, ec))
        return failure(ec ? writeCode(ec) : ErrorCode::Invalid, "Impossibile creare la cartella",
                       path, ec ? describe(ec) : errnoReason(EEXIST));
    return Status::success();
}

// remove_all on a missing folder reports no error, so that case succeeds.
Status removeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::remove_all(resolve(path), ec);
    if (ec) return failure(writeCode(ec), "Impossibile eliminare la cartella", path, describe(ec));
    return Status::success();
}

// Both names are resolved on their own; the message names the source folder.
Status renameFolder(const std::string& from, const std::string& to) {
    std::error_code ec;
    stdfs::rename(resolve(from), resolve(to), ec);
    if (ec)
        return failure(writeCode(ec), "Impossibile rinominare la cartella", from,
                       describe(ec));
    return Status::success();
}

// On failure current_path gives an empty path, so the result is an empty string.
std::string currentFolder() {
    std::error_code ec;
    return textOf(stdfs::current_path(ec));
}

// The test is on text only: a leading "/" or "\", or a drive letter followed by ":" and a
// separator. "C:/M" is absolute; "C:M" is not.
bool isAbsolute(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
}

// The folder is joined by plain concatenation, so it must end with its separator: "C:/M/" and
// "A.TXT" give "C:/M/A.TXT", while "C:/M" would give "C:/MA.TXT".
std::string inFolder(const std::string& folder, const std::string& name) {
    return isAbsolute(name) ? name : folder + name;
}

// A regular file in the way is caught before the change is tried, and a not-a-directory error from
// the change is reported the same way, as NotAFile.
Status changeFolder(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    std::error_code ec2;
    // A file in the way is named as such, whatever code the system gives for it.
    if (stdfs::is_regular_file(p, ec2))
        return failure(ErrorCode::NotAFile, "Impossibile aprire la cartella", path,
                       errnoReason(ENOTDIR));
    stdfs::current_path(p, ec);
    if (ec)
        return failure(ec == std::errc::not_a_directory ? ErrorCode::NotAFile : readCode(ec),
                       "Impossibile aprire la cartella", path, describe(ec));
    return Status::success();
}

// The whole file is read as it is at this moment, whatever size it first reported.
Result<std::string> readAll(const std::string& path) {
    Reader reader;
    if (Status opened = openForReading(path, reader); !opened) return opened;
    std::string content;
    if (Status read = readRest(reader, content); !read) return read;
    return content;
}

// A one-shot hash of the given bytes; it equals what readFile stores for a file with that content.
std::uint64_t contentHash(const std::string& bytes) {
    Hasher hasher;
    hasher.update(bytes.data(), bytes.size());
    return hasher.digest();
}

// The hash is taken over the bytes actually read, so unchanged() can later compare content even if
// the size shifted during the read.
Result<FileContent> readFile(const std::string& path) {
    Reader reader;
    if (Status opened = openForReading(path, reader); !opened) return opened;
    // Size and time from before the read: a change while reading then shows as a change.
    FileContent content;
    content.fingerprint.size = reader.size();
    content.fingerprint.modified = reader.modified();
    if (Status read = readRest(reader, content.bytes); !read) return read;
    content.fingerprint.hash = contentHash(content.bytes);
    return content;
}

// The fingerprint reads and hashes the whole file; there is no cheaper path through size and time
// alone.
Result<Fingerprint> fingerprint(const std::string& path) {
    auto content = readFile(path);
    if (!content) return content.status();
    return content->fingerprint;
}

namespace {
// The first CR or LF from p on, or end. Eight bytes at a time: large files are split at every
// opening and every save.
const char* lineEnd(const char* p, const char* end) {
    // Only on little-endian systems is the lowest set bit of found the first byte in memory;
    // elsewhere the byte loop alone is used. Each word is XORed with LF and with CR repeated, so a
    // matching byte becomes zero, and the subtract-and-mask trick flags zero bytes. Any wrongly
    // flagged bytes lie above a true one, so the lowest flag is exact. For example, an LF at byte
    // 2 flags bit 23, and 23 / 8 = 2.
    if constexpr (std::endian::native == std::endian::little) {
        constexpr std::uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
        for (; end - p >= 8; p += 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            const std::uint64_t lf = word ^ (ones * '\n'), cr = word ^ (ones * '\r');
            // The lowest byte flagged is the first byte equal to LF or CR.
            const std::uint64_t found = ((lf - ones) & ~lf & highs) | ((cr - ones) & ~cr & highs);
            if (found != 0) return p + std::countr_zero(found) / 8;
        }
    }
    while (p < end && *p != '\n' && *p != '\r') ++p;
    return p;
}
} // namespace

TextSpans splitSpans(std::string_view content) {
    TextSpans text;
    size_t start = 0;
    // A leading UTF-8 byte order mark is kept in layout.bom rather than in the first line. Spans
    // still count from the start of content, mark included.
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        text.layout.bom = std::string(content.substr(0, 3));
        start = 3;
    }
    const char* const data = content.data();
    const char* const end = data + content.size();
    text.lines.reserve(content.size() / 32 + 1);
    const char* p = data + start;
    bool anyEnd = false, onlyLf = true;
    // CR, LF and CR followed by LF each end one line, and the LF after a CR is swallowed. "\n\r",
    // by contrast, ends two lines, the second empty. A final line end adds no empty line.
    while (p < end) {
        const char* e = lineEnd(p, end);
        if (e == end) break;
        text.lines.push_back({static_cast<size_t>(p - data), static_cast<size_t>(e - p)});
        anyEnd = true;
        p = e + 1;
        if (*e == '\r') {
            onlyLf = false;
            if (p < end && *p == '\n') ++p;
        }
    }
    if (p < end)
        text.lines.push_back({static_cast<size_t>(p - data), static_cast<size_t>(end - p)});
    // "\n" is chosen only when at least one line end was seen and none was a CR; no ends at all
    // gives "\r\n". For example, "a\nb\n" gives "\n", and "a\nb\r\nc" gives "\r\n".
    text.layout.eol = anyEnd && onlyLf ? "\n" : "\r\n";
    return text;
}

// Each span is copied out of content into its own string; the layout moves across unchanged.
TextLines splitText(const std::string& content) {
    TextSpans spans = splitSpans(content);
    TextLines text{{}, std::move(spans.layout)};
    text.lines.reserve(spans.lines.size());
    for (const LineSpan& l : spans.lines) text.lines.emplace_back(content, l.begin, l.length);
    return text;
}

namespace {
template <class Line>
std::string joinLines(const std::vector<Line>& lines, const TextLayout& layout) {
    // The size is computed exactly first, so the content is filled with a single allocation.
    size_t size = layout.bom.size();
    for (const auto& l : lines) size += l.size() + layout.eol.size();
    std::string content(size, '\0');
    char* out = content.data();
    const auto put = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    put(layout.bom);
    // Every line, the last one included, is followed by eol. Splitting "a\nb" and joining it again
    // therefore gives "a\nb\n".
    for (const auto& l : lines) {
        put(l);
        put(layout.eol);
    }
    return content;
}
} // namespace

std::string joinText(const std::vector<std::string>& lines, const TextLayout& layout) {
    return joinLines(lines, layout);
}
std::string joinViews(const std::vector<std::string_view>& lines, const TextLayout& layout) {
    return joinLines(lines, layout);
}

// The layout is dropped; only the lines are returned.
std::vector<std::string> splitLines(const std::string& content) {
    return splitText(content).lines;
}

Result<std::vector<std::string>> readLines(const std::string& path) {
    auto content = readAll(path);
    if (!content) return content.status();
    return splitLines(*content);
}

// The lines are written with a default TextLayout, not with the layout the file had before.
Status writeLines(const std::string& path, const std::vector<std::string>& lines) {
    return replaceFile(path, joinText(lines, TextLayout{}));
}
Status replaceFile(const std::string& path, const std::string& content,
                   const ReplaceOptions& options) {
    // begin, write and commit come in this order; any failure before commit returns at once with
    // that failure.
    Replacement replacement(path);
    if (Status begun = replacement.begin(); !begun) return begun;
    if (Status written = replacement.write(content.data(), content.size()); !written)
        return written;
    return replacement.commit(options);
}

Result<std::string> readRecord(const std::string& path, int number, int recordLength,
                               int fieldLength) {
    // The file is opened before the lengths are checked, so a missing file is reported ahead of
    // bad lengths.
    Reader reader;
    if (Status opened = openForReading(path, reader); !opened) return opened;
    if (recordLength < 0 || fieldLength < 0)
        return failure(ErrorCode::Invalid, readWhat, path, "record non valido");
    std::string field(static_cast<size_t>(fieldLength), ' ');
    // The field starts as fieldLength blanks, and a number below 1 returns it without reading.
    // Record numbers count from 1: number 3 with recordLength 80 starts at offset 160.
    if (number < 1) return field;
    const std::uintmax_t start = static_cast<std::uintmax_t>(number - 1) * recordLength;
    if (auto n = reader.readAt(field.data(), field.size(), start); !n) return n.status();
    return field;
}

Status writeRecord(const std::string& path, int number, int recordLength, const std::string& text) {
    return writeRecords(path, recordLength, {Record{number, text}});
}

namespace {
// start is the record's byte offset in the new file. bytes views text owned by the caller's
// records and lives only during writeRecords.
struct Patch {
    std::uintmax_t start;
    std::string_view bytes;
};

// The chunk of the new file at offset: the old bytes, blanks beyond the old end, the patches on
// top.
Status fillChunk(std::string& chunk, std::uintmax_t offset, Reader* old,
                 const std::vector<Patch>& patches) {
    // Bytes past the old end stay blank. Patches are applied in list order, so where two overlap
    // the later one wins. For example, a patch at 160 of 80 bytes, falling on a chunk covering 100
    // to 200, copies its first 40 bytes to chunk position 60.
    std::fill(chunk.begin(), chunk.end(), ' ');
    if (old && offset < old->size()) {
        const size_t wanted =
            static_cast<size_t>(std::min<std::uintmax_t>(old->size() - offset, chunk.size()));
        if (auto n = old->readAt(chunk.data(), wanted, offset); !n) return n.status();
    }
    const std::uintmax_t end = offset + chunk.size();
    for (const Patch& p : patches) {
        const std::uintmax_t from = std::max(p.start, offset);
        const std::uintmax_t to = std::min<std::uintmax_t>(p.start + p.bytes.size(), end);
        if (from < to)
            std::copy_n(p.bytes.data() + (from - p.start), to - from,
                        chunk.data() + (from - offset));
    }
    return Status::success();
}
} // namespace

// A record length of 0 or less, or any record number below 1, rejects the whole write before any
// file is touched.
Status writeRecords(const std::string& path, int recordLength, const std::vector<Record>& records) {
    const bool valid =
        recordLength > 0 &&
        std::all_of(records.begin(), records.end(), [](const Record& r) { return r.number >= 1; });
    if (!valid) return failure(ErrorCode::Invalid, writeWhat, path, "record non valido");
    Replacement replacement(path);
    if (Status begun = replacement.begin(); !begun) return begun;
    Reader old;
    // Whether a file is being replaced is known only after begin. The old content is then reopened
    // through openForReading, so that the new file can carry it over.
    const bool existed = replacement.replacesFile();
    if (existed) {
        if (Status opened = openForReading(path, old); !opened) return opened;
    }
    std::uintmax_t size = existed ? old.size() : 0;
    std::vector<Patch> patches;
    for (const Record& r : records) {
        // The new size is the larger of the old size and the end of the highest record. For
        // example, a 100-byte file with record 3 of length 80 grows to 240 bytes, and bytes 100 to
        // 159 become blanks. Text longer than a record is cut. Shorter text overwrites only its
        // own length, leaving the old bytes or blanks for the rest of the record.
        const std::uintmax_t start = static_cast<std::uintmax_t>(r.number - 1) * recordLength;
        const size_t length = std::min(r.text.size(), static_cast<size_t>(recordLength));
        patches.push_back({start, std::string_view(r.text).substr(0, length)});
        size = std::max<std::uintmax_t>(size, start + recordLength);
    }
    std::string chunk;
    // The whole file is rewritten chunk by chunk into the replacement, not patched in place.
    for (std::uintmax_t offset = 0; offset < size; offset += chunk.size()) {
        chunk.resize(static_cast<size_t>(std::min<std::uintmax_t>(size - offset, chunkSize)));
        if (Status filled = fillChunk(chunk, offset, existed ? &old : nullptr, patches); !filled)
            return filled;
        if (Status written = replacement.write(chunk.data(), chunk.size()); !written)
            return written;
    }
    return replacement.commit();
}

bool isTemporary(const std::string& name) {
    // The name needs a leading ".", at least one name character, tempMark, and tempRandom
    // characters; mark is where tempMark would start. isTemporaryOf then checks that tempMark
    // really stands there and that the tail is made of letters and digits.
    const size_t mark = name.size() >= tempMark.size() + tempRandom + 2
                            ? name.size() - tempMark.size() - tempRandom
                            : std::string::npos;
    if (mark == std::string::npos || name[0] != '.') return false;
    return isTemporaryOf(name, name.substr(0, mark) + std::string(tempMark));
}

Status removeTemporaries(const std::string& folder) {
    // Only regular files whose names fit isTemporary are removed, for any file name, not only for
    // one file's temporaries.
    return removeTemporariesIf(resolve(folder), isTemporary);
}

namespace testing {
void failWritesAfter(long long bytes) {
    hooks.writeLimit = bytes;
}
void failTemporaries(bool fail) {
    hooks.temporaryFails = fail;
}
void failRenames(bool fail) {
    hooks.renameFails = fail;
}
void failFlushes(bool fail) {
    hooks.flushFails = fail;
}
void failFolderFlushes(bool fail) {
    hooks.folderFlushFails = fail;
}
void interruptBeforeRename(bool interrupt) {
    hooks.interrupt = interrupt;
}
void beforeRename(std::function<void()> action) {
    hooks.beforeRename = std::move(action);
}
// The count restarts here, so number counts replaces begun from this call on.
void failOnlyReplace(int number) {
    hooks.onlyReplace = number;
    hooks.replacesBegun = 0;
}
void reset() {
    hooks = Hooks{};
}
} // namespace testing

} // namespace files
