// What only POSIX systems have: names that differ only in case, symbolic links, permission bits,
// owners, other users, pipes. Not part of the Windows build.
#include "common/FileSystem.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

// TearDown clears any injected failure so that none carries over into the next test.
class FileSystemPosix : public ::testing::Test {
protected:
    void TearDown() override { files::testing::reset(); }
    TempFolder dir;
};

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits. A failed stat
// is recorded as a test failure and gives 0, because st starts zeroed.
mode_t modeOf(const std::string& path) {
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st.st_mode & 07777;
}

// The layer's paths stand for themselves in messages here.
Status unflushed(const fs::path& from, const fs::path& to) {
    // copyUnflushed takes the names used in messages apart from the paths.
    return files::copyUnflushed(from, to, from.string(), to.string());
}

constexpr uid_t nobody = 65534;

// The names as the disk spells them, whatever case the program used.
TEST_F(FileSystemPosix, ResolveGivesTheNamesAsTheDiskHasThem) {
    dir.write("MAC/Punz1.mac", "x");
    EXPECT_EQ(files::resolve(dir.str() + "\\mac\\PUNZ1.MAC"), dir.path() / "MAC" / "Punz1.mac");
    EXPECT_EQ(files::resolve(dir.str() + "\\mac\\New\\A.txt"),
              dir.path() / "MAC" / "New" / "A.txt");
}

// When two names differ only in case, an exact spelling picks its own file. A spelling that
// matches neither gets the first by name: ORBA-GEN.CNF sorts before Orba-Gen.cnf because R (0x52)
// is below r (0x72).
TEST_F(FileSystemPosix, ExactMatchWinsOverOtherCase) {
    dir.write("Orba-Gen.cnf", "a");
    dir.write("ORBA-GEN.CNF", "b");
    EXPECT_EQ(files::resolve(dir / "ORBA-GEN.CNF"), dir.path() / "ORBA-GEN.CNF");
    EXPECT_EQ(files::resolve(dir / "Orba-Gen.cnf"), dir.path() / "Orba-Gen.cnf");
    EXPECT_EQ(*files::readAll(dir / "orba-gen.cnf"), "b"); // no exact: first of the others by name
}

// Each writer saves through a link and through a link to a link. The links must stay links, and
// the target gets the new bytes but keeps its 0640 mode. Neither folder may keep a temporary.
TEST_F(FileSystemPosix, SavingThroughASymbolicLinkReplacesItsTarget) {
    struct Writer {
        const char* label;
        std::function<Status(const std::string&)> save;
        const char* expected;
    };
    const Writer writers[] = {
        {"replaceFile", [](const std::string& p) { return files::replaceFile(p, "new\r\n"); },
         "new\r\n"},
        {"writeLines",
         [](const std::string& p) {
             return files::writeLines(p, {"new", "x"});
         },
         "new\r\nx\r\n"},
        {"copyFile", [&](const std::string& p) { return files::copyFile(dir / "src.txt", p); },
         "copied"},
        {"writeRecord", [](const std::string& p) { return files::writeRecord(p, 1, 4, "rec"); },
         "rec\r\n"},
    };
    // The source's mode matches the target's, so copyFile cannot pass the check on 0640 by taking
    // bits from a source with another mode.
    dir.write("src.txt", "copied");
    ::chmod((dir / "src.txt").c_str(), 0640);
    for (const Writer& w : writers) {
        SCOPED_TRACE(w.label);
        TempFolder d;
        d.write("b/f.txt", "old\r\n");
        ::chmod((d / "b/f.txt").c_str(), 0640);
        fs::create_directory(d.path() / "a");
        fs::create_symlink("../b/f.txt", d.path() / "a/link");
        fs::create_symlink("link", d.path() / "a/chain"); // a link to a link
        // The second save, through the chain, writes the same bytes again, so the checks hold
        // after both saves.
        for (const char* name : {"a/link", "a/chain"}) {
            ASSERT_TRUE(w.save(d / name)) << name;
            EXPECT_TRUE(fs::is_symlink(d.path() / "a/link"));
            EXPECT_TRUE(fs::is_symlink(d.path() / "a/chain"));
            EXPECT_EQ(d.read("b/f.txt"), w.expected);
            EXPECT_EQ(modeOf(d / "b/f.txt"), 0640u);
            EXPECT_EQ(allEntries(d.path() / "a"), (std::vector<std::string>{"chain", "link"}));
            EXPECT_EQ(allEntries(d.path() / "b"), std::vector<std::string>{"f.txt"});
        }
    }
    // A link to a file not made yet makes it.
    fs::create_symlink("made.txt", dir.path() / "dangling");
    ASSERT_TRUE(files::replaceFile(dir / "dangling", "x"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "dangling"));
    EXPECT_EQ(dir.read("made.txt"), "x");
}

