#include "common/Sistema.h"
#include "support/TempFolder.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Restores the environment and the override that a test changes.
class SistemaTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* v = std::getenv("VANTOR_SYSTEM_DIR")) saved_ = v;
    }
    void TearDown() override {
        setSystemFolder("");
        if (saved_)
            ::setenv("VANTOR_SYSTEM_DIR", saved_->c_str(), 1);
        else
            ::unsetenv("VANTOR_SYSTEM_DIR");
    }
    TempFolder dir;

private:
    std::optional<std::string> saved_;
};

TEST_F(SistemaTest, TheOptionWinsOverTheEnvironmentAndTheFolderIsCreated) {
    ::setenv("VANTOR_SYSTEM_DIR", (dir / "env").c_str(), 1);
    setSystemFolder(dir / "option/");
    EXPECT_EQ(CartellaSistema(), dir / "option");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "option"));
    setSystemFolder("");
    EXPECT_EQ(CartellaSistema(), dir / "env");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "env"));
}

TEST_F(SistemaTest, ARelativeEnvironmentFolderNamesTheFolderTheProgramStartedIn) {
    const auto start = std::filesystem::current_path();
    ::setenv("VANTOR_SYSTEM_DIR", "vantor-sys-test", 1);
    std::filesystem::current_path(dir.path());
    const std::string folder = CartellaSistema();
    std::filesystem::current_path(start);
    EXPECT_EQ(folder, (start / "vantor-sys-test").string());
    std::filesystem::remove(start / "vantor-sys-test");
}

TEST_F(SistemaTest, DefaultsToAFolderOfTheUsersConfiguration) {
    ::unsetenv("VANTOR_SYSTEM_DIR");
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    const std::string savedXdg = xdg ? xdg : "";
    ::setenv("XDG_CONFIG_HOME", dir.str().c_str(), 1);
    EXPECT_EQ(CartellaSistema(), dir / "vantor");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / "vantor"));
    if (xdg)
        ::setenv("XDG_CONFIG_HOME", savedXdg.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

} // namespace
