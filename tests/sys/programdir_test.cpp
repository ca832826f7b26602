// Where settings live and where shipped data is found, for the ways the program is run.
#include "sys/programdir.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

// Checks the choice of directories as a pure function of its inputs, then the search for data
// files on a real directory tree. ResolveProgramDirs gets environment values and layout as a
// TDirSources, so no test has to change the environment. FindDataFile walks the resulting Data
// list in order, so the order checked in the second test decides which copy of a file wins in the
// third.
TEST(ProgramDirs, SettingsDirectoryByEnvironmentAndLayout) {
    struct Case {
        const char* name;
        // In order: TAVIO_HOME, XDG_CONFIG_HOME, the home directory, the executable's directory,
        // and whether the program is installed.
        TDirSources sources;
        const char* settings;
    };
    const Case cases[] = {
        {"TAVIO_HOME wins", {"/t/home", "/x", "/home/u", "/opt/bin", true}, "/t/home/"},
        {"TAVIO_HOME wins in the build tree", {"/t/home/", "", "/home/u", "/b", false}, "/t/home/"},
        {"build tree: beside the executable",
         {"", "/x", "/home/u", "/src/build", false},
         "/src/build/"},
        {"installed: XDG_CONFIG_HOME",
         {"", "/x/cfg", "/home/u", "/usr/bin", true},
         "/x/cfg/tavio/"},
        {"installed: ~/.config", {"", "", "/home/u", "/usr/bin", true}, "/home/u/.config/tavio/"},
        {"relative XDG_CONFIG_HOME is ignored",
         {"", "cfg", "/home/u", "/usr/bin", true},
         "/home/u/.config/tavio/"},
        {"installed without any home", {"", "", "", "/usr/bin", true}, "/usr/bin/"},
    };
    // Results end in exactly one slash, whether the input had one or not.
    for (const Case& c : cases)
        EXPECT_EQ(ResolveProgramDirs(c.sources).Settings, c.settings) << c.name;
}

TEST(ProgramDirs, DataIsLookedForInSettingsThenBesideTheProgramThenShare) {
    TProgramDirs installed = ResolveProgramDirs({"", "", "/home/u", "/usr/bin", true});
    EXPECT_EQ(installed.Data, (std::vector<std::string>{"/home/u/.config/tavio/", "/usr/bin/",
                                                        "/usr/bin/../share/tavio/"}));
    // In the build tree settings and executable are one directory, looked at once.
    TProgramDirs build = ResolveProgramDirs({"", "", "/home/u", "/src/build", false});
    EXPECT_EQ(build.Data, (std::vector<std::string>{"/src/build/", "/src/build/../share/tavio/"}));
}

TEST(ProgramDirs, FindsTheFirstCopyAndCreatesMissingDirectories) {
    namespace fs = std::filesystem;
    // The process number keeps test runs going on at the same time apart.
    fs::path root = fs::temp_directory_path() / ("tavio-dirs-" + std::to_string(::getpid()));
    fs::remove_all(root);
    const std::string user = (root / "cfg/tavio/").string();
    const std::string exe = (root / "bin/").string();
    ASSERT_TRUE(MakeDirectories(user));
    ASSERT_TRUE(MakeDirectories(exe));
    struct stat st {};
    ASSERT_EQ(::stat(user.c_str(), &st), 0);
    // Settings are private: nobody but the owner gets access.
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    TProgramDirs dirs;
    dirs.Settings = user;
    dirs.Data = {user, exe};
    // An empty string means not found.
    EXPECT_EQ(FindDataFile(dirs, "deutsch.wob"), "");
    std::ofstream(exe + "deutsch.wob") << "shipped";
    EXPECT_EQ(FindDataFile(dirs, "deutsch.wob"), exe + "deutsch.wob");
    std::ofstream(user + "deutsch.wob") << "own";
    EXPECT_EQ(FindDataFile(dirs, "deutsch.wob"), user + "deutsch.wob");
    fs::create_directory(user + "tavio15.hlp");  // a directory is no data file
    EXPECT_EQ(FindDataFile(dirs, "tavio15.hlp"), "");
    // A plain file stands where a directory is needed, so creation must fail.
    std::ofstream(root / "datei") << "x";
    EXPECT_FALSE(MakeDirectories((root / "datei/sub/").string()));
    fs::remove_all(root);
}

}  // namespace
