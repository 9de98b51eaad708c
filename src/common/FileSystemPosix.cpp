// The file-system layer's calls on POSIX systems: file descriptors, mkostemp, fsync, rename (or
// an exchange of names) over the original, permission bits and owners, symbolic links followed.
#include "common/FileSystemNative.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace stdfs = std::filesystem;

namespace files {

namespace detail {

namespace {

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

Status readFailure(const std::string& path, int err) {
    if (err == ENOENT) return failure(ErrorCode::Missing, readWhat, path, "il file non esiste");
    return failure(errnoReadCode(err), readWhat, path, errnoReason(err));
}
Status writeFailure(const std::string& path, int err) {
    return failure(errnoWriteCode(err), writeWhat, path, errnoReason(err));
}

std::int64_t modifiedNs(const struct stat& st) {
    return static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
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
    target.name = entryText(p.filename()).value_or(p.filename().string());
    if (!target.existed) return Status::success();
    if (S_ISDIR(target.st.st_mode))
        return failure(ErrorCode::NotAFile, writeWhat, path, errnoReason(EISDIR));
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

// The mode a copy of a file with these bits gets: as private as its source, and writable by
// its owner so that the next copy can replace it.
mode_t copyMode(const struct stat& source) {
    return (source.st_mode & 0777) | S_IWUSR;
}

} // namespace

std::string nativeReason(int code) {
    return errnoReason(code);
}
ErrorCode nativeReadCode(int code) {
    return errnoReadCode(code);
}
ErrorCode nativeWriteCode(int code) {
    return errnoWriteCode(code);
}

bool namesIgnoreCase() {
    return false;
}

std::optional<stdfs::path> spelledOnDisk(const stdfs::path& entry) {
    std::error_code ec;
    if (stdfs::exists(stdfs::symlink_status(entry, ec))) return entry;
    return std::nullopt;
}

bool isHidden(const stdfs::directory_entry&, const std::string& name) {
    return !name.empty() && name[0] == '.';
}

// ---- Reader ----

struct Reader::State {
    Fd fd;
    struct stat st {};
    std::string name;
};

struct ReaderAccess {
    static const Reader::State& of(const Reader& reader) { return *reader.s_; }
};

Reader::Reader() : s_(std::make_unique<State>()) {}
Reader::~Reader() = default;

// O_NONBLOCK: a FIFO in the file's place must not hang the program.
Status Reader::open(const stdfs::path& path, const std::string& name) {
    s_->name = name;
    s_->fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (!s_->fd) return readFailure(name, errno);
    if (::fstat(s_->fd.get(), &s_->st) != 0) return readFailure(name, errno);
    if (S_ISDIR(s_->st.st_mode))
        return failure(ErrorCode::NotAFile, readWhat, name, errnoReason(EISDIR));
    if (!S_ISREG(s_->st.st_mode))
        return failure(ErrorCode::NotAFile, readWhat, name, "non \xe8 un file normale");
    return Status::success();
}

std::uintmax_t Reader::size() const {
    return s_->st.st_size > 0 ? static_cast<std::uintmax_t>(s_->st.st_size) : 0;
}

std::int64_t Reader::modified() const {
    return modifiedNs(s_->st);
}

Result<size_t> Reader::readAt(char* into, size_t size, std::uintmax_t offset) {
    const ssize_t n = detail::readAt(s_->fd.get(), into, size, static_cast<off_t>(offset));
    if (n < 0) return readFailure(s_->name, errno);
    return static_cast<size_t>(n);
}

// ---- Replacement ----

struct Replacement::State {
    std::string path;
    Target target;
    Fd fd;
    stdfs::path temp;
    long long written = 0;
    Hasher hash;
    bool keepTemp = false;
    bool exchanged = false; // the temporary's name now holds the old file
    const Hooks* failures = nullptr;
    bool flush = true;
    std::optional<mode_t> copyMode; // set: the mode of a copy, not the replaced file's