// The copy takes the source's permission bits, not those of a destination already there: 0604 over
// a 0640 source gives 0640. A read-only 0444 source still gives an owner-writable 0644 copy.
TEST_F(FileSystemPosix, ACopyIsAsPrivateAsItsSource) {
    struct Case {
        mode_t source;
        int destination; // -1: none yet
        mode_t copy;
    };
    const Case cases[] = {
        {0600, -1, 0600},
        {0600, 0644, 0600},
        {0640, 0604, 0640},
        {0444, -1, 0644}, // the owner may replace the copy next time
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.source) + " " + std::to_string(c.destination));
        TempFolder d;
        d.write("a.mac", "secret");
        ::chmod((d / "a.mac").c_str(), c.source);
        if (c.destination >= 0) {
            d.write("a.macOLD", "old");
            ::chmod((d / "a.macOLD").c_str(), static_cast<mode_t>(c.destination));
        }
        // A backup and a working copy get the same bits as any copy.
        using Copier = std::function<Status(const TempFolder&)>;
        // The plain copy, the backup copy and the working copy must all give the same bits.
        const Copier copiers[] = {
            [](const TempFolder& f) { return files::copyFile(f / "a.mac", f / "a.macOLD"); },
            [](const TempFolder& f) {
                return files::writeBackupCopy(f / "a.macOLD", "secret", f / "a.mac");
            },
            [](const TempFolder& f) {
                return unflushed(f.path() / "a.mac", f.path() / "a.macOLD");
            },
        };
        for (const Copier& copy : copiers) {
            ASSERT_TRUE(copy(d));
            EXPECT_EQ(d.read("a.macOLD"), "secret");
            EXPECT_EQ(modeOf(d / "a.macOLD"), c.copy);
            // With no destination in the case, the copy is removed so that the next copier also
            // creates a new file.
            if (c.destination < 0) fs::remove(d / "a.macOLD");
        }
    }
}

