#pragma once
// Inside the file-system layer: what FileSystem.cpp (the logic every system shares) and the one
// implementation of the system's calls (FileSystemPosix.cpp or FileSystemWindows.cpp) ask of each
// other. Nothing outside the layer includes this file.
#include "common/FileSystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace files::detail {

namespace stdfs = std::filesystem;

// ---- Shared, in FileSystem.cpp ----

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
extern Hooks hooks;
// Counts a replace (or a straight copy) as begun; the injected failures it is to meet, or none
// when they are meant for another one.
const Hooks& failuresOfNextReplace();

constexpr std::string_view tempMark = ".vantor-tmp-";
constexpr size_t tempRandom = 6; // letters or digits after the mark
constexpr size_t chunkSize = size_t{1} << 18;
constexpr int maxLinks = 40;

extern const std::string readWhat;  // "Impossibile leggere il file"
extern const std::string writeWhat; // "Impossibile scrivere il file"

Status failure(ErrorCode code, const std::string& what, const std::string& path,
               const std::string& why);
// The Italian reason and the code of an error of the C library (errno).
std::string errnoReason(int err);
ErrorCode errnoReadCode(int err);
ErrorCode errnoWriteCode(int err);
// The same for an error of std::filesystem, in the C library's codes or in the system's.
std::string describe(const std::error_code& ec);
ErrorCode writeCode(const std::error_code& ec);
ErrorCode readCode(const std::error_code& ec);

// The name's bytes in UTF-8 (on POSIX, the bytes as they stand on disk); nullopt for a UTF-16
// name that is not well formed.
std::optional<std::string> utf8Of(const stdfs::path& name);
// A name on disk as Windows-1252 text: nullopt when a character has no Windows-1252 form; a
// name that is not UTF-8 (only POSIX has those) is taken as it stands.
std::optional<std::string> entryText(const stdfs::path& name);
// A path on disk as a message shows it.
std::string forMessage(const stdfs::path& path);

std::string temporaryPrefix(const std::string& name);
bool isTemporaryOf(const std::string& entry, const std::string& prefix);
// A temporary's name: the prefix and tempRandom letters or digits drawn at random.
std::string temporaryName(const std::string& prefix);
// Removes the temporaries of the folder whose names pass the test. The first failure is the
// result.
Status removeTemporariesIf(const stdfs::path& folder,
                           const std::function<bool(const std::string&)>& test);

// The file on disk is still the one of the fingerprint (size, time, then content).
bool unchanged(const stdfs::path& file, const Fingerprint& expected);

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
    std::uint64_t digest() const;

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
    std::uint64_t merged() const;

    std::uint64_t lanes_[4] = {p1 + p2, p2, 0, 0 - p1};
    char buffer_[32];
    size_t buffered_ = 0;
    std::uint64_t total_ = 0;
};

// ---- One implementation per system ----

// The system's own error codes (errno on POSIX, GetLastError on Windows).
std::string nativeReason(int code);
ErrorCode nativeReadCode(int code);
ErrorCode nativeWriteCode(int code);

// The system finds names without regard to case by itself (Windows): the layer then looks up no
// folder for another case.
bool namesIgnoreCase();
// The entry as the disk spells it (Windows: found in any case, and with the case it has there),
// or nullopt when there is none.
std::optional<stdfs::path> spelledOnDisk(const stdfs::path& entry);
// Entries that listFiles leaves out besides folders: hidden (and, on Windows, system) files.
bool isHidden(const stdfs::directory_entry& entry, const std::string& name);

// A plain file open for reading, closed when it goes.
class Reader {
public:
    Reader();
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;
    // Opens the file as it stands on disk; failures name it as `name`. Folders, devices and
    // pipes are refused (NotAFile), without waiting for a writer.
    Status open(const stdfs::path& path, const std::string& name);
    std::uintmax_t size() const;
    std::int64_t modified() const; // nanoseconds, as the system counts them
    // Up to size bytes from offset; fewer only at the end of the file.
    Result<size_t> readAt(char* into, size_t size, std::uintmax_t offset);

private:
    friend class Replacement;
    friend struct ReaderAccess; // the system's own calls on the open file
    struct State;
    std::unique_ptr<State> s_;
};

// One atomic replace: a temporary written next to the target, flushed, checked, then put in the
// target's place. Until commit succeeds the target is untouched, and whatever happens no
// temporary is left (except on the injected interruption).
class Replacement {
public:
    explicit Replacement(const std::string& path);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // The written file gets what a copy of this source gets, not what the replaced file had:
    // its permissions (attributes), and writable so that the next copy can replace it.
    void likeCopyOf(const Reader& source);
    // The same for a source named as the program names it; a read failure when it is missing.
    Status likeCopyOf(const std::string& source);
    // Neither the written file nor its folder are flushed by commit.
    void withoutFlush();

    Status begin();
    // There was a file to replace (through its links).
    bool replacesFile() const;
    Status write(const char* data, size_t size);
    Status commit(const ReplaceOptions& options = {});

private:
    struct State;
    std::unique_ptr<State> s_;
};

} // namespace files::detail