    Status flushTemporary(mode_t mode, std::optional<Owner> owner, Fingerprint& fingerprint);
    Status swapIn();
};

Replacement::Replacement(const std::string& path) : s_(std::make_unique<State>()) {
    s_->path = path;
}

Replacement::~Replacement() {
    s_->fd.reset();
    if (!s_->temp.empty() && !s_->keepTemp) ::unlink(s_->temp.c_str());
}

void Replacement::likeCopyOf(const Reader& source) {
    s_->copyMode = copyMode(source.s_->st);
}

Status Replacement::likeCopyOf(const std::string& source) {
    struct stat st {};
    if (::stat(resolve(source).c_str(), &st) != 0) return readFailure(source, errno);
    s_->copyMode = copyMode(st);
    return Status::success();
}

void Replacement::withoutFlush() {
    s_->flush = false;
}

bool Replacement::replacesFile() const {
    return s_->target.existed;
}

Status Replacement::begin() {
    State& s = *s_;
    s.failures = &failuresOfNextReplace();
    if (s.path.empty()) return failure(ErrorCode::Invalid, writeWhat, s.path, "nome vuoto");
    if (Status found = findTarget(s.path, s.target); !found) return found;
    if (Status writable = checkWritable(s.path, s.target); !writable) return writable;
    // An earlier save of this file that was interrupted left these.
    const std::string prefix = temporaryPrefix(s.target.name);
    removeTemporariesIf(s.target.folder,
                        [&](const std::string& name) { return isTemporaryOf(name, prefix); });
    std::string pattern =
        (s.target.folder / pathOf(prefix + std::string(tempRandom, 'X'))).string();
    if (s.failures->temporaryFails)
        errno = ENOSPC;
    else
        s.fd.reset(::mkostemp(pattern.data(), O_CLOEXEC));
    if (!s.fd) {
        const int err = errno;
        if (err == ENOENT)
            return failure(ErrorCode::Missing, writeWhat, s.path, "la cartella non esiste");
        if (err == EACCES || err == EPERM)
            return failure(ErrorCode::NotWritable, writeWhat, s.path,
                           "questo utente non ha il permesso di scrivere nella cartella");
        return writeFailure(s.path, err);
    }
    s.temp = pattern;
    return Status::success();
}

Status Replacement::write(const char* data, size_t size) {
    s_->hash.update(data, size);
    return writeLimited(s_->fd.get(), data, size, s_->path, s_->written, s_->failures->writeLimit);
}

Status Replacement::State::flushTemporary(mode_t mode, std::optional<Owner> owner,
                                          Fingerprint& fingerprint) {
    // Owner before mode: a change of owner clears the set-id bits. Where the process may not give
    // the file its owner, the group alone may still be allowed; otherwise the file becomes ours.
    if (owner && ::fchown(fd.get(), owner->uid, owner->gid) != 0)
        (void)::fchown(fd.get(), static_cast<uid_t>(-1), owner->gid);
    if (::fchmod(fd.get(), mode) != 0) return writeFailure(path, errno);
    if (flush) {
        if (failures->flushFails) return writeFailure(path, EIO);
        if (::fsync(fd.get()) != 0) return writeFailure(path, errno);
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) return writeFailure(path, errno);
    fingerprint = {static_cast<std::uintmax_t>(written), modifiedNs(st), hash.digest()};
    if (fd.close() != 0) return writeFailure(path, errno);
    return Status::success();
}

// Exchanging the names rather than renaming keeps the old file under the temporary's name until
// the folder is flushed, so that a failed flush can be undone.
Status Replacement::State::swapIn() {
    if (failures->renameFails) return writeFailure(path, EBUSY);
    if (target.existed && exchangeNames(temp, target.file)) {
        exchanged = true;
        return Status::success();
    }
    if (::rename(temp.c_str(), target.file.c_str()) != 0) return writeFailure(path, errno);
    return Status::success();
}

Status Replacement::commit(const ReplaceOptions& options) {
    State& s = *s_;
    // A replaced file keeps its permissions, owner and group; a new one gets the usual mode.
    const mode_t mode = s.copyMode         ? *s.copyMode
                        : s.target.existed ? s.target.st.st_mode & 07777
                                           : newFileMode();
    const std::optional<Owner> owner =
        s.target.existed ? std::optional<Owner>(Owner{s.target.st.st_uid, s.target.st.st_gid})
                         : std::nullopt;
    Fingerprint written;
    if (Status flushed = s.flushTemporary(mode, owner, written); !flushed) return flushed;
    Fd folder(::open(s.target.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return writeFailure(s.path, errno);
    if (hooks.beforeRename) hooks.beforeRename();
    if (options.expected && !unchanged(s.target.file, *options.expected))
        return failure(ErrorCode::ChangedOnDisk, writeWhat, s.path,
                       "il file \xe8 stato modificato da altri dopo la lettura");
    if (s.failures->interrupt) {
        s.keepTemp = true;
        return failure(ErrorCode::WriteFailed, writeWhat, s.path, "salvataggio interrotto");
    }
    if (Status swapped = s.swapIn(); !swapped) return swapped;
    const bool exchanged = s.exchanged;
    if (!s.flush) {
        if (!exchanged) s.temp.clear();
        if (options.written) *options.written = written;
        return Status::success();
    }
    // Without the folder on the disk, a power cut could bring the old file back.
    const int err = s.failures->folderFlushFails ? EIO : ::fsync(folder.get()) == 0 ? 0 : errno;
    if (!exchanged) s.temp.clear();
    if (err != 0 && err != EINVAL && err != ENOTSUP) {
        // Undone, so that a failed save leaves the file as it was (the temporary then goes).
        bool undone = true;
        if (exchanged)
            undone = exchangeNames(s.temp, s.target.file);
        else if (!s.target.existed)
            ::unlink(s.target.file.c_str());
        else
            undone = false; // renamed over the old file, which is gone
        (void)::fsync(folder.get());
        return failure(ErrorCode::WriteFailed, writeWhat, s.path,
                       std::string(undone ? "" : "il file \xe8 stato sostituito, ma ") +
                           "la cartella non \xe8 stata registrata sul disco (" + errnoReason(err) +
                           ")");
    }
    if (options.written) *options.written = written;
    return Status::success();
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

} // namespace detail

using namespace detail;

Status copyUnflushed(const stdfs::path& from, const stdfs::path& to, const std::string& fromName,
                     const std::string& toName) {
    Reader source;
    if (Status opened = source.open(from, fromName); !opened) return opened;
    // O_EXCL: a name that is there already, a link included, is never written through.
    Fd copy(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!copy && errno == EEXIST) return copyFile(fromName, toName);
    // Counted among the replaces, so that a test can make one copy of many fail.
    const Hooks& failures = failuresOfNextReplace();
    if (copy && failures.temporaryFails) {
        ::unlink(to.c_str());
        return writeFailure(toName, ENOSPC);
    }
    if (!copy) return writeFailure(toName, errno);
    const auto& read = ReaderAccess::of(source);
    Status done = copyData(read.fd.get(), fromName, copy.get(), toName, failures.writeLimit);
    // The copy is as private as its source, and writable by its owner as copyFile makes it.
    if (done && ::fchmod(copy.get(), copyMode(read.st)) != 0) done = writeFailure(toName, errno);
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
        return failure(errnoWriteCode(errno), what, path, errnoReason(errno));
    return Status::success();
}
} // namespace

Status clearReadOnly(const std::string& path) {
    return changeWrite(path, true);
}
Status setReadOnly(const std::string& path) {
    return changeWrite(path, false);
}

} // namespace files
