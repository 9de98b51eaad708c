// A save killed at a random moment, again and again: the file is always whole, the old version
// or the new one, and the next save removes what the killed one left behind.
#include "grid/RepeatedSaves.h"
#include "support/InjectedFailures.h"
#include "support/TempFolder.h"

#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <poll.h>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

// The helper program, its output read line by line.
class Saver {
public:
    explicit Saver(const std::string& folder) {
        int out[2];
        if (::pipe(out) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        std::string program = VANTOR_CRASH_SAVER;
        std::string argument = folder;
        char* argv[] = {program.data(), argument.data(), nullptr};
        if (::posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv, environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        output_ = out[0];
    }
    ~Saver() {
        kill();
        if (output_ >= 0) ::close(output_);
    }
    Saver(const Saver&) = delete;
    Saver& operator=(const Saver&) = delete;

    bool started() const { return pid_ > 0; }
    // Waits for the next "saved"; false when the helper ended or said nothing for a minute.
    bool saved() {
        std::string line;
        for (char c = 0; c != '\n';) {
            pollfd ready{output_, POLLIN, 0};
            if (::poll(&ready, 1, 60000) != 1 || ::read(output_, &c, 1) != 1) return false;
            line += c;
        }
        return line == "saved\n";
    }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int output_ = -1;
};

TEST(SaveKilled, LeavesTheOldOrTheNewFileAndTheNextSaveCleansUp) {
    const auto [one, two] = RepeatedSaves::versions(20000);
    TempFolder tmp;
    tmp.write("MAC/PRESSA.MAC", one);
    const unsigned seed = std::random_device{}();
    std::mt19937 random(seed);
    RecordProperty("seed", std::to_string(seed));
    int seen[2] = {}, leftBehind = 0;
    constexpr int kills = 50;
    for (int k = 0; k < kills; ++k) {
        SCOPED_TRACE("kill " + std::to_string(k) + ", seed " + std::to_string(seed));
        Saver saver(tmp.str());
        ASSERT_TRUE(saver.started());
        // One whole save gives the length of a save; the kill falls anywhere in the next one.
        ASSERT_TRUE(saver.saved());
        const auto start = Clock::now();
        ASSERT_TRUE(saver.saved());
        const auto cycle = Clock::now() - start;
        std::uniform_int_distribution<long long> moment(0, cycle.count());
        std::this_thread::sleep_for(Clock::duration(moment(random)));
        saver.kill();

        const std::string file = tmp.read("MAC/PRESSA.MAC");
        ASSERT_TRUE(file == one || file == two) << "a mixed or cut file: " << file.size();
        ++seen[file == one ? 0 : 1];
        const std::string copy = tmp.read("MAC/PRESSA.MACOLD");
        ASSERT_TRUE(copy == one || copy == two) << "a mixed or cut copy: " << copy.size();
        const auto entries = allEntries(tmp.path() / "MAC");
        leftBehind += entries.size() > 2;

        RepeatedSaves next(tmp.str());
        ASSERT_TRUE(next.save());
        EXPECT_EQ(tmp.read("MAC/PRESSA.MAC"), file == one ? two : one);
        EXPECT_EQ(tmp.read("MAC/PRESSA.MACOLD"), file);
        EXPECT_EQ(allEntries(tmp.path() / "MAC"),
                  (std::vector<std::string>{"PRESSA.MAC", "PRESSA.MACOLD"}));
    }
    // The kills stopped a running series of saves at different points.
    EXPECT_GT(seen[0], 0);
    EXPECT_GT(seen[1], 0);
    RecordProperty("kills leaving a temporary", std::to_string(leftBehind));
    std::printf("%d kills: %d left version 1, %d version 2, %d left a temporary behind\n", kills,
                seen[0], seen[1], leftBehind);
}

} // namespace
