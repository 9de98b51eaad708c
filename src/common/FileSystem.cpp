#include "common/FileSystem.h"

#include "common/Cp1252.h"
#include "common/Percorsi.h"
#include "common/Text.h"

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <string_view>
#include <sys/stat.h>
#include <unistd.h>

namespace stdfs = std::filesystem;

namespace files {

namespace {

struct Hooks {
    long long writeLimit = -1;
    bool temporaryFails = false;
    bool renameFails = false;
    bool flushFails = false;
    bool folderFlushFails = false;
    bool interrupt = false;
    std::function<void()> beforeRename;
    int onlyReplace = 0; // the failures hit this replace only (counted from 1), 0: every one
    int replacesBegun = 0;
};
Hooks hooks;

// The injected failures, or none when they are meant for another replace.
const Hooks noFailures{};

constexpr std::string_view tempMark = ".vantor-tmp-";
constexpr size_t tempRandom = 6; // the XXXXXX of mkostemp
constexpr size_t chunkSize = size_t{1} << 18;
constexpr int maxLinks = 40;

const std::string readWhat = "Impossibile leggere il file";
const std::string writeWhat = "Impossibile scrivere il file";

// The system's own texts are English; the user reads Italian.
std::string reason(int err) {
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
    case EDQUOT:
        return "quota del disco superata";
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
std::string describe(const std::error_code& ec) {
    return reason(ec.value());
}

ErrorCode readCode(int err) {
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
ErrorCode writeCode(int err) {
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

Status failure(ErrorCode code, const std::string& what, const std::string& path,
               const std::string& why) {
    return Status::failure(code, what + " " + displayPath(path) + (why.empty() ? "" : ": " + why));
}
Status readFailure(const std::string& path, int err) {
    if (err == ENOENT) return failure(ErrorCode::Missing, readWhat, path, "il file non esiste");
    return failure(readCode(err), readWhat, path, reason(err));
}
Status writeFailure(const std::string& path, int err) {
    return failure(writeCode(err), writeWhat, path, reason(err));
}

// A file descriptor closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() { reset(); }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    // Closes now, reporting the error a delayed write may give.
    int close() {
        const int result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

std::string normalise(const std::string& path) {
    std::string p = path;
    std::replace(p.begin(), p.end(), '\\', '/');
    return p;
}

// A name on disk as Windows-1252 text: UTF-8 names are converted (nullopt when a character has
// no Windows-1252 form); a name that is not UTF-8 is taken as it stands.
std::optional<std::string> entryText(const std::string& raw) {
    if (auto text = systemNameToText(raw)) return text;
    if (isUtf8(raw)) return std::nullopt;
    return raw;
}

// The entry of folder whose name equals name (Windows-1252 text): exactly if there is one, else
// without regard to case.
std::optional<stdfs::path> findEntry(const stdfs::path& folder, const std::string& name) {
    std::error_code ec;
    const stdfs::path exact = folder / textToSystemName(name);
    if (stdfs::exists(stdfs::symlink_status(exact, ec))) return exact;
    std::optional<stdfs::path> found;
    std::string foundText;
    for (stdfs::directory_iterator it(folder.empty() ? stdfs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        const std::string raw = it->path().filename().string();
        const auto text = entryText(raw);
        if (!text || !equalsNoCase(*text, name)) continue;
        if (!found || *text < foundText) {
            found = folder / raw;
            foundText = *text;
        }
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

// The content hash of the fingerprints: 64 bits, four lanes of eight bytes at a time (the xxHash64
// scheme), so that hashing a large file costs little beside reading it.
class Hasher {
public:
    void update(const char* data, size_t size) {
        total_ += size;
        if (buffered_ > 0) {
            const size_t taken = std::min(size, sizeof buffer_ - buffered_);
            std::memcpy(buffer_ + buffered_, data, taken);
            buffered_ += taken;
            data += taken;
            size -= taken;
            if (buffered_ < sizeof buffer_) return;
            consume(buffer_);
            buffered_ = 0;
        }
        for (; size >= sizeof buffer_; data += sizeof buffer_, size -= sizeof buffer_)
            consume(data);
        std::memcpy(buffer_, data, size);
        buffered_ = size;
    }
    std::uint64_t digest() const {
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

private:
    static constexpr std::uint64_t p1 = 0x9E3779B185EBCA87ull, p2 = 0xC2B2AE3D27D4EB4Full,
                                   p3 = 0x165667B19E3779F9ull, p4 = 0x85EBCA77C2B2AE63ull,
                                   p5 = 0x27D4EB2F165667C5ull;
    static std::uint64_t rotl(std::uint64_t x, int r) { return (x << r) | (x >> (64 - r)); }
    static std::uint64_t round(std::uint64_t acc, std::uint64_t input) {
        return rotl(acc + input * p2, 31) * p1;
    }
    static std::uint64_t word64(const char* p) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        return w;
    }
    void consume(const char* block) {
        for (int lane = 0; lane < 4; ++lane)
            lanes_[lane] = round(lanes_[lane], word64(block + 8 * lane));
    }
    std::uint64_t merged() const {
        std::uint64_t h =
            rotl(lanes_[0], 1) + rotl(lanes_[1], 7) + rotl(lanes_[2], 12) + rotl(lanes_[3], 18);
        for (const std::uint64_t lane : lanes_) h = (h ^ round(0, lane)) * p1 + p4;
        return h;
    }

    std::uint64_t lanes_[4] = {p1 + p2, p2, 0, 0 - p1};
    char buffer_[32];
    size_t buffered_ = 0;
    std::uint64_t total_ = 0;
};

std::int64_t modifiedNs(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
}

// Opens a plain file, named as it stands on the disk, for reading; failures name it as `name`.
// O_NONBLOCK: a FIFO in the file's place must not hang the program.
Status openResolved(const stdfs::path& path, const std::string& name, Fd& fd, struct stat& st) {
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!fd) return readFailure(name, errno);
    if (::fstat(fd.get(), &st) != 0) return readFailure(name, errno);
    if (S_ISDIR(st.st_mode)) return failure(ErrorCode::NotAFile, readWhat, name, reason(EISDIR));
    if (!S_ISREG(st.st_mode))
        return failure(ErrorCode::NotAFile, readWhat, name, "non \xe8 un file normale");
    return Status::success();
}

// A path the program built, found without regard to case.
Status openForReading(const std::string& path, Fd& fd, struct stat& st) {
    if (path.empty()) return failure(ErrorCode::Missing, readWhat, path, "il file non esiste");
    return openResolved(resolve(path), path, fd, st);
}

// Reads up to size bytes at offset; fewer only at the end of the file. -1 with errno on failure.
ssize_t readAt(int fd, char* into, size_t size, off_t offset) {
    size_t done = 0;
    while (done < size) {
        const ssize_t n = ::pread(fd, into + done, size - done, offset + static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return -1;
        if (n == 0) break;
        done += static_cast<size_t>(n);
    }
    return static_cast<ssize_t>(done);
}

// The whole content of an open file, read to its end whatever its size said: straight into the
// result, one byte more than the size asked for, so that the end shows in the same call.
Status readRest(int fd, const struct stat& st, const std::string& path, std::string& content) {
    content.resize((st.st_size > 0 ? static_cast<size_t>(st.st_size) : 0) + 1);
    size_t done = 0;
    for (;;) {
        if (done == content.size()) content.resize(done + std::max(chunkSize, done / 2));
        const ssize_t n =
            readAt(fd, content.data() + done, content.size() - done, static_cast<off_t>(done));
        if (n < 0) return readFailure(path, errno);
        done += static_cast<size_t>(n);
        if (done < content.size()) break;
    }
    content.resize(done);
    return Status::success();
}

// The hash of an open file's content, read in pieces.
bool hashOf(int fd, std::uintmax_t& size, std::uint64_t& hash) {
    Hasher hasher;
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    size = 0;
    for (;;) {
        const ssize_t n = readAt(fd, chunk.get(), chunkSize, static_cast<off_t>(size));
        if (n < 0) return false;
        hasher.update(chunk.get(), static_cast<size_t>(n));
        size += static_cast<std::uintmax_t>(n);
        if (static_cast<size_t>(n) < chunkSize) break;
    }
    hash = hasher.digest();
    return true;
}

// Writes all of it, or fails as a full disk would once the injected limit is reached.
Status writeLimited(int fd, const char* data, size_t size, const std::string& path,
                    long long& written, long long limit) {
    size_t done = 0;
    while (done < size) {
        size_t chunk = size - done;
        if (limit >= 0) {
            if (written >= limit) return writeFailure(path, ENOSPC);
            chunk = std::min<size_t>(chunk, static_cast<size_t>(limit - written));
        }
        const ssize_t n = ::write(fd, data + done, chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return writeFailure(path, errno);
        done += static_cast<size_t>(n);
        written += n;
    }
    return Status::success();
}

// Where a save lands: the path itself, or the final target of the symbolic links it names.
struct Target {
    stdfs::path file;
    stdfs::path folder;
    std::string name;
    bool existed = false;
    struct stat st {};
};

Status findTarget(const std::string& path, Target& target) {
    stdfs::path p = resolve(path);
    for (int links = 0;; ++links) {
        if (::lstat(p.c_str(), &target.st) != 0) {
            if (errno != ENOENT) return writeFailure(path, errno);
            target.existed = false;
            break;
        }
        target.existed = true;
        if (!S_ISLNK(target.st.st_mode)) break;
        if (links == maxLinks) return writeFailure(path, ELOOP);
        std::error_code ec;
        const stdfs::path to = stdfs::read_symlink(p, ec);
        if (ec) return writeFailure(path, ec.value());
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    target.file = p;
    target.folder = p.has_parent_path() ? p.parent_path() : stdfs::path(".");
    target.name = p.filename().string();
    if (!target.existed) return Status::success();
    if (S_ISDIR(target.st.st_mode))
        return failure(ErrorCode::NotAFile, writeWhat, path, reason(EISDIR));
    if (!S_ISREG(target.st.st_mode))
        return failure(ErrorCode::NotAFile, writeWhat, path, "non \xe8 un file normale");
    return Status::success();
}

// Read-only (no write permission for the owner) is the user's mark, which the callers may clear
// after telling the user; a file this user can neither write nor make writable is refused, even
// when its folder would let a rename replace it.
Status checkWritable(const std::string& path, const Target& target) {
    if (!target.existed) return Status::success();
    const uid_t me = ::geteuid();
    const bool mayChangeMode = me == 0 || me == target.st.st_uid;
    if (!(target.st.st_mode & S_IWUSR) && mayChangeMode)
        return failure(ErrorCode::ReadOnly, writeWhat, path, "il file \xe8 di sola lettura");
    if (::faccessat(AT_FDCWD, target.file.c_str(), W_OK, AT_EACCESS) != 0) {
        const int err = errno;
        if (err == EACCES || err == EPERM)
            return failure(ErrorCode::NotWritable, writeWhat, path,
                           "questo utente non ha il permesso di modificarlo");
        return writeFailure(path, err);
    }
    return Status::success();
}

std::string temporaryPrefix(const std::string& name) {
    return "." + name + std::string(tempMark);
}

bool isTemporaryOf(const std::string& entry, const std::string& prefix) {
    if (entry.size() != prefix.size() + tempRandom || entry.compare(0, prefix.size(), prefix) != 0)
        return false;
    return std::all_of(entry.end() - tempRandom, entry.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    });
}

// Removes the temporaries of the folder that pass the test. The first failure is the result.
template <class Test> Status removeTemporariesIf(const stdfs::path& folder, Test test) {
    Status result;
    std::error_code ec;
    stdfs::directory_iterator it(folder, ec);
    if (ec)
        return failure(writeCode(ec.value()), "Impossibile aprire la cartella", folder.string(),
                       describe(ec));
    for (const stdfs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        std::error_code ec2;
        if (!test(name) || !it->is_regular_file(ec2) || it->is_symlink(ec2)) continue;
        if (::unlink(it->path().c_str()) != 0 && result.ok)
            result = failure(writeCode(errno), "Impossibile eliminare il file", it->path().string(),
                             reason(errno));
    }
    return result;
}

mode_t newFileMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

#ifdef RENAME_EXCHANGE
bool exchangeNames(const stdfs::path& a, const stdfs::path& b) {
    return ::renameat2(AT_FDCWD, a.c_str(), AT_FDCWD, b.c_str(), RENAME_EXCHANGE) == 0;
}
#else
bool exchangeNames(const stdfs::path&, const stdfs::path&) {
    errno = ENOSYS;
    return false;
}
#endif

struct Owner {
    uid_t uid;
    gid_t gid;
};

// One atomic replace: a temporary written next to the target, flushed, checked, then renamed over
// it and the folder flushed. Until commit succeeds the target is untouched, and whatever happens
// no temporary is left (except on the injected interruption).
class Replacement {
public:
    explicit Replacement(const std::string& path) : path_(path) {}
    ~Replacement() {
        fd_.reset();
        if (!temp_.empty() && !keepTemp_) ::unlink(temp_.c_str());
    }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    Status begin();
    const Target& target() const { return target_; }
    Status write(const char* data, size_t size);
    Status commit(mode_t mode, std::optional<Owner> owner, const ReplaceOptions& options);
    // Neither the written file nor its folder are flushed by commit.
    void withoutFlush() { flush_ = false; }

private:
    Status flushTemporary(mode_t mode, std::optional<Owner> owner, Fingerprint& written);
    bool unchanged(const Fingerprint& expected) const;
    Status swapIn();

    std::string path_;
    Target target_;
    Fd fd_;
    stdfs::path temp_;
    long long written_ = 0;
    Hasher hash_;
    bool keepTemp_ = false;
    bool exchanged_ = false; // the temporary's name now holds the old file
    const Hooks* failures_ = &noFailures;
    bool flush_ = true;
};

Status Replacement::begin() {
    ++hooks.replacesBegun;
    if (hooks.onlyReplace == 0 || hooks.onlyReplace == hooks.replacesBegun) failures_ = &hooks;
    if (path_.empty()) return failure(ErrorCode::Invalid, writeWhat, path_, "nome vuoto");
    if (Status found = findTarget(path_, target_); !found) return found;
    if (Status writable = checkWritable(path_, target_); !writable) return writable;
    // An earlier save of this file that was interrupted left these.
    const std::string prefix = temporaryPrefix(target_.name);
    removeTemporariesIf(target_.folder,
                        [&](const std::string& name) { return isTemporaryOf(name, prefix); });
    std::string pattern = (target_.folder / (prefix + std::string(tempRandom, 'X'))).string();
    if (failures_->temporaryFails)
        errno = ENOSPC;
    else
        fd_.reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!fd_) {
        const int err = errno;
        if (err == ENOENT)
            return failure(ErrorCode::Missing, writeWhat, path_, "la cartella non esiste");
        if (err == EACCES || err == EPERM)
            return failure(ErrorCode::NotWritable, writeWhat, path_,
                           "questo utente non ha il permesso di scrivere nella cartella");
        return writeFailure(path_, err);
    }
    temp_ = pattern;
    return Status::success();
}

Status Replacement::write(const char* data, size_t size) {
    hash_.update(data, size);
    return writeLimited(fd_.get(), data, size, path_, written_, failures_->writeLimit);
}

Status Replacement::flushTemporary(mode_t mode, std::optional<Owner> owner, Fingerprint& written) {
    // Owner before mode: a change of owner clears the set-id bits. Where the process may not give
    // the file its owner, the group alone may still be allowed; otherwise the file becomes ours.
    if (owner && ::fchown(fd_.get(), owner->uid, owner->gid) != 0)
        (void)::fchown(fd_.get(), static_cast<uid_t>(-1), owner->gid);
    if (::fchmod(fd_.get(), mode) != 0) return writeFailure(path_, errno);
    if (flush_) {
        if (failures_->flushFails) return writeFailure(path_, EIO);
        if (::fsync(fd_.get()) != 0) return writeFailure(path_, errno);
    }
    struct stat st {};
    if (::fstat(fd_.get(), &st) != 0) return writeFailure(path_, errno);
    written = {static_cast<std::uintmax_t>(written_), modifiedNs(st), hash_.digest()};
    if (fd_.close() != 0) return writeFailure(path_, errno);
    return Status::success();
}

bool Replacement::unchanged(const Fingerprint& expected) const {
    struct stat st {};
    if (::stat(target_.file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    if (static_cast<std::uintmax_t>(st.st_size) != expected.size ||
        modifiedNs(st) != expected.modified)
        return false;
    // Size and time can stay the same through a change (a coarse clock, a restored time).
    Fd fd(::open(target_.file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    return fd && hashOf(fd.get(), size, hash) && size == expected.size && hash == expected.hash;
}

// Exchanging the names rather than renaming keeps the old file under the temporary's name until
// the folder is flushed, so that a failed flush can be undone.
Status Replacement::swapIn() {
    if (failures_->renameFails) return writeFailure(path_, EBUSY);
    if (target_.existed && exchangeNames(temp_, target_.file)) {
        exchanged_ = true;
        return Status::success();
    }
    if (::rename(temp_.c_str(), target_.file.c_str()) != 0) return writeFailure(path_, errno);
    return Status::success();
}

Status Replacement::commit(mode_t mode, std::optional<Owner> owner, const ReplaceOptions& options) {
    Fingerprint written;
    if (Status flushed = flushTemporary(mode, owner, written); !flushed) return flushed;
    Fd folder(::open(target_.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return writeFailure(path_, errno);
    if (hooks.beforeRename) hooks.beforeRename();
    if (options.expected && !unchanged(*options.expected))
        return failure(ErrorCode::ChangedOnDisk, writeWhat, path_,
                       "il file \xe8 stato modificato da altri dopo la lettura");
    if (failures_->interrupt) {
        keepTemp_ = true;
        return failure(ErrorCode::WriteFailed, writeWhat, path_, "salvataggio interrotto");
    }
    if (Status swapped = swapIn(); !swapped) return swapped;
    const bool exchanged = exchanged_;
    if (!flush_) {
        if (!exchanged) temp_.clear();
        if (options.written) *options.written = written;
        return Status::success();
    }
    // Without the folder on the disk, a power cut could bring the old file back.
    const int err = failures_->folderFlushFails ? EIO : ::fsync(folder.get()) == 0 ? 0 : errno;
    if (!exchanged) temp_.clear();
    if (err != 0 && err != EINVAL && err != ENOTSUP) {
        // Undone, so that a failed save leaves the file as it was (the temporary then goes).
        bool undone = true;
        if (exchanged)
            undone = exchangeNames(temp_, target_.file);
        else if (!target_.existed)
            ::unlink(target_.file.c_str());
        else
            undone = false; // renamed over the old file, which is gone
        (void)::fsync(folder.get());
        return failure(ErrorCode::WriteFailed, writeWhat, path_,
                       std::string(undone ? "" : "il file \xe8 stato sostituito, ma ") +
                           "la cartella non \xe8 stata registrata sul disco (" + reason(err) + ")");
    }
    if (options.written) *options.written = written;
    return Status::success();
}

// What a replaced file keeps: its permissions, owner and group; a new one gets the usual mode.
mode_t keptMode(const Target& target) {
    return target.existed ? target.st.st_mode & 07777 : newFileMode();
}
std::optional<Owner> keptOwner(const Target& target) {
    if (!target.existed) return std::nullopt;
    return Owner{target.st.st_uid, target.st.st_gid};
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
            result /= textToSystemName(part);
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
            result /= textToSystemName(part);
            lookup = false;
        }
    }
    return result;
}

std::string resolvedText(const std::string& path) {
    return systemNameToText(resolve(path).string()).value_or(path);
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
    // Each name with its upper-case key, made once: folders of thousands of machines are sorted.
    std::vector<std::pair<std::string, std::string>> keyed;
    std::error_code ec;
    for (stdfs::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string raw = it->path().filename().string();
        std::error_code ec2;
        if (raw.empty() || raw[0] == '.' || !it->is_regular_file(ec2)) continue;
        // A name the files cannot hold is left out (unrepresentableFiles lists it).
        if (auto name = entryText(raw)) {
            std::string key = upper(*name);
            keyed.emplace_back(std::move(key), std::move(*name));
        }
    }
    std::sort(keyed.begin(), keyed.end());
    std::vector<std::string> names;
    names.reserve(keyed.size());
    for (auto& k : keyed) names.push_back(std::move(k.second));
    return names;
}

// Streams the source into the replacement in chunks.
Status copyInto(Replacement& into, int from, const std::string& fromPath) {
    std::string chunk(chunkSize, '\0');
    for (off_t offset = 0;;) {
        const ssize_t n = readAt(from, chunk.data(), chunk.size(), offset);
        if (n < 0) return readFailure(fromPath, errno);
        if (Status written = into.write(chunk.data(), static_cast<size_t>(n)); !written)
            return written;
        if (static_cast<size_t>(n) < chunk.size()) return Status::success();
        offset += n;
    }
}

Status copyFile(const std::string& from, const std::string& to) {
    Fd source;
    struct stat st {};
    if (Status opened = openForReading(from, source, st); !opened) return opened;
    Replacement copy(to);
    if (Status begun = copy.begin(); !begun) return begun;
    if (Status copied = copyInto(copy, source.get(), from); !copied) return copied;
    // The copy is as private as its source (a 0600 file's copy is not readable by all).
    return copy.commit((st.st_mode & 0777) | S_IWUSR, keptOwner(copy.target()), {});
}

Status writeCopy(const std::string& to, const std::string& bytes, const std::string& like) {
    struct stat st {};
    if (::stat(resolve(like).c_str(), &st) != 0) return readFailure(like, errno);
    Replacement copy(to);
    if (Status begun = copy.begin(); !begun) return begun;
    if (Status written = copy.write(bytes.data(), bytes.size()); !written) return written;
    return copy.commit((st.st_mode & 0777) | S_IWUSR, keptOwner(copy.target()), {});
}

Status writeBackupCopy(const std::string& to, const std::string& bytes, const std::string& like) {
    struct stat st {};
    if (::stat(resolve(like).c_str(), &st) != 0) return readFailure(like, errno);
    Replacement copy(to);
    copy.withoutFlush();
    if (Status begun = copy.begin(); !begun) return begun;
    if (Status written = copy.write(bytes.data(), bytes.size()); !written) return written;
    return copy.commit((st.st_mode & 0777) | S_IWUSR, keptOwner(copy.target()), {});
}

namespace {

// Copies the rest of an open file into another in the kernel where it can (no write limit
// injected), else through a buffer.
Status copyData(int from, const std::string& fromPath, int to, const std::string& toPath,
                long long writeLimit) {
    if (writeLimit < 0) {
        bool copied = false;
        for (;;) {
            const ssize_t n = ::copy_file_range(from, nullptr, to, nullptr, chunkSize, 0);
            if (n > 0) {
                copied = true;
                continue;
            }
            if (n == 0) return Status::success();
            if (errno == EINTR) continue;
            // Kernels and file systems without it, or across file systems: the buffer below.
            if (copied || (errno != EXDEV && errno != ENOSYS && errno != EINVAL &&
                           errno != EOPNOTSUPP && errno != EPERM))
                return writeFailure(toPath, errno);
            break;
        }
    }
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    long long written = 0;
    for (off_t offset = 0;;) {
        const ssize_t n = readAt(from, chunk.get(), chunkSize, offset);
        if (n < 0) return readFailure(fromPath, errno);
        if (Status w = writeLimited(to, chunk.get(), static_cast<size_t>(n), toPath, written,
                                    hooks.writeLimit);
            !w)
            return w;
        if (static_cast<size_t>(n) < chunkSize) return Status::success();
        offset += n;
    }
}

} // namespace

Status copyUnflushed(const stdfs::path& from, const stdfs::path& to, const std::string& fromName,
                     const std::string& toName) {
    Fd source;
    struct stat st {};
    if (Status opened = openResolved(from, fromName, source, st); !opened) return opened;
    // O_EXCL: a name that is there already, a link included, is never written through.
    Fd copy(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!copy && errno == EEXIST) return copyFile(fromName, toName);
    // Counted among the replaces, so that a test can make one copy of many fail.
    ++hooks.replacesBegun;
    const Hooks& failures =
        hooks.onlyReplace == 0 || hooks.onlyReplace == hooks.replacesBegun ? hooks : noFailures;
    if (copy && failures.temporaryFails) {
        ::unlink(to.c_str());
        return writeFailure(toName, ENOSPC);
    }
    if (!copy) return writeFailure(toName, errno);
    Status done = copyData(source.get(), fromName, copy.get(), toName, failures.writeLimit);
    // The copy is as private as its source, and writable by its owner as copyFile makes it.
    if (done && ::fchmod(copy.get(), (st.st_mode & 0777) | S_IWUSR) != 0)
        done = writeFailure(toName, errno);
    if (done && copy.close() != 0) done = writeFailure(toName, errno);
    if (!done) ::unlink(to.c_str());
    return done;
}

Status flushAll(const std::string& folder) {
    Fd fd(::open(resolve(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd) return writeFailure(folder, errno);
    if (hooks.flushFails) return writeFailure(folder, EIO);
    if (::syncfs(fd.get()) != 0) return writeFailure(folder, errno);
    return Status::success();
}

Status deleteFile(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (!stdfs::remove(p, ec) && ec)
        return failure(writeCode(ec.value()), "Impossibile eliminare il file", path, describe(ec));
    return Status::success();
}

Status deleteFiles(const std::string& folder, const std::string& pattern) {
    Status result;
    for (const std::string& name : listFiles(folder)) {
        if (!wildcardMatch(name, pattern)) continue;
        std::error_code ec;
        const stdfs::path p = resolve(folder) / name;
        if (!stdfs::remove(p, ec) && ec && result.ok)
            result = failure(writeCode(ec.value()), "Impossibile eliminare il file", p.string(),
                             describe(ec));
    }
    return result;
}

bool isReadOnly(const std::string& path) {
    struct stat st {};
    if (path.empty() || ::stat(resolve(path).c_str(), &st) != 0) return false;
    return !(st.st_mode & S_IWUSR);
}

namespace {
// Making a file writable gives write permission to its owner only; read-only takes it from all.
Status changeWrite(const std::string& path, bool writable) {
    const std::string what = "Impossibile cambiare gli attributi del file";
    const stdfs::path p = resolve(path);
    struct stat st {};
    if (path.empty() || ::stat(p.c_str(), &st) != 0)
        return failure(ErrorCode::Missing, what, path, "il file non esiste");
    const mode_t mode =
        writable ? st.st_mode | S_IWUSR : st.st_mode & ~mode_t{S_IWUSR | S_IWGRP | S_IWOTH};
    if (::chmod(p.c_str(), mode & 07777) != 0)
        return failure(writeCode(errno), what, path, reason(errno));
    return Status::success();
}
} // namespace

Status clearReadOnly(const std::string& path) {
    return changeWrite(path, true);
}
Status setReadOnly(const std::string& path) {
    return changeWrite(path, false);
}

Status createFolder(const std::string& path) {
    std::error_code ec;
    const stdfs::path p = resolve(path);
    if (stdfs::exists(stdfs::symlink_status(p, ec)))
        return failure(ErrorCode::Invalid, "Impossibile creare la cartella", path, reason(EEXIST));
    if (!stdfs::create_directory(p, ec))
        return failure(ec ? writeCode(ec.value()) : ErrorCode::Invalid,
                       "Impossibile creare la cartella", path, ec ? describe(ec) : reason(EEXIST));
    return Status::success();
}

Status removeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::remove_all(resolve(path), ec);
    if (ec)
        return failure(writeCode(ec.value()), "Impossibile eliminare la cartella", path,
                       describe(ec));
    return Status::success();
}

Status renameFolder(const std::string& from, const std::string& to) {
    std::error_code ec;
    stdfs::rename(resolve(from), resolve(to), ec);
    if (ec)
        return failure(writeCode(ec.value()), "Impossibile rinominare la cartella", from,
                       describe(ec));
    return Status::success();
}

std::string currentFolder() {
    std::error_code ec;
    const std::string raw = stdfs::current_path(ec).string();
    return entryText(raw).value_or(raw);
}

std::vector<std::string> unrepresentableFiles(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    for (stdfs::directory_iterator it(resolve(folder), ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string raw = it->path().filename().string();
        std::error_code ec2;
        if (raw.empty() || raw[0] == '.' || !it->is_regular_file(ec2)) continue;
        if (!entryText(raw)) names.push_back(raw);
    }
    std::sort(names.begin(), names.end());
    return names;
}

bool isAbsolute(const std::string& path) {
    return (!path.empty() && (path[0] == '/' || path[0] == '\\')) ||
           (path.size() >= 3 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
}

std::string inFolder(const std::string& folder, const std::string& name) {
    return isAbsolute(name) ? name : folder + name;
}

Status changeFolder(const std::string& path) {
    std::error_code ec;
    stdfs::current_path(resolve(path), ec);
    if (ec)
        return failure(ec.value() == ENOTDIR ? ErrorCode::NotAFile : readCode(ec.value()),
                       "Impossibile aprire la cartella", path, describe(ec));
    return Status::success();
}

Result<std::string> readAll(const std::string& path) {
    Fd fd;
    struct stat st {};
    if (Status opened = openForReading(path, fd, st); !opened) return opened;
    std::string content;
    if (Status read = readRest(fd.get(), st, path, content); !read) return read;
    return content;
}

std::uint64_t contentHash(const std::string& bytes) {
    Hasher hasher;
    hasher.update(bytes.data(), bytes.size());
    return hasher.digest();
}

Result<FileContent> readFile(const std::string& path) {
    Fd fd;
    struct stat st {};
    if (Status opened = openForReading(path, fd, st); !opened) return opened;
    // Size and time from before the read: a change while reading then shows as a change.
    FileContent content;
    content.fingerprint.size = static_cast<std::uintmax_t>(st.st_size);
    content.fingerprint.modified = modifiedNs(st);
    if (Status read = readRest(fd.get(), st, path, content.bytes); !read) return read;
    content.fingerprint.hash = contentHash(content.bytes);
    return content;
}

Result<Fingerprint> fingerprint(const std::string& path) {
    auto content = readFile(path);
    if (!content) return content.status();
    return content->fingerprint;
}

namespace {
// The first CR or LF from p on, or end. Eight bytes at a time: large files are split at every
// opening and every save.
const char* lineEnd(const char* p, const char* end) {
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
    if (content.substr(0, 3) == "\xEF\xBB\xBF") {
        text.layout.bom = std::string(content.substr(0, 3));
        start = 3;
    }
    const char* const data = content.data();
    const char* const end = data + content.size();
    text.lines.reserve(content.size() / 32 + 1);
    const char* p = data + start;
    bool anyEnd = false, onlyLf = true;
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
    text.layout.eol = anyEnd && onlyLf ? "\n" : "\r\n";
    return text;
}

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
    size_t size = layout.bom.size();
    for (const auto& l : lines) size += l.size() + layout.eol.size();
    std::string content(size, '\0');
    char* out = content.data();
    const auto put = [&out](std::string_view piece) {
        std::memcpy(out, piece.data(), piece.size());
        out += piece.size();
    };
    put(layout.bom);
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
    Replacement replacement(path);
    if (Status begun = replacement.begin(); !begun) return begun;
    if (Status written = replacement.write(content.data(), content.size()); !written)
        return written;
    const Target& target = replacement.target();
    return replacement.commit(keptMode(target), keptOwner(target), options);
}

Result<std::string> readRecord(const std::string& path, int number, int recordLength,
                               int fieldLength) {
    Fd fd;
    struct stat st {};
    if (Status opened = openForReading(path, fd, st); !opened) return opened;
    if (recordLength < 0 || fieldLength < 0)
        return failure(ErrorCode::Invalid, readWhat, path, "record non valido");
    std::string field(static_cast<size_t>(fieldLength), ' ');
    if (number < 1) return field;
    const off_t start = static_cast<off_t>(number - 1) * recordLength;
    if (readAt(fd.get(), field.data(), field.size(), start) < 0) return readFailure(path, errno);
    return field;
}

Status writeRecord(const std::string& path, int number, int recordLength, const std::string& text) {
    return writeRecords(path, recordLength, {Record{number, text}});
}

namespace {
struct Patch {
    off_t start;
    std::string_view bytes;
};

// The chunk of the new file at offset: the old bytes, blanks beyond the old end, the patches on
// top.
Status fillChunk(std::string& chunk, off_t offset, int old, off_t oldSize,
                 const std::vector<Patch>& patches, const std::string& path) {
    std::fill(chunk.begin(), chunk.end(), ' ');
    if (old >= 0 && offset < oldSize) {
        const size_t wanted = static_cast<size_t>(std::min<off_t>(oldSize - offset, chunk.size()));
        if (readAt(old, chunk.data(), wanted, offset) < 0) return readFailure(path, errno);
    }
    const off_t end = offset + static_cast<off_t>(chunk.size());
    for (const Patch& p : patches) {
        const off_t from = std::max(p.start, offset);
        const off_t to = std::min(p.start + static_cast<off_t>(p.bytes.size()), end);
        if (from < to)
            std::copy_n(p.bytes.data() + (from - p.start), to - from,
                        chunk.data() + (from - offset));
    }
    return Status::success();
}
} // namespace

Status writeRecords(const std::string& path, int recordLength, const std::vector<Record>& records) {
    const bool valid =
        recordLength > 0 &&
        std::all_of(records.begin(), records.end(), [](const Record& r) { return r.number >= 1; });
    if (!valid) return failure(ErrorCode::Invalid, writeWhat, path, "record non valido");
    Replacement replacement(path);
    if (Status begun = replacement.begin(); !begun) return begun;
    const Target& target = replacement.target();
    Fd old;
    struct stat st {};
    if (target.existed) {
        if (Status opened = openForReading(path, old, st); !opened) return opened;
    }
    off_t size = target.existed ? st.st_size : 0;
    std::vector<Patch> patches;
    for (const Record& r : records) {
        const off_t start = static_cast<off_t>(r.number - 1) * recordLength;
        const size_t length = std::min(r.text.size(), static_cast<size_t>(recordLength));
        patches.push_back({start, std::string_view(r.text).substr(0, length)});
        size = std::max(size, start + recordLength);
    }
    std::string chunk;
    for (off_t offset = 0; offset < size; offset += static_cast<off_t>(chunk.size())) {
        chunk.resize(static_cast<size_t>(std::min<off_t>(size - offset, chunkSize)));
        if (Status filled =
                fillChunk(chunk, offset, old.get(), target.existed ? st.st_size : 0, patches, path);
            !filled)
            return filled;
        if (Status written = replacement.write(chunk.data(), chunk.size()); !written)
            return written;
    }
    return replacement.commit(keptMode(target), keptOwner(target), {});
}

bool isTemporary(const std::string& name) {
    const size_t mark = name.size() >= tempMark.size() + tempRandom + 2
                            ? name.size() - tempMark.size() - tempRandom
                            : std::string::npos;
    if (mark == std::string::npos || name[0] != '.') return false;
    return isTemporaryOf(name, name.substr(0, mark) + std::string(tempMark));
}

Status removeTemporaries(const std::string& folder) {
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
void failOnlyReplace(int number) {
    hooks.onlyReplace = number;
    hooks.replacesBegun = 0;
}
void reset() {
    hooks = Hooks{};
}
} // namespace testing

} // namespace files
