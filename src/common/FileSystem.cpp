#include "common/FileSystem.h"

#include "common/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace stdfs = std::filesystem;

namespace files {

namespace {

long long writeLimit = -1;
bool renameFails = false;

std::string describe(const std::error_code& ec) {
    return ec.message();
}
std::string describeErrno(int err) {
    return std::strerror(err);
}

Status failure(ErrorCode code, const std::string& what, const std::string& path,
               const std::string& why) {
    return Status::failure(code, what + " " + path + ": " + why);
}
Status failure(const std::string& what, const std::string& path, const std::string& why) {
    return failure(ErrorCode::Failed, what, path, why);
}

std::string normalise(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// The entry of folder whose name equals name: exactly if there is one, else without regard to case.
std::optional<stdfs::path> findEntry(const stdfs::path& folder, const std::string& name) {
    std::error_code ec;
    const stdfs::path exact = folder / name;
    if (stdfs::exists(stdfs::symlink_status(exact, ec))) return exact;
    std::optional<stdfs::path> found;
    for (stdfs::directory_iterator it(folder.empty() ? stdfs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string entry = it->path().filename().string();
        if (equalsNoCase(entry, name) && (!found || entry < found->filename().string()))
            found = folder / entry;
    }
    return found;
}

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

bool writeAllBytes(int fd, const std::string& content, int& err) {
    size_t done = 0;
    while (done < content.size()) {
        size_t chunk = content.size() - done;
        if (writeLimit >= 0) {
            if (static_cast<long long>(done) >= writeLimit) {
                err = ENOSPC;
                return false;
            }
            chunk = std::min<size_t>(chunk, static_cast<size_t>(writeLimit - done));
        }
        const ssize_t n = ::write(fd, content.data() + done, chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            err = errno;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

} // namespace

stdfs::path resolve(const std::string& path) {
    const std::string p = normalise(path);
    if (p.empty()) return {};
    stdfs::path result = p[0] == '/' ? stdfs::path("/") : stdfs::path();
    bool lookup = true;
    size_t start = 0;
    while (start <= p.size()) {
        size_t end = p.find('/', start);
        if (end == std::string::npos) end = p.size();
        const std::string part = p.substr(start, end - start);
        start = end + 1;
        if (part.empty()) continue;
        if (part == "." || part == ".." || !lookup) {
            result /= part;
            continue;
        }
        // Windows ignores blanks and points at the end of a name, and the files rely on it
        // ("LASER.TXT 'comment" names LASER.TXT).
        const auto last = part.find_last_not_of(" .");
        const std::string bare = last == std::string::npos ? part : part.substr(0, last + 1);
        auto found = findEntry(result, part);
        if (!found && bare != part) found = findEntry(result, bare);
        if (found) {
            result = *found;
        } else {
            result /= part;
            lookup = false;
        }
    }
    return result;
}

bool isAbsolute(const std::string& path) {
    const auto separatore = [](char c) { return c == '/' || c == '\\'; };
    if (!path.empty() && separatore(path[0])) return true;
    const char lettera = path.empty() ? 0 : upperChar(path[0]);
    return path.size() >= 3 && lettera >= 'A' && lettera <= 'Z' && path[1] == ':' &&
           separatore(path[2]);
}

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

std::vector<std::string> listFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (stdfs::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ec2;
        if (name.empty() || name[0] == '.' || !it->is_regular_file(ec2)) continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string ua = upper(a), ub = upper(b);
        return ua != ub ? ua < ub : a < b;
    });
    return names;
}

Status copyFile(const std::string& from, const std::string& to) {
    auto content = readAll(from);
    if (!content) return content.status();
    return replaceFile(to, *content);
}

Status deleteFile(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (!stdfs::remove(p, ec) && ec)
        return failure("Impossibile eliminare il file", path, describe(ec));
    return Status::success();
}

Status deleteFiles(const std::string& folder, const std::string& pattern) {
    Status result;
    for (const std::string& name : listFiles(folder)) {
        if (!wildcardMatch(name, pattern)) continue;
        std::error_code ec;
        const stdfs::path p = resolve(folder) / name;
        if (!stdfs::remove(p, ec) && ec && result.ok)
            result = failure("Impossibile eliminare il file", p.string(), describe(ec));
    }
    return result;
}

bool isReadOnly(const std::string& path) {
    std::error_code ec;
    const auto st = stdfs::status(resolve(path), ec);
    if (ec || !stdfs::exists(st)) return false;
    return (st.permissions() & stdfs::perms::owner_write) == stdfs::perms::none;
}

static Status changeWrite(const std::string& path, bool writable) {
    std::error_code ec;
    stdfs::permissions(resolve(path),
                       stdfs::perms::owner_write | stdfs::perms::group_write |
                           stdfs::perms::others_write,
                       writable ? stdfs::perm_options::add : stdfs::perm_options::remove, ec);
    if (ec) return failure("Impossibile cambiare gli attributi del file", path, describe(ec));
    // Making a file writable gives write permission to its owner only.
    if (writable) {
        stdfs::permissions(resolve(path), stdfs::perms::group_write | stdfs::perms::others_write,
                           stdfs::perm_options::remove, ec);
    }
    return Status::success();
}

Status clearReadOnly(const std::string& path) {
    return changeWrite(path, true);
}
Status setReadOnly(const std::string& path) {
    return changeWrite(path, false);
}

Status createFolder(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (stdfs::exists(p, ec)) return failure("La cartella esiste gi\xe0", path, "");
    if (!stdfs::create_directory(p, ec))
        return failure("Impossibile creare la cartella", path, ec ? describe(ec) : "");
    return Status::success();
}

Status removeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::remove_all(resolve(path), ec);
    if (ec) return failure("Impossibile eliminare la cartella", path, describe(ec));
    return Status::success();
}

std::string currentFolder() {
    std::error_code ec;
    return stdfs::current_path(ec).string();
}

Status changeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::current_path(resolve(path), ec);
    if (ec) return failure("Impossibile aprire la cartella", path, describe(ec));
    return Status::success();
}

Result<std::string> readAll(const std::string& path) {
    const stdfs::path p = resolve(path);
    std::error_code ec;
    const std::string what = "Impossibile leggere il file";
    if (path.empty() || !stdfs::exists(p, ec))
        return failure(ErrorCode::Missing, what, path, "il file non esiste");
    if (stdfs::is_directory(p, ec))
        return failure(ErrorCode::NotAFile, what, path, "\xe8 una cartella");
    std::ifstream in(p, std::ios::binary);
    if (!in) return failure(ErrorCode::Unreadable, what, path, describeErrno(errno));
    std::string content;
    in.seekg(0, std::ios::end);
    const auto size = in.tellg();
    in.seekg(0, std::ios::beg);
    if (size > 0) {
        content.resize(static_cast<size_t>(size));
        in.read(content.data(), size);
        content.resize(static_cast<size_t>(in.gcount()));
    }
    if (in.bad()) return failure(ErrorCode::Unreadable, what, path, describeErrno(errno));
    return content;
}

std::uint64_t contentHash(const std::string& bytes) {
    std::uint64_t h = 1469598103934665603ull; // FNV-1a
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

namespace {
std::optional<Fingerprint> statFingerprint(const stdfs::path& p) {
    struct stat st {};
    if (::stat(p.c_str(), &st) != 0) return std::nullopt;
    Fingerprint f;
    f.size = static_cast<std::uintmax_t>(st.st_size);
    f.modified = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
    return f;
}
} // namespace

Result<FileContent> readFile(const std::string& path) {
    auto bytes = readAll(path);
    if (!bytes) return bytes.status();
    auto f = statFingerprint(resolve(path));
    if (!f)
        return failure(ErrorCode::Unreadable, "Impossibile leggere il file", path,
                       describeErrno(errno));
    f->hash = contentHash(*bytes);
    return FileContent{std::move(*bytes), *f};
}

Result<Fingerprint> fingerprint(const std::string& path) {
    auto content = readFile(path);
    if (!content) return content.status();
    return content->fingerprint;
}

TextLines splitText(const std::string& content) {
    TextLines text;
    size_t start = 0;
    if (content.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        text.layout.bom = content.substr(0, 3);
        start = 3;
    }
    bool anyEnd = false, onlyLf = true;
    for (size_t i = start; i < content.size(); ++i) {
        const char c = content[i];
        if (c != '\r' && c != '\n') continue;
        text.lines.emplace_back(content, start, i - start);
        anyEnd = true;
        if (c == '\r') {
            onlyLf = false;
            if (i + 1 < content.size() && content[i + 1] == '\n') ++i;
        }
        start = i + 1;
    }
    if (start < content.size()) text.lines.emplace_back(content, start);
    text.layout.eol = anyEnd && onlyLf ? "\n" : "\r\n";
    return text;
}

std::string joinText(const std::vector<std::string>& lines, const TextLayout& layout) {
    size_t size = layout.bom.size();
    for (const auto& l : lines) size += l.size() + layout.eol.size();
    std::string content;
    content.reserve(size);
    content += layout.bom;
    for (const auto& l : lines) {
        content += l;
        content += layout.eol;
    }
    return content;
}

std::vector<std::string> splitLines(const std::string& content) {
    return splitText(content).lines;
}

Result<std::vector<std::string>> readLines(const std::string& path) {
    auto content = readAll(path);
    if (!content) return content.status();
    return splitLines(*content);
}

Status writeLines(const std::string& path, const std::vector<std::string>& lines) {
    return replaceFile(path, joinText(lines, TextLayout{}));
}

Status replaceFile(const std::string& path, const std::string& content,
                   const ReplaceOptions& options) {
    const stdfs::path target = resolve(path);
    const std::string what = "Impossibile scrivere il file";
    std::error_code ec;
    if (path.empty()) return failure(ErrorCode::Invalid, what, path, "nome vuoto");
    if (stdfs::is_directory(target, ec))
        return failure(ErrorCode::NotAFile, what, path, "\xe8 una cartella");
    if (isReadOnly(path))
        return failure(ErrorCode::ReadOnly, what, path, "il file \xe8 di sola lettura");
    const stdfs::path folder =
        target.parent_path().empty() ? stdfs::path(".") : target.parent_path();
    std::string pattern = (folder / ("." + target.filename().string() + ".tmpXXXXXX")).string();
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return failure(what, path, describeErrno(errno));
    const stdfs::path temp = pattern;
    struct stat st {};
    const bool existed = ::stat(target.c_str(), &st) == 0;
    const mode_t mode = existed ? (st.st_mode & 07777) : (0666 & ~[] {
        const mode_t m = ::umask(0);
        ::umask(m);
        return m;
    }());
    int err = 0;
    bool ok = writeAllBytes(fd, content, err);
    if (ok && ::fchmod(fd, mode) != 0) ok = false, err = errno;
    if (ok && ::fsync(fd) != 0) ok = false, err = errno;
    if (::close(fd) != 0 && ok) ok = false, err = errno;
    if (ok && options.expected) {
        auto now = fingerprint(path);
        if (!now || !(*now == *options.expected)) {
            ::unlink(temp.c_str());
            return failure(ErrorCode::ChangedOnDisk, what, path,
                           "il file \xe8 stato modificato da altri dopo la lettura");
        }
    }
    if (ok && renameFails) ok = false, err = EBUSY;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false, err = errno;
    if (!ok) {
        ::unlink(temp.c_str());
        return failure(ErrorCode::WriteFailed, what, path, describeErrno(err));
    }
    return Status::success();
}

Result<std::string> readRecord(const std::string& path, int number, int recordLength,
                               int fieldLength) {
    auto content = readAll(path);
    if (!content) return content.status();
    std::string field(static_cast<size_t>(fieldLength), ' ');
    if (number < 1) return field;
    const size_t start = static_cast<size_t>(number - 1) * static_cast<size_t>(recordLength);
    if (start < content->size())
        content->copy(field.data(), std::min<size_t>(fieldLength, content->size() - start), start);
    return field;
}

Status writeRecord(const std::string& path, int number, int recordLength, const std::string& text) {
    if (number < 1) return failure("Impossibile scrivere il file", path, "record non valido");
    auto content = readAll(path);
    std::string bytes = content ? *content : std::string();
    if (!content && exists(path)) return content.status();
    const size_t start = static_cast<size_t>(number - 1) * static_cast<size_t>(recordLength);
    const size_t needed = start + static_cast<size_t>(recordLength);
    if (bytes.size() < needed) bytes.resize(needed, ' ');
    bytes.replace(start, std::min(text.size(), static_cast<size_t>(recordLength)), text, 0,
                  std::min(text.size(), static_cast<size_t>(recordLength)));
    return replaceFile(path, bytes);
}

namespace testing {
void failWritesAfter(long long bytes) {
    writeLimit = bytes;
}
void failRenames(bool fail) {
    renameFails = fail;
}
void reset() {
    writeLimit = -1;
    renameFails = false;
}
} // namespace testing

} // namespace files
