/*
 * Checks the static preferences front end and the choice of the default data folder. PlayerPrefs
 * forwards to the store given to Use, or to a fallback store without a file when none is in use.
 * That choice is shared by the whole process, so each test sets it first. The folder test replaces
 * environment variables for the length of one case.
 */
#include "engine/store/PlayerPrefs.h"

#include "ScratchDir.h"
#include "engine/store/DataDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace engine {
namespace {

using test::ScratchDir;

TEST(PlayerPrefs, WorksWithoutAStoreInUse) {
    PlayerPrefs::Use(nullptr);
    EXPECT_TRUE(PlayerPrefs::SetInt("tutorialDone", 1));
    EXPECT_EQ(PlayerPrefs::GetInt("tutorialDone"), 1);
    EXPECT_TRUE(PlayerPrefs::Current().IsOpen());
    // An empty path together with an open store shows that the fallback keeps its values in no
    // file.
    EXPECT_TRUE(PlayerPrefs::Current().FilePath().empty());
}

TEST(PlayerPrefs, ForwardsToTheStoreInUseUntilItIsDestroyed) {
    const ScratchDir dir;
    PlayerPrefs::Use(nullptr);
    // The fallback outlives single tests, so it is emptied here; a leftover "volume" would spoil
    // the checks after the scope.
    PlayerPrefs::DeleteAll();
    {
        PersistentStore store;
        ASSERT_TRUE(store.Open(dir.path()));
        // Only the address is handed over. The store is destroyed at the end of this scope while
        // still in use, and later calls must then reach the fallback again.
        PlayerPrefs::Use(&store);
        EXPECT_TRUE(PlayerPrefs::SetString("name", "Ada"));
        EXPECT_TRUE(PlayerPrefs::SetFloat("volume", 0.5f));
        EXPECT_EQ(store.GetString("name"), "Ada");
        EXPECT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
        EXPECT_TRUE(PlayerPrefs::HasKey("name"));
        EXPECT_TRUE(PlayerPrefs::DeleteKey("name"));
        EXPECT_FALSE(store.HasKey("name"));
    }
    // The value was written to the destroyed store and is not copied to the fallback.
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
    EXPECT_EQ(PlayerPrefs::GetFloat("volume", 1.0f), 1.0f);
    EXPECT_TRUE(PlayerPrefs::SetInt("after", 1));
}

// Sets or clears an environment variable for one scope.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const char* value) : name_(name) {
        // The old value has to be copied before the change, because setenv may invalidate the
        // pointer that getenv returned.
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // Restores the old value, or unsets the variable if it did not exist before. The optional
    // keeps an unset variable apart from one set to an empty string.
    ~EnvironmentOverride() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;

private:
    // Not copied, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirectory, FollowsXdgThenHome) {
    struct Case {
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The XDG folder counts only as an absolute path: unset, relative and empty values all fall
    // through to the home folder. With neither variable set, the result is a relative folder.
    const Case cases[] = {
        {"/data/xdg", "/home/ada", "/data/xdg/firefighter"},
        {nullptr, "/home/ada", "/home/ada/.local/share/firefighter"},
        {"relative/xdg", "/home/ada", "/home/ada/.local/share/firefighter"},
        {"", "/home/ada", "/home/ada/.local/share/firefighter"},
        {nullptr, nullptr, "firefighter-data"},
    };
    for (const Case& c : cases) {
        // Both overrides last until the end of this iteration, so the check runs under them and
        // the next case starts from the real environment.
        const EnvironmentOverride xdg("XDG_DATA_HOME", c.xdg);
        const EnvironmentOverride home("HOME", c.home);
        EXPECT_EQ(DefaultDataDirectory(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

} // namespace
} // namespace engine
