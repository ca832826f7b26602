// The six tools and their file "tool.dat": 18 records of 81 bytes.
#include "mailtools/tooltable.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// Builds one record as the file stores it: a length byte, the text, then filler up to 81 bytes.
// "eins" gives the byte 4, four letters and 76 fillers. The text may have at most 80 bytes, as the
// filler count is unsigned and would wrap below zero.
std::string Record(std::string_view text, char fill = '\0') {
    std::string r(1, static_cast<char>(text.size()));
    r += text;
    r.append(80 - text.size(), fill);
    return r;
}

// The order title, path, arguments is the file's order; one tool takes 3 * 81 = 243 bytes.
std::string Tool(std::string_view title, std::string_view path, std::string_view args) {
    return Record(title) + Record(path) + Record(args);
}

TEST(ToolTable, DefaultsAreSixFreeTools) {
    TToolTable tools;
    for (const TToolEntry& t : tools) {
        EXPECT_EQ(t.Title, "[frei]");
        EXPECT_EQ(t.Path, "");
        EXPECT_EQ(t.Arguments, "");
    }
}

TEST(ToolTable, WritesEighteenRecordsAndReadsThemBack) {
    TToolTable tools;
    tools[0] = {"Verschlüsseln", "/usr/bin/gpg", "-e $EDITOR"};
    // An empty title must come back empty and not turn into "[frei]", which is an ordinary stored
    // title.
    tools[5] = {"", "", ""};
    // In the file the title's "ü" is the single byte 0x81, so the length byte says 13; reading has
    // to turn it back for the tables to compare equal.
    std::string expected = Tool("Verschl\x81sseln", "/usr/bin/gpg", "-e $EDITOR");
    for (int i = 1; i < 5; ++i) expected += Tool("[frei]", "", "");
    expected += Tool("", "", "");
    EXPECT_EQ(ToolTableBytes(tools), expected);
    EXPECT_EQ(expected.size(), 18u * 81u);
    TToolTable read;
    EXPECT_EQ(ParseToolTable(expected, read), TToolFileResult::Read);
    EXPECT_EQ(read, tools);
}

TEST(ToolTable, FieldsLongerThan80AreCutWhenWritten) {
    TToolTable tools;
    tools[2].Arguments = std::string(100, 'x');
    TToolTable read;
    ASSERT_EQ(ParseToolTable(ToolTableBytes(tools), read), TToolFileResult::Read);
    // The length byte must be cut along with the text: a stored 100 would make the table count as
    // damaged when read.
    EXPECT_EQ(read[2].Arguments, std::string(80, 'x'));
}

TEST(ToolTable, ReadsShortFilesToolByTool) {
    const std::string two = Tool("eins", "/bin/a", "") + Tool("zwei", "/bin/b", "$editor");
    // Bytes after the length are of no meaning: garbage there changes nothing.
    const std::string garbage = Record("eins", 'x') + Record("/bin/a", '\xFF') + Record("");
    struct TCase {
        const char* Name;
        std::string Bytes;
        TToolFileResult Result;
        int ToolsRead;
    };
    // Only whole tools are taken over. Two tools and one record are 486 + 81 = 567 bytes, so the
    // third tool is dropped; with 485 bytes the second lacks its last byte and only the first is
    // kept. An end exactly between two tools is no error.
    const TCase cases[] = {
        {"empty file", "", TToolFileResult::Read, 0},
        {"two tools", two, TToolFileResult::Read, 2},
        {"filler bytes", garbage, TToolFileResult::Read, 1},
        {"two tools and a half", two + Record("drei"), TToolFileResult::Incomplete, 2},
        {"cut inside a record", two.substr(0, two.size() - 1), TToolFileResult::Incomplete, 1},
    };
    for (const TCase& c : cases) {
        TToolTable tools;
        EXPECT_EQ(ParseToolTable(c.Bytes, tools), c.Result) << c.Name;
        for (int i = 0; i < kToolCount; ++i) {
            const bool read = i < c.ToolsRead;
            // Tools that were not read keep their default title, while the titles in the cases are
            // never "[frei]", so the title alone tells them apart.
            EXPECT_EQ(tools[i].Title == "[frei]", !read) << c.Name << ", tool " << i + 1;
        }
    }
}

TEST(ToolTable, RefusesLengthsOverTheFieldAndTooLongFiles) {
    std::string bad = Tool("eins", "/bin/a", "") + Tool("zwei", "", "");
    // Record 3 is the second tool's title, and its length byte at offset 243 now claims one byte
    // more than the field has.
    bad[3 * 81] = 81;
    std::string full;
    for (int i = 0; i < 6; ++i) full += Tool("t", "p", "a");
    for (const std::string& bytes : {bad, full + "x"}) {
        TToolTable tools;
        // A leftover entry shows that damage resets the whole table, even though the first tool in
        // the bytes could be read. An incomplete file, in contrast, keeps its whole tools.
        tools[0].Title = "alt";
        EXPECT_EQ(ParseToolTable(bytes, tools), TToolFileResult::Damaged);
        EXPECT_EQ(tools, TToolTable{});
    }
}

TEST(ToolTable, LoadsAndSavesTheFile) {
    std::string t = (std::filesystem::temp_directory_path() / "tavio-tools-XXXXXX").string();
    // mkdtemp writes the final name into t itself, so dir can be put together only afterwards.
    ASSERT_NE(::mkdtemp(t.data()), nullptr);
    const std::string dir = t + "/";
    TToolTable tools;
    EXPECT_EQ(LoadToolTable(dir + "tool.dat", tools), TToolFileResult::Missing);
    tools[1] = {"sed", "sed", "-i s/a/b/ $EDITOR"};
    ASSERT_TRUE(SaveToolTable(dir + "tool.dat", tools).Ok());
    EXPECT_EQ(std::filesystem::file_size(dir + "tool.dat"), 1458u);
    TToolTable read;
    EXPECT_EQ(LoadToolTable(dir + "tool.dat", read), TToolFileResult::Read);
    EXPECT_EQ(read, tools);
    // One byte beyond the full 1458 is enough for the file to be refused.
    std::ofstream(dir + "tool.dat", std::ios::binary | std::ios::app) << "x";
    EXPECT_EQ(LoadToolTable(dir + "tool.dat", read), TToolFileResult::Damaged);
    // A directory exists but cannot be read as a file, which must be told apart from a missing
    // one.
    EXPECT_EQ(LoadToolTable(dir, read), TToolFileResult::Unreadable);
    std::filesystem::remove_all(dir);
}

}  // namespace
