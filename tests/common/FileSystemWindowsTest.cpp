// What only Windows has: the attributes, and files that another program holds open.
#include "common/FileSystem.h"
#include "common/Percorsi.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <windows.h>

namespace {

namespace fs = std::filesystem;

class FileSystemWindows : public ::testing::Test {
protected:
    void TearDown() override { files::testing::reset(); }
    TempFolder dir;
};

DWORD attributesOf(const fs::path& file) {
    return ::GetFileAttributesW(file.c_str());
}

// A handle as another program holds it, closed at the end of the scope.
class HeldOpen {
public:
    HeldOpen(const fs::path& file, DWORD sharing)
        : h_(::CreateFileW(file.c_str(), GENERIC_READ, sharing, nullptr, OPEN_EXISTING,
                           FILE_ATTRIBUTE_NORMAL, nullptr)) {}
    ~HeldOpen() {
        if (h_ != INVALID_HANDLE_VALUE) ::CloseHandle(h_);
    }
    bool held() const { return h_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE h_;
};

// A program that lets nobody else in, or lets others read and write but not rename: the save is
// refused with one message naming the file, and nothing is written, no temporary left. Once the
// file is let go, the save goes through.
TEST_F(FileSystemWindows, AFileHeldOpenByAnotherProgramIsNotWritten) {
    const std::string inUse = ": il file \xe8 in uso da un altro programma";
    for (const DWORD sharing : {DWORD{0}, DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}}) {
        SCOPED_TRACE(sharing);
        TempFolder d;
        d.write("f.txt", "theirs");
        d.write("src.txt", "copied");
        const std::string path = d / "f.txt";
        {
            const HeldOpen other(d.path() / "f.txt", sharing);
            ASSERT_TRUE(other.held());
            const std::function<Status()> saves[] = {
                [&] { return files::replaceFile(path, "mine"); },
                [&] { return files::writeLines(path, {"mine"}); },
                [&] { return files::copyFile(d / "src.txt", path); },
                [&] { return files::writeRecord(path, 1, 4, "mine"); },
            };
            for (const auto& save : saves) {
                const Status s = save();
                EXPECT_EQ(s.code, ErrorCode::WriteFailed);
                EXPECT_EQ(s.error, "Impossibile scrivere il file " + displayPath(path) + inUse);
            }
            if (sharing == 0) {
                const auto read = files::readAll(path);
                EXPECT_EQ(read.code(), ErrorCode::Unreadable);
                EXPECT_EQ(read.error(), "Impossibile leggere il file " + displayPath(path) + inUse);
            }
        }
        EXPECT_EQ(d.read("f.txt"), "theirs");
        EXPECT_EQ(allEntries(d.path()), (std::vector<std::string>{"f.txt", "src.txt"}));
        ASSERT_TRUE(files::replaceFile(path, "mine"));
        EXPECT_EQ(d.read("f.txt"), "mine");
    }
}

TEST_F(FileSystemWindows, HiddenAndSystemFilesAreNotListed) {
    for (const char* name : {"a.txt", "hidden.txt", "system.txt"}) dir.write(name, "");
    ::SetFileAttributesW((dir.path() / "hidden.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ::SetFileAttributesW((dir.path() / "system.txt").c_str(), FILE_ATTRIBUTE_SYSTEM);
    EXPECT_EQ(files::listFiles(dir.str()), std::vector<std::string>{"a.txt"});
}

// The read-only attribute is read-only; made writable, the file is left with the archive
// attribute alone.
TEST_F(FileSystemWindows, ReadOnlyIsTheAttributeAndClearingItLeavesArchiveOnly) {
    dir.write("r.txt", "keep");
    ::SetFileAttributesW((dir.path() / "r.txt").c_str(), FILE_ATTRIBUTE_HIDDEN);
    ASSERT_TRUE(files::setReadOnly(dir / "R.TXT"));
    EXPECT_NE(attributesOf(dir.path() / "r.txt") & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_TRUE(files::isReadOnly(dir / "r.txt"));
    EXPECT_EQ(files::replaceFile(dir / "r.txt", "new").code, ErrorCode::ReadOnly);
    ASSERT_TRUE(files::clearReadOnly(dir / "r.txt"));
    EXPECT_EQ(attributesOf(dir.path() / "r.txt"), DWORD{FILE_ATTRIBUTE_ARCHIVE});
    EXPECT_EQ(files::clearReadOnly(dir / "none.txt").code, ErrorCode::Missing);
}

// A copy (a backup, a working copy) keeps the attributes of its source but read-only, so that
// the next copy can replace it; a replaced file keeps its own.
TEST_F(FileSystemWindows, ACopyKeepsItsSourcesAttributesButReadOnly) {
    using Copier = std::function<Status(const TempFolder&)>;
    const Copier copiers[] = {
        [](const TempFolder& f) { return files::copyFile(f / "a.mac", f / "a.macOLD"); },
        [](const TempFolder& f) {
            return files::writeBackupCopy(f / "a.macOLD", "secret", f / "a.mac");
        },
        [](const TempFolder& f) {
            return files::copyUnflushed(f.path() / "a.mac", f.path() / "a.macOLD", f / "a.mac",
                                        f / "a.macOLD");
        },
    };
    for (const Copier& copy : copiers) {
        TempFolder d;
        d.write("a.mac", "secret");
        ::SetFileAttributesW((d.path() / "a.mac").c_str(),
                             FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_READONLY);
        ASSERT_TRUE(copy(d));
        EXPECT_EQ(d.read("a.macOLD"), "secret");
        const DWORD copied = attributesOf(d.path() / "a.macOLD");
        EXPECT_NE(copied & FILE_ATTRIBUTE_HIDDEN, 0u);
        EXPECT_EQ(copied & FILE_ATTRIBUTE_READONLY, 0u);
        ASSERT_TRUE(copy(d)) << "the copy is replaced by the next one";
    }
}

TEST_F(FileSystemWindows, ReadAndWriteFailuresNameTheFile) {
    fs::create_directory(dir.path() / "sub");
    const std::string none = dir / "none.txt", sub = dir / "sub";
    EXPECT_EQ(files::readAll(none).error(),
              "Impossibile leggere il file " + displayPath(none) + ": il file non esiste");
    EXPECT_EQ(files::readAll(sub).code(), ErrorCode::NotAFile);
    EXPECT_EQ(files::readAll(sub).error(),
              "Impossibile leggere il file " + displayPath(sub) + ": \xe8 una cartella");
    const Status folder = files::replaceFile(sub, "x");
    EXPECT_EQ(folder.code, ErrorCode::NotAFile);
    EXPECT_EQ(folder.error, "Impossibile scrivere il file " + displayPath(sub) + ": \xe8 una cartella");
    const Status missing = files::replaceFile(dir / "none/f.txt", "x");
    EXPECT_EQ(missing.code, ErrorCode::Missing);
    EXPECT_EQ(missing.error,
              "Impossibile scrivere il file " + displayPath(dir / "none/f.txt") +
                  ": la cartella non esiste");
}

} // namespace
