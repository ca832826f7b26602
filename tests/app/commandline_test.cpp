// The command line as mail and news clients, visudo, git and users call the editor.
#include "app/commandline.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Runs ParseCommandLine over a table of argument lists, given without the program's own name, and
// checks three results of each call: the action, the files with their start positions, and whether
// an error text is set. A row's name appears in a failure message. The files of a row count only
// when its action is Run; in the other rows they stay empty and are not compared.
struct Case {
    const char* name;
    std::vector<const char*> args;
    TStartAction action;
    std::vector<TStartFile> files;
};

// Compares path, line and column in order. The sizes must match first, because the loop indexes
// both lists by the length of a.
bool Same(const std::vector<TStartFile>& a, const std::vector<TStartFile>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].Path != b[i].Path || a[i].Line != b[i].Line || a[i].Column != b[i].Column)
            return false;
    return true;
}

TEST(CommandLine, FilesPositionsAndOptions) {
    using enum TStartAction;
    const Case cases[] = {
        {"nothing", {}, Run, {}},
        {"one file", {"mail.txt"}, Run, {{"mail.txt"}}},
        {"several files", {"a", "b", "c"}, Run, {{"a"}, {"b"}, {"c"}}},
        {"line before the file", {"+12", "a"}, Run, {{"a", 12, 0}}},
        {"line and column", {"+3,7", "a"}, Run, {{"a", 3, 7}}},
        {"a position applies to the next file only",
         {"a", "+5", "b", "c"},
         Run,
         {{"a"}, {"b", 5, 0}, {"c"}}},
        {"+0 and + mean line 1", {"+0", "a", "+", "b"}, Run, {{"a", 1, 0}, {"b", 1, 0}}},
        {"-- ends the options", {"--", "-datei", "+3"}, Run, {{"-datei"}, {"+3"}}},
        {"visudo's call", {"--", "/etc/sudoers.tmp"}, Run, {{"/etc/sudoers.tmp"}}},
        {"help", {"a", "--help"}, Help, {}},
        {"short help", {"-h"}, Help, {}},
        {"version", {"--version"}, Version, {}},
        {"unknown option", {"-x", "a"}, BadUsage, {}},
        {"unknown long option", {"--frob"}, BadUsage, {}},
        {"a position that is no number", {"+abc", "a"}, BadUsage, {}},
        {"a position that is too large", {"+99999999999", "a"}, BadUsage, {}},
    };
    for (const Case& c : cases) {
        TCommandLine line = ParseCommandLine(c.args);
        EXPECT_EQ(line.Action, c.action) << c.name;
        // For an action other than Run the parsed list is compared with itself, which holds
        // whatever it contains: "a --help" may or may not have collected "a".
        EXPECT_TRUE(Same(line.Files, c.action == Run ? c.files : line.Files)) << c.name;
        // An error text goes with BadUsage alone, so Help and Version must leave it empty too.
        EXPECT_EQ(line.Error.empty(), c.action != BadUsage) << c.name;
    }
}

}  // namespace