TEST_F(FileSystemPosix, AReplacedFileKeepsItsOwnerAndGroup) {
    // Only root can chown the file to another user.
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    dir.write("f.txt", "theirs");
    dir.write("src.txt", "copied");
    ASSERT_EQ(::chown((dir / "f.txt").c_str(), nobody, nobody), 0);
    ::chmod((dir / "f.txt").c_str(), 0640);
    for (const auto& save : std::vector<std::function<Status()>>{
             [&] { return files::replaceFile(dir / "f.txt", "saved by root"); },
             [&] { return files::copyFile(dir / "src.txt", dir / "f.txt"); },
             [&] { return files::writeRecord(dir / "f.txt", 1, 2, "ab"); }}) {
        // After each save by root, the file must still belong to its old user and group.
        ASSERT_TRUE(save());
        struct stat st {};
        ASSERT_EQ(::stat((dir / "f.txt").c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, nobody);
        EXPECT_EQ(st.st_gid, nobody);
    }
    // copyFile left "copied", and writeRecord then put "ab" over bytes 0 and 1, which gives
    // "abpied".
    EXPECT_EQ(dir.read("f.txt"), "abpied");
}

// Runs check in a child process that has given up root; its exit code is the result.
int asAnotherUser(const std::function<int()>& check) {
    // In the child, the supplementary groups are dropped, then the group and then the user. After
    // setuid, the group could no longer be changed.
    const pid_t child = ::fork();
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(100);
        ::_exit(check());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that does not exit normally gives 101.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// The folder lets anyone rename over the files, yet a file this user can neither write nor make
// writable is refused and nothing is written; the user's own read-only file is only read-only.
TEST_F(FileSystemPosix, AFileThisUserMayNotWriteIsRefusedEvenInAWritableFolder) {
    // Without root no file can be given away, so a file of another user that cannot be written
    // stands in for that case.
    if (::geteuid() != 0) {
        // Not root: any file of another user that this one cannot write shows the refusal.
        const std::string other = "/etc/passwd";
        struct stat st {};
        if (::stat(other.c_str(), &st) != 0 || st.st_uid == ::geteuid() ||
            ::access(other.c_str(), W_OK) == 0)
            GTEST_SKIP() << "no file of another user to try";
        const std::string before = *files::readAll(other);
        // The refusal is NotWritable, and the check below shows the file keeps its bytes.
        EXPECT_EQ(files::replaceFile(other, "x").code, ErrorCode::NotWritable);
        EXPECT_EQ(*files::readAll(other), before);
        return;
    }
    ::chmod(dir.path().c_str(), 0777);
    struct Case {
        const char* name;
        uid_t owner;
        mode_t mode;
        ErrorCode expected;
    };
    // Root's files are NotWritable to the other user, whatever their mode. The user's own 0444
    // file is ReadOnly, because its owner could make it writable.
    const Case cases[] = {
        {"theirs.txt", 0, 0644, ErrorCode::NotWritable},
        {"locked.txt", 0, 0444, ErrorCode::NotWritable},
        {"mine.txt", nobody, 0444, ErrorCode::ReadOnly},
    };
    for (const Case& c : cases) {
        dir.write(c.name, "as it was");
        ASSERT_EQ(::chown((dir / c.name).c_str(), c.owner, c.owner), 0);
        ::chmod((dir / c.name).c_str(), c.mode);
    }
    dir.write("secret.txt", "root only");
    ::chmod((dir / "secret.txt").c_str(), 0600);
    // The child runs all three writers on each case. It returns the 1-based index of the first
    // case whose code differs or whose message lacks the path. It returns 10 when root's 0600 file
    // reads as anything but Unreadable.
    const int failed = asAnotherUser([&] {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const std::string path = dir / cases[i].name;
            for (const Status& s : {files::replaceFile(path, "new"), files::writeLines(path, {}),
                                    files::writeRecord(path, 1, 2, "x")}) {
                if (s.code != cases[i].expected || !contains(s.error, path)) return int(i) + 1;
            }
        }
        if (files::readAll(dir / "secret.txt").code() != ErrorCode::Unreadable) return 10;
        return 0;
    });
    EXPECT_EQ(failed, 0) << "1-3: the case that failed, 10: reading, 100: could not switch user";
    // Back in the parent, each file still holds its old bytes, and the listing shows no temporary.
    for (const Case& c : cases) EXPECT_EQ(dir.read(c.name), "as it was") << c.name;
    EXPECT_EQ(allEntries(dir.path()),
              (std::vector<std::string>{"locked.txt", "mine.txt", "secret.txt", "theirs.txt"}));
}

// Every reader, the fingerprint and copyFile give the same code and message for a missing name and
// a dangling link. They do the same for a folder, a pipe and a link that points to itself. The
// pipe must be refused without waiting for a writer.
TEST_F(FileSystemPosix, ReadFailuresCarryTheirCodeAndNameTheFile) {
    fs::create_directory(dir.path() / "sub");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("nowhere", dir.path() / "dangling");
    fs::create_symlink("loop", dir.path() / "loop");
    struct Case {
        const char* name;
        ErrorCode code;
        const char* reason;
    };
    const Case cases[] = {
        {"none.txt", ErrorCode::Missing, "il file non esiste"},
        {"dangling", ErrorCode::Missing, "il file non esiste"},
        {"sub", ErrorCode::NotAFile, "\xe8 una cartella"},
        {"pipe", ErrorCode::NotAFile, "non \xe8 un file normale"}, // and no wait for a writer
        {"loop", ErrorCode::Unreadable, "troppi collegamenti simbolici"},
    };
    for (const Case& c : cases) {
        const std::string path = dir / c.name;
        // The message is a fixed prefix, the path, a colon and the reason.
        const std::string message = "Impossibile leggere il file " + path + ": " + c.reason;
        for (const Status& s :
             {files::readAll(path).status(), files::readFile(path).status(),
              files::readLines(path).status(), files::fingerprint(path).status(),
              files::readRecord(path, 1, 85, 80).status(), files::copyFile(path, dir / "copy")}) {
            EXPECT_EQ(s.code, c.code) << c.name;
            EXPECT_EQ(s.error, message);
        }
    }
    // No failed copy leaves a destination behind.
    EXPECT_FALSE(fs::exists(dir.path() / "copy"));
}

TEST_F(FileSystemPosix, WriteFailuresCarryTheirCodeAndNameTheFile) {
    fs::create_directory(dir.path() / "sub");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0644), 0);
    fs::create_symlink("loop", dir.path() / "loop");
    dir.write("f.cnf", "keep");
    struct Case {
        std::string path;
        std::function<Status(const std::string&)> save;
        ErrorCode code;
        const char* reason;
    };
    const auto replace = [](const std::string& p) { return files::replaceFile(p, "x"); };
    // An empty name and record number 0, for one record or for a list of records, are Invalid. The
    // other cases follow what the path names on disk.
    const Case cases[] = {
        {"", replace, ErrorCode::Invalid, "nome vuoto"},
        {dir / "sub", replace, ErrorCode::NotAFile, "\xe8 una cartella"},
        {dir / "pipe", replace, ErrorCode::NotAFile, "non \xe8 un file normale"},
        {dir / "none/f.txt", replace, ErrorCode::Missing, "la cartella non esiste"},
        {dir / "loop", replace, ErrorCode::Invalid, "troppi collegamenti simbolici"},
        {dir / "f.cnf", [](const std::string& p) { return files::writeRecord(p, 0, 85, "x"); },
         ErrorCode::Invalid, "record non valido"},
        {dir / "f.cnf", [](const std::string& p) { return files::writeRecords(p, 0, {}); },
         ErrorCode::Invalid, "record non valido"},
    };
    // A listing equal to the one taken before shows that no failed save left a temporary or a new
    // file.
    const auto before = allEntries(dir.path());
    for (const Case& c : cases) {
        const Status s = c.save(c.path);
        EXPECT_EQ(s.code, c.code) << c.path;
        EXPECT_EQ(s.error, "Impossibile scrivere il file " + c.path + ": " + c.reason);
    }
    EXPECT_EQ(allEntries(dir.path()), before);
    // Both failed record writes left f.cnf's bytes as they were.
    EXPECT_EQ(dir.read("f.cnf"), "keep");
}

} // namespace
