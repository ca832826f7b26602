// File names between disk, screen and typing: wildcards, absolute paths, the two name forms.
#include "tv/filepath.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FilePath, WildcardsMatchLikeTheShellAndStarDotStarLikeDos) {
    struct TCase {
        const char* Pattern;
        const char* Name;
        bool Match;
    };
    // A star at the start does not take a leading dot, so "*.txt" passes over ".profil.txt" while
    // ".*" finds it. Case counts, and "*.*" matches "README" although that name has no dot.
    const std::vector<TCase> cases = {
        {"*.txt", "brief.txt", true},    {"*.txt", "brief.TXT", false},
        {"*.txt", ".profil.txt", false}, {".*", ".profil.txt", true},
        {"*.*", "README", true},         {"*.*", ".bashrc", false},
        {"*", "README", true},           {"brief?.txt", "brief1.txt", true},
        {"[ab]*", "chef", false},        {"*.w[o]b", "deutsch.wob", true},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(MatchWild(c.Pattern, c.Name), c.Match) << c.Pattern << " " << c.Name;
    EXPECT_TRUE(IsWild("*.txt"));
    EXPECT_FALSE(IsWild("brief.txt"));
}

TEST(FilePath, ExpandMakesAbsolutePathsAndFoldsDots) {
    struct TCase {
        const char* Path;
        const char* Expected;
    };
    // Relative names start at /home/u/post, and each ".." takes off one directory: "../../../.."
    // uses up the three levels and its fourth ".." stays at the root. Only "~" alone or before a
    // slash means the home directory; "~andere" is an ordinary name.
    const std::vector<TCase> cases = {
        {"brief.txt", "/home/u/post/brief.txt"},
        {"../brief.txt", "/home/u/brief.txt"},
        {"./a//b/", "/home/u/post/a/b"},
        {"/tmp/../etc/./x", "/etc/x"},
        {"../../../..", "/"},
        {"~", "/home/u"},
        {"~/mail/x", "/home/u/mail/x"},
        {"~andere/x", "/home/u/post/~andere/x"},
        {"", "/home/u/post"},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ExpandPath(c.Path, "/home/u/post/", "/home/u"), c.Expected) << c.Path;
    std::string dir, name;
    // The slash stays with the directory, so dir + name gives the path back.
    SplitPath("/home/u/brief.txt", dir, name);
    EXPECT_EQ(dir, "/home/u/");
    EXPECT_EQ(name, "brief.txt");
}

// Names are bytes: valid UTF-8 shows as it is, any other byte as its escape, and both come
// back to the same bytes.
TEST(FilePath, DisplayNamesAndBackToDiskBytes) {
    const struct {
        const char* Disk;
        const char* Shown;
    } cases[] = {
        {"Grüße.txt", "Grüße.txt"},
        {"€ 👍.txt", "€ 👍.txt"},
        {"bad\xFF.txt", "bad\xED\xB3\xBF.txt"},  // no UTF-8: the escape of 0xFF
        {"\xC3", "\xED\xB3\x83"},                // half a character
    };
    for (const auto& c : cases) {
        EXPECT_EQ(DisplayName(c.Disk), c.Shown) << c.Disk;
        EXPECT_EQ(DiskName(c.Shown), c.Disk) << c.Disk;
    }
}

}  // namespace
