// The command line of a tool: "$EDITOR" in any letter case becomes the file name, quoted so that
// the tool gets it as one argument and nothing in it runs. Checked with a real /bin/sh.
#include "mailtools/toolcommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "sys/process.h"

namespace {

// Arguments is what the user entered for the tool, FileName the file to put in, and Line the whole
// command expected, with the path "crypt" in front.
struct TLineCase {
    const char* Arguments;
    const char* FileName;
    const char* Line;
};

TEST(ToolCommand, PutsTheQuotedFileNameForEveryPlaceholder) {
    const TLineCase cases[] = {
        {"-e $EDITOR", "/m/msg.txt", "crypt -e '/m/msg.txt'"},
        {"-e $editor", "/m/msg.txt", "crypt -e '/m/msg.txt'"},
        {"-e $EdItOr", "/m/msg.txt", "crypt -e '/m/msg.txt'"},
        {"$EDITOR $EDITOR.bak", "/m/a", "crypt '/m/a' '/m/a'.bak"},
        {"-e $EDITOR", "", "crypt -e "},
        {"-v", "/m/a", "crypt -v"},
        {"", "/m/a", "crypt "},
        {"$EDITO", "/m/a", "crypt $EDITO"},
        {"x $EDITOR", "/m/it's", "crypt x '/m/it'\\''s'"},
        {"\"$EDITOR\"", "/m/a\"$b`c\\", "crypt \"/m/a\\\"\\$b\\`c\\\\\""},
        {"'-f$EDITOR'", "/m/a", "crypt '-f''/m/a'''"},
        {"\\$EDITOR", "/m/a", "crypt '/m/a'"},
        {"$$EDITOR", "/m/a", "crypt $\"\"'/m/a'"},
    };
    for (const TLineCase& c : cases) {
        TToolEntry tool{"t", "crypt", c.Arguments};
        EXPECT_EQ(ToolCommandLine(tool, c.FileName), c.Line) << c.Arguments;
    }
    // The letter case does not matter, but the $ does.
    EXPECT_TRUE(NamesEditorText("-e $eDiToR"));
    EXPECT_FALSE(NamesEditorText("-e EDITOR"));
}

// Path and arguments are held in code page 437, where 0x81 is ü. The file name is UTF-8 already;
// converting it again would turn its two bytes for ä into two other characters.
TEST(ToolCommand, PathAndArgumentsBecomeUtf8TheNameStaysAsItIs) {
    TToolEntry tool{"t",
                    "/opt/\x81"
                    "ber",
                    "-t Gr\x81\xE1"
                    "e $EDITOR"};
    EXPECT_EQ(ToolCommandLine(tool, "/m/\xC3\xA4.txt"),
              "/opt/\xC3\xBC"
              "ber -t Gr\xC3\xBC\xC3\x9F"
              "e '/m/\xC3\xA4.txt'");
}

// Runs real command lines with a small script as the tool. The script leaves its arguments in
// "got", and a name that managed to run something would leave "pwned".
class ToolShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        // The tool writes each argument it got, followed by a NUL byte.
        tool = dir + "args.sh";
        // NUL works as the separator because no argument can hold one, while a name may hold a
        // line break.
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > "
                            << ShellQuote(dir + "got") << "\n";
        ::chmod(tool.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // An empty argument comes back as an empty string, and a missing "got" as an empty list, so
    // the two can be told apart.
    std::vector<std::string> Got() {
        std::ifstream f(dir + "got", std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(f), {});
        std::vector<std::string> args;
        for (size_t start = 0, nul; (nul = all.find('\0', start)) != all.npos; start = nul + 1)
            args.push_back(all.substr(start, nul - start));
        return args;
    }
    // What a name may hold to take over a command line that pastes it in unquoted.
    std::vector<std::string> HostileNames() {
        // The path is absolute, so the file would turn up here whatever directory the shell works
        // in.
        const std::string pwned = dir + "pwned";
        return {dir + "mit Leerzeichen.txt",
                dir + "it's.txt",
                dir + "\"doppelt\".txt",
                dir + "a;touch " + pwned,
                dir + "$(touch " + pwned + ")",
                dir + "`touch " + pwned + "`",
                dir + "a' ; touch " + pwned + " ; '",
                dir + "a\" ; touch " + pwned + " ; \"",
                dir + "back\\slash\\",
                dir + "zeilen\numbruch",
                dir + "$HOME und ${PATH}",
                dir + "*",
                "-rf"};
    }
    std::string dir;
    std::string tool;
};

TEST_F(ToolShellTest, TheToolGetsAHostileNameAsOneArgumentAndNothingElseRuns) {
    // Each way a user may write the placeholder: plain, in double quotes, in single quotes,
    // glued to other text, after an escaping backslash.
    const std::vector<std::pair<std::string, std::vector<std::string>>> arguments = {
        {"$EDITOR", {"@"}},       {"-x \"$editor\" -y", {"-x", "@", "-y"}},
        {"'-f$EDITOR'", {"-f@"}}, {"vor$EDITOR.bak", {"vor@.bak"}},
        {"\\$EDITOR", {"@"}},
    };
    // Thirteen names in five ways of writing make 65 runs of the shell. In the expected arguments
    // '@' stands for the name: "vor@.bak" must arrive as one argument with the name in the middle.
    for (const std::string& name : HostileNames()) {
        for (const auto& [args, expected] : arguments) {
            // Otherwise the arguments of the run before could pass for those of a run in which the
            // tool never started.
            std::filesystem::remove(dir + "got");
            TToolEntry entry{"t", tool, args};
            EXPECT_EQ(RunShellCommand(ToolCommandLine(entry, name)), 0) << args << " / " << name;
            std::vector<std::string> want;
            for (std::string w : expected) {
                if (size_t at = w.find('@'); at != w.npos) w.replace(at, 1, name);
                want.push_back(w);
            }
            EXPECT_EQ(Got(), want) << args << " / " << name;
            EXPECT_FALSE(std::filesystem::exists(dir + "pwned")) << args << " / " << name;
        }
    }
}

TEST_F(ToolShellTest, ADollarBeforeThePlaceholderRunsNothingEither) {
    for (const std::string& name : HostileNames()) {
        TToolEntry entry{"t", tool, "$$EDITOR"};
        // Neither the exit status nor the arguments are checked, because shells differ here: bash
        // reads $"" as a quoting form of its own, others keep the $ as a character.
        static_cast<void>(RunShellCommand(ToolCommandLine(entry, name)));
        EXPECT_FALSE(std::filesystem::exists(dir + "pwned")) << name;
    }
}

// The placeholder vanishes altogether. The two spaces left behind separate "-a" from "-b" like
// one, whereas a quoted empty name would reach the tool as a third, empty argument.
TEST_F(ToolShellTest, WithoutAFileThePlaceholderIsLeftOut) {
    TToolEntry entry{"t", tool, "-a $EDITOR -b"};
    EXPECT_EQ(RunShellCommand(ToolCommandLine(entry, "")), 0);
    EXPECT_EQ(Got(), (std::vector<std::string>{"-a", "-b"}));
}

TEST_F(ToolShellTest, TheShellTellsAProgramThatCannotStart) {
    TToolEntry missing{"t", dir + "fehlt", "$EDITOR"};
    // By the shell's convention 127 means the program was not found and 126 that it was found but
    // could not be executed. The second file exists but never gets an execute bit.
    EXPECT_EQ(RunShellCommand(ToolCommandLine(missing, "/x")), 127);
    std::ofstream(dir + "nicht-ausfuehrbar") << "#!/bin/sh\n";
    TToolEntry notExecutable{"t", dir + "nicht-ausfuehrbar", ""};
    EXPECT_EQ(RunShellCommand(ToolCommandLine(notExecutable, "")), 126);
}

}  // namespace
