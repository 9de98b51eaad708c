/*
 * Tests CartellaSistema, which names the program's system folder and creates it. The checked order
 * is a folder set with setSystemFolder first, then the VANTOR_SYSTEM_DIR environment variable,
 * then a platform default. The fixture saves the variable before each test, and afterwards clears
 * the override and restores the variable, so a test can change both freely.
 */
#include "common/Sistema.h"
#include "common/FileSystem.h"
#include "support/Environment.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Restores the environment and the override that a test changes.
class SistemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Only a set variable is saved; an empty saved_ tells TearDown to unset the variable
        // rather than set it to an empty text.
        if (const char* v = std::getenv("VANTOR_SYSTEM_DIR")) saved_ = v;
    }
    void TearDown() override {
        // An empty text switches the override off, as the first test also shows, so it cannot leak
        // into the next test.
        setSystemFolder("");
        if (saved_)
            setEnvironment("VANTOR_SYSTEM_DIR", *saved_);
        else
            unsetEnvironment("VANTOR_SYSTEM_DIR");
    }
    TempFolder dir;

private:
    std::optional<std::string> saved_;
};

TEST_F(SistemaTest, TheOptionWinsOverTheEnvironmentAndTheFolderIsCreated) {
    setEnvironment("VANTOR_SYSTEM_DIR", dir / "env");
    // The trailing slash is not part of the returned name, as the comparison with dir / "option"
    // shows.
    setSystemFolder(dir / "option/");
    EXPECT_EQ(CartellaSistema(), dir / "option");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "option"));
    setSystemFolder("");
    EXPECT_EQ(CartellaSistema(), dir / "env");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "env"));
}

TEST_F(SistemaTest, ARelativeEnvironmentFolderNamesTheFolderTheProgramStartedIn) {
    const auto start = std::filesystem::current_path();
    setEnvironment("VANTOR_SYSTEM_DIR", "vantor-sys-test");
    // Changing directory before the call must not move a relative folder: it is resolved against
    // the starting directory, where the test then removes it.
    std::filesystem::current_path(dir.path());
    const std::string folder = CartellaSistema();
    std::filesystem::current_path(start);
    EXPECT_EQ(folder, (start / "vantor-sys-test").generic_string());
    std::filesystem::remove(start / "vantor-sys-test");
}

#ifdef _WIN32
// The Windows folder, as the system names it for every program.
TEST_F(SistemaTest, DefaultsToTheWindowsFolder) {
    // With no override and no variable, only the platform default is left.
    unsetEnvironment("VANTOR_SYSTEM_DIR");
    const char* root = std::getenv("SystemRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(std::filesystem::equivalent(files::pathOf(CartellaSistema()), root))
        << CartellaSistema() << " " << root;
}
#else
TEST_F(SistemaTest, DefaultsToAFolderOfTheUsersConfiguration) {
    unsetEnvironment("VANTOR_SYSTEM_DIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    // Pointing XDG_CONFIG_HOME at the temporary folder keeps the created vantor folder out of the
    // real configuration; the old value is put back at the end.
    setEnvironment("XDG_CONFIG_HOME", dir.str());
    EXPECT_EQ(CartellaSistema(), dir / "vantor");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "vantor"));
    if (xdg)
        setEnvironment("XDG_CONFIG_HOME", savedXdg);
    else
        unsetEnvironment("XDG_CONFIG_HOME");
}
#endif

} // namespace
