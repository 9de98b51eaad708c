// The file-system layer's calls on Windows: wide-character paths, handles opened with sharing
// that lets other programs read, ReplaceFileW (which keeps the replaced file's attributes and
// security) or MoveFileExW with write-through into place, the read-only attribute.
#include "common/FileSystemNative.h"

#include <windows.h>

namespace stdfs = std::filesystem;

namespace files {

namespace detail {

namespace {

constexpr DWORD shareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
// What a copy carries over from its source; read-only is left behind, so that the next copy can
// replace it.
constexpr DWORD copiedAttributes = FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                                   FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
// The error a failing disk gives, for the injected failures.
constexpr DWORD diskFull = ERROR_DISK_FULL;
constexpr DWORD ioError = ERROR_WRITE_FAULT;

// A handle closed when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE h = INVALID_HANDLE_VALUE) : h_(h) {}
    ~Handle() { reset(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    HANDLE get() const { return h_; }
    explicit operator bool() const { return h_ != INVALID_HANDLE_VALUE; }
    void reset(HANDLE h = INVALID_HANDLE_VALUE) {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
        h_ = h;
    }
    // Closes now, reporting the error a delayed write may give.
    bool close() {
        const bool closed = ::CloseHandle(h_) != 0;
        h_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE h_;
};

bool missing(DWORD err) {
    return err == ERROR_FILE_NOT_FOUND || err == ERROR_PATH_NOT_FOUND;
}

Status readFailure(const std::string& path, DWORD err) {
    if (missing(err)) return failure(ErrorCode::Missing, readWhat, path, "il file non esiste");
    return failure(nativeReadCode(static_cast<int>(err)), readWhat, path,
                   nativeReason(static_cast<int>(err)));
}
Status writeFailure(const std::string& path, DWORD err) {
    return failure(nativeWriteCode(static_cast<int>(err)), writeWhat, path,
                   nativeReason(static_cast<int>(err)));
}

// Nanoseconds since 1970 (the system counts tenths of microseconds since 1601).
std::int64_t nanoseconds(const FILETIME& time) {
    const std::int64_t ticks =
        (static_cast<std::int64_t>(time.dwHighDateTime) << 32) | time.dwLowDateTime;
    return (ticks - 116444736000000000LL) * 100;
}

std::uintmax_t sizeOf(DWORD high, DWORD low) {
    return (static_cast<std::uintmax_t>(high) << 32) | low;
}

struct Attributes {
    DWORD flags = INVALID_FILE_ATTRIBUTES;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
};

// The attributes of a name; 0 when there are, else the system's error.
DWORD attributesOf(const stdfs::path& path, Attributes& into) {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data))
        return ::GetLastError();
    into = {data.dwFileAttributes, sizeOf(data.nFileSizeHigh, data.nFileSizeLow),
            nanoseconds(data.ftLastWriteTime)};
    return 0;
}

// Reads up to size bytes at offset; fewer only at the end of the file. False with the error.
bool readAt(HANDLE h, char* into, size_t size, std::uintmax_t offset, size_t& done, DWORD& err) {
    done = 0;
    while (done < size) {
        const DWORD asked = static_cast<DWORD>(std::min<size_t>(size - done, 1u << 30));
        OVERLAPPED at{};
        const std::uintmax_t from = offset + done;
        at.Offset = static_cast<DWORD>(from & 0xFFFFFFFFu);
        at.OffsetHigh = static_cast<DWORD>(from >> 32);
        DWORD got = 0;
        if (!::ReadFile(h, into + done, asked, &got, &at)) {
            err = ::GetLastError();
            if (err == ERROR_HANDLE_EOF) break;
            return false;
        }
        if (got == 0) break;
        done += got;
    }
    return true;
}

// Writes all of it, or fails as a full disk would once the injected limit is reached.
Status writeLimited(HANDLE h, const char* data, size_t size, const std::string& path,
                    long long& written, long long limit) {
    size_t done = 0;
    while (done < size) {
        size_t chunk = std::min<size_t>(size - done, 1u << 30);
        if (limit >= 0) {
            if (written >= limit) return writeFailure(path, diskFull);
            chunk = std::min<size_t>(chunk, static_cast<size_t>(limit - written));
        }
        DWORD put = 0;
        if (!::WriteFile(h, data + done, static_cast<DWORD>(chunk), &put, nullptr))
            return writeFailure(path, ::GetLastError());
        done += put;
        written += put;
    }
    return Status::success();
}

// Where a save lands: the path itself, or the final target of the symbolic links it names.
struct Target {
    stdfs::path file;
    stdfs::path folder;
    std::string name;
    bool existed = false;
    Attributes attributes;
};

Status findTarget(const std::string& path, Target& target) {
    stdfs::path p = resolve(path);
    for (int links = 0;; ++links) {
        const DWORD err = attributesOf(p, target.attributes);
        if (err != 0) {
            if (!missing(err)) return writeFailure(path, err);
            target.existed = false;
            break;
        }
        target.existed = true;
        std::error_code ec;
        if (!(target.attributes.flags & FILE_ATTRIBUTE_REPARSE_POINT) || !stdfs::is_symlink(p, ec))
            break;
        if (links == maxLinks)
            return failure(ErrorCode::Invalid, writeWhat, path, "troppi collegamenti simbolici");
        const stdfs::path to = stdfs::read_symlink(p, ec);
        if (ec) return failure(writeCode(ec), writeWhat, path, describe(ec));
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    target.file = p;
    target.folder = p.has_parent_path() ? p.parent_path() : stdfs::path(".");
    target.name = textOf(p.filename());
    if (target.existed && (target.attributes.flags & FILE_ATTRIBUTE_DIRECTORY))
        return failure(ErrorCode::NotAFile, writeWhat, path, "\xe8 una cartella");
    return Status::success();
}

// The read-only attribute is the user's mark, which the callers may clear after telling the
// user. A file this user may not write, or that another program holds open without letting
// others write or rename it, is refused before anything is written.
Status checkWritable(const std::string& path, const Target& target) {
    if (!target.existed) return Status::success();
    if (target.attributes.flags & FILE_ATTRIBUTE_READONLY)
        return failure(ErrorCode::ReadOnly, writeWhat, path, "il file \xe8 di sola lettura");
    Handle probe(::CreateFileW(target.file.c_str(), GENERIC_WRITE | DELETE, shareAll, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (probe) return Status::success();
    const DWORD err = ::GetLastError();
    if (err == ERROR_ACCESS_DENIED)
        return failure(ErrorCode::NotWritable, writeWhat, path,
                       "questo utente non ha il permesso di modificarlo");
    return writeFailure(path, err);
}

// The attributes a copy of a file with these gets, and a replaced file keeps.
DWORD copyAttributes(DWORD source) {
    const DWORD kept = source & copiedAttributes;
    return kept == 0 ? FILE_ATTRIBUTE_NORMAL : kept;
}

} // namespace

std::string nativeReason(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return "il file o la cartella non esiste";
    case ERROR_ACCESS_DENIED:
        return "permesso negato";
    case ERROR_WRITE_PROTECT:
        return "il disco \xe8 di sola lettura";
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return "spazio su disco esaurito";
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_USER_MAPPED_FILE:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT:
    case ERROR_UNABLE_TO_MOVE_REPLACEMENT_2:
        return "il file \xe8 in uso da un altro programma";
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_CRC:
    case ERROR_IO_DEVICE:
        return "errore di lettura o scrittura sul disco";
    case ERROR_DIRECTORY:
        return "una parte del percorso non \xe8 una cartella";
    case ERROR_CANT_RESOLVE_FILENAME:
        return "troppi collegamenti simbolici";
    case ERROR_FILENAME_EXCED_RANGE:
        return "nome troppo lungo";
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return "nome non valido";
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return "esiste gi\xe0";
    case ERROR_DIR_NOT_EMPTY:
        return "la cartella non \xe8 vuota";
    case ERROR_NOT_SAME_DEVICE:
        return "i due nomi sono su dischi diversi";
    case ERROR_TOO_MANY_OPEN_FILES:
        return "troppi file aperti";
    case ERROR_NOT_ENOUGH_MEMORY:
    case ERROR_OUTOFMEMORY:
        return "memoria insufficiente";
    case ERROR_NOT_READY:
        return "il disco non \xe8 pronto";
    case ERROR_BAD_NETPATH:
    case ERROR_NETNAME_DELETED:
    case ERROR_UNEXP_NET_ERR:
        return "la cartella di rete non risponde";
    default:
        return "errore di sistema " + std::to_string(code);
    }
}

ErrorCode nativeReadCode(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ErrorCode::Missing;
    default:
        return ErrorCode::Unreadable;
    }
}

ErrorCode nativeWriteCode(int code) {
    switch (static_cast<DWORD>(code)) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ErrorCode::Missing;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return ErrorCode::NotWritable;
    case ERROR_CANT_RESOLVE_FILENAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
        return ErrorCode::Invalid;
    default:
        return ErrorCode::WriteFailed;
    }
}

bool namesIgnoreCase() {
    return true;
}

std::optional<stdfs::path> spelledOnDisk(const stdfs::path& entry) {
    // A "*" or "?" would be a pattern to FindFirstFileW; no name on Windows holds one.
    if (entry.filename().native().find_first_of(L"*?") != std::wstring::npos) return std::nullopt;
    WIN32_FIND_DATAW found;
    const HANDLE search = ::FindFirstFileW(entry.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return std::nullopt;
    ::FindClose(search);
    stdfs::path spelled = entry;
    spelled.replace_filename(found.cFileName);
    return spelled;
}

bool isHidden(const stdfs::directory_entry& entry, const std::string& name) {
    if (!name.empty() && name[0] == '.') return true;
    const DWORD flags = ::GetFileAttributesW(entry.path().c_str());
    return flags != INVALID_FILE_ATTRIBUTES &&
           (flags & (FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) != 0;
}

// ---- Reader ----

struct Reader::State {
    Handle handle;
    std::string name;
    std::uintmax_t size = 0;
    std::int64_t modified = 0;
    DWORD attributes = 0;
};

struct ReaderAccess {
    static const Reader::State& of(const Reader& reader) { return *reader.s_; }
};

Reader::Reader() : s_(std::make_unique<State>()) {}
Reader::~Reader() = default;

// Other programs may go on reading, writing and renaming the file while it is read; one that
// holds it without letting others read it makes this a clear failure, not a wait.
Status Reader::open(const stdfs::path& path, const std::string& name) {
    s_->name = name;
    Attributes attributes;
    if (const DWORD err = attributesOf(path, attributes); err != 0) return readFailure(name, err);
    if (attributes.flags & FILE_ATTRIBUTE_DIRECTORY)
        return failure(ErrorCode::NotAFile, readWhat, name, "\xe8 una cartella");
    s_->handle.reset(::CreateFileW(path.c_str(), GENERIC_READ, shareAll, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!s_->handle) return readFailure(name, ::GetLastError());
    if (::GetFileType(s_->handle.get()) != FILE_TYPE_DISK)
        return failure(ErrorCode::NotAFile, readWhat, name, "non \xe8 un file normale");
    BY_HANDLE_FILE_INFORMATION info;
    if (!::GetFileInformationByHandle(s_->handle.get(), &info))
        return readFailure(name, ::GetLastError());
    s_->size = sizeOf(info.nFileSizeHigh, info.nFileSizeLow);
    s_->modified = nanoseconds(info.ftLastWriteTime);
    s_->attributes = info.dwFileAttributes;
    return Status::success();
}

std::uintmax_t Reader::size() const {
    return s_->size;
}

std::int64_t Reader::modified() const {
    return s_->modified;
}

Result<size_t> Reader::readAt(char* into, size_t size, std::uintmax_t offset) {
    size_t done = 0;
    DWORD err = 0;
    if (!detail::readAt(s_->handle.get(), into, size, offset, done, err))
        return readFailure(s_->name, err);
    return done;
}

// ---- Replacement ----

struct Replacement::State {
    std::string path;
    Target target;
    Handle handle;
    stdfs::path temp;
    long long written = 0;
    Hasher hash;
    bool keepTemp = false;
    const Hooks* failures = nullptr;
    bool flush = true;
    std::optional<DWORD> copyAttributes; // set: the attributes of a copy

    Status createTemporary();
    Status swapIn(stdfs::path& backup);
};

Replacement::Replacement(const std::string& path) : s_(std::make_unique<State>()) {
    s_->path = path;
}

Replacement::~Replacement() {
    s_->handle.reset();
    if (!s_->temp.empty() && !s_->keepTemp) ::DeleteFileW(s_->temp.c_str());
}

void Replacement::likeCopyOf(const Reader& source) {
    s_->copyAttributes = copyAttributes(ReaderAccess::of(source).attributes);
}

Status Replacement::likeCopyOf(const std::string& source) {
    Attributes attributes;
    if (const DWORD err = attributesOf(resolve(source), attributes); err != 0)
        return readFailure(source, err);
    s_->copyAttributes = copyAttributes(attributes.flags);
    return Status::success();
}

void Replacement::withoutFlush() {
    s_->flush = false;
}

bool Replacement::replacesFile() const {
    return s_->target.existed;
}

// A new name beside the target, made only if no other file has it.
Status Replacement::State::createTemporary() {
    const std::string prefix = temporaryPrefix(target.name);
    DWORD err = diskFull;
    for (int attempt = 0; attempt < 100 && !failures->temporaryFails; ++attempt) {
        const stdfs::path name = target.folder / pathOf(temporaryName(prefix));
        handle.reset(::CreateFileW(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (handle) {
            temp = name;
            return Status::success();
        }
        err = ::GetLastError();
        if (err != ERROR_FILE_EXISTS && err != ERROR_ALREADY_EXISTS) break;
    }
    if (missing(err)) return failure(ErrorCode::Missing, writeWhat, path, "la cartella non esiste");
    if (err == ERROR_ACCESS_DENIED)
        return failure(ErrorCode::NotWritable, writeWhat, path,
                       "questo utente non ha il permesso di scrivere nella cartella");
    return writeFailure(path, err);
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
    return s.createTemporary();
}

Status Replacement::write(const char* data, size_t size) {
    s_->hash.update(data, size);
    return writeLimited(s_->handle.get(), data, size, s_->path, s_->written,
                        s_->failures->writeLimit);
}

// ReplaceFileW keeps the replaced file's attributes, security and creation time; the old file
// stays under a second temporary name until the new one is in place, so that the step after can
// still be undone. A new file is moved into place with write-through.
Status Replacement::State::swapIn(stdfs::path& backup) {
    if (failures->renameFails) return writeFailure(path, ERROR_SHARING_VIOLATION);
    if (!target.existed) {
        if (!::MoveFileExW(temp.c_str(), target.file.c_str(),
                           MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return writeFailure(path, ::GetLastError());
        temp.clear();
        return Status::success();
    }
    const std::string prefix = temporaryPrefix(target.name);
    backup = target.folder / pathOf(temporaryName(prefix));
    if (::ReplaceFileW(target.file.c_str(), temp.c_str(), backup.c_str(),
                       REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
        temp.clear();
        return Status::success();
    }
    const DWORD err = ::GetLastError();
    // The replaced file went to the backup name but the new one could not take its place.
    if (err == ERROR_UNABLE_TO_MOVE_REPLACEMENT_2)
        ::MoveFileExW(backup.c_str(), target.file.c_str(), MOVEFILE_WRITE_THROUGH);
    backup.clear();
    return writeFailure(path, err);
}

Status Replacement::commit(const ReplaceOptions& options) {
    State& s = *s_;
    if (s.flush) {
        if (s.failures->flushFails) return writeFailure(s.path, ioError);
        if (!::FlushFileBuffers(s.handle.get())) return writeFailure(s.path, ::GetLastError());
    }
    if (!s.handle.close()) return writeFailure(s.path, ::GetLastError());
    // A copy takes its source's attributes, a replaced file keeps its own: given to the new file
    // before it takes the old one's place (ReplaceFileW keeps them too, but not every system
    // that runs Windows programs does).
    const DWORD attributes = s.copyAttributes   ? *s.copyAttributes
                             : s.target.existed ? copyAttributes(s.target.attributes.flags)
                                                : 0;
    if (attributes != 0 && !::SetFileAttributesW(s.temp.c_str(), attributes))
        return writeFailure(s.path, ::GetLastError());
    if (hooks.beforeRename) hooks.beforeRename();
    if (options.expected && !unchanged(s.target.file, *options.expected))
        return failure(ErrorCode::ChangedOnDisk, writeWhat, s.path,
                       "il file \xe8 stato modificato da altri dopo la lettura");
    if (s.failures->interrupt) {
        s.keepTemp = true;
        return failure(ErrorCode::WriteFailed, writeWhat, s.path, "salvataggio interrotto");
    }
    stdfs::path backup;
    if (Status swapped = s.swapIn(backup); !swapped) return swapped;
    // Windows records the new name with the move itself (written through for a new file): there
    // is no folder to flush. The injected failure of that step undoes the replace, so that the
    // file is as it was.
    if (s.flush && s.failures->folderFlushFails) {
        if (backup.empty())
            ::DeleteFileW(s.target.file.c_str());
        else
            ::MoveFileExW(backup.c_str(), s.target.file.c_str(),
                          MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
        return failure(ErrorCode::WriteFailed, writeWhat, s.path,
                       "la cartella non \xe8 stata registrata sul disco (" + nativeReason(ioError) +
                           ")");
    }
    if (!backup.empty()) ::DeleteFileW(backup.c_str());
    if (attributes != 0) ::SetFileAttributesW(s.target.file.c_str(), attributes);
    // The time as the disk now has it; unknown, the next save finds the file changed and says so.
    Attributes written;
    attributesOf(s.target.file, written);
    if (options.written)
        *options.written = {static_cast<std::uintmax_t>(s.written), written.modified,
                            s.hash.digest()};
    return Status::success();
}

} // namespace detail

using namespace detail;

Status copyUnflushed(const stdfs::path& from, const stdfs::path& to, const std::string& fromName,
                     const std::string& toName) {
    Reader source;
    if (Status opened = source.open(from, fromName); !opened) return opened;
    const auto& read = ReaderAccess::of(source);
    // CREATE_NEW: a name that is there already, a link included, is never written through.
    Handle copy(::CreateFileW(to.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_NEW,
                              copyAttributes(read.attributes), nullptr));
    const DWORD err = copy ? 0 : ::GetLastError();
    if (err == ERROR_FILE_EXISTS || err == ERROR_ALREADY_EXISTS) return copyFile(fromName, toName);
    // Counted among the replaces, so that a test can make one copy of many fail.
    const Hooks& failures = failuresOfNextReplace();
    if (copy && failures.temporaryFails) {
        copy.reset();
        ::DeleteFileW(to.c_str());
        return writeFailure(toName, diskFull);
    }
    if (!copy) return writeFailure(toName, err);
    Status done;
    std::unique_ptr<char[]> chunk(new char[chunkSize]);
    long long written = 0;
    for (std::uintmax_t offset = 0; done;) {
        const auto n = source.readAt(chunk.get(), chunkSize, offset);
        if (!n) {
            done = n.status();
            break;
        }
        done = writeLimited(copy.get(), chunk.get(), *n, toName, written, failures.writeLimit);
        if (*n < chunkSize) break;
        offset += *n;
    }
    if (done && !copy.close()) done = writeFailure(toName, ::GetLastError());
    if (!done) {
        copy.reset();
        ::DeleteFileW(to.c_str());
    }
    return done;
}

// Windows has no flush of a whole disk for a user: each plain file of the folder is flushed.
Status flushAll(const std::string& folder) {
    const stdfs::path p = resolve(folder);
    Attributes attributes;
    if (const DWORD err = attributesOf(p, attributes); err != 0) return writeFailure(folder, err);
    if (hooks.flushFails) return writeFailure(folder, ioError);
    std::error_code ec;
    for (stdfs::directory_iterator it(p, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code ec2;
        if (!it->is_regular_file(ec2)) continue;
        Handle file(::CreateFileW(it->path().c_str(), GENERIC_WRITE, shareAll, nullptr,
                                  OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
        if (!file || !::FlushFileBuffers(file.get()))
            return failure(ErrorCode::WriteFailed, writeWhat, forMessage(it->path()),
                           nativeReason(static_cast<int>(::GetLastError())));
    }
    if (ec) return failure(writeCode(ec), writeWhat, folder, describe(ec));
    return Status::success();
}

bool isReadOnly(const std::string& path) {
    if (path.empty()) return false;
    const DWORD flags = ::GetFileAttributesW(resolve(path).c_str());
    return flags != INVALID_FILE_ATTRIBUTES && (flags & FILE_ATTRIBUTE_READONLY) != 0;
}

namespace {
Status changeAttributes(const std::string& path, bool readOnly) {
    const std::string what = "Impossibile cambiare gli attributi del file";
    const stdfs::path p = resolve(path);
    const DWORD flags = path.empty() ? INVALID_FILE_ATTRIBUTES : ::GetFileAttributesW(p.c_str());
    if (flags == INVALID_FILE_ATTRIBUTES)
        return failure(ErrorCode::Missing, what, path, "il file non esiste");
    // Made writable, the file is left with the archive attribute alone.
    if (!::SetFileAttributesW(p.c_str(), readOnly ? flags | FILE_ATTRIBUTE_READONLY
                                                  : FILE_ATTRIBUTE_ARCHIVE)) {
        const DWORD err = ::GetLastError();
        return failure(nativeWriteCode(static_cast<int>(err)), what, path,
                       nativeReason(static_cast<int>(err)));
    }
    return Status::success();
}
} // namespace

Status clearReadOnly(const std::string& path) {
    return changeAttributes(path, false);
}
Status setReadOnly(const std::string& path) {
    return changeAttributes(path, true);
}

} // namespace files
