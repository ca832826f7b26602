// The command line of a tool: the file name never stands in it. "$EDITOR" in any letter case
// becomes an expansion of the variable EDITOR, which only the tool's shell holds, quoted to stay
// one word wherever it stands. Checked with a real /bin/sh and a real bash.
#include "mailtools/toolcommand.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>

#include "sys/childprocess.h"
#include "sys/process.h"

namespace {

struct TLineCase {
    const char* Arguments;
    const char* Line;
};

TEST(ToolCommand, EveryPlaceholderBecomesTheVariableQuotedForItsPlace) {
    const TLineCase cases[] = {
        {"-e $EDITOR", "crypt -e \"${EDITOR}\""},
        {"-e $editor", "crypt -e \"${EDITOR}\""},
        {"-e ${EdItOr}", "crypt -e \"${EDITOR}\""},
        {"$EDITOR $EDITOR.bak", "crypt \"${EDITOR}\" \"${EDITOR}\".bak"},
        {"-v", "crypt -v"},
        {"", "crypt "},
        {"$EDITO", "crypt $EDITO"},
        {"\"-f$EDITOR\"", "crypt \"-f${EDITOR}\""},
        {"'-f$EDITOR'", "crypt '-f'\"${EDITOR}\"''"},
        {"\\$EDITOR", "crypt \"${EDITOR}\""},
        {"\"\\$EDITOR\"", "crypt \"${EDITOR}\""},
        {"$$EDITOR", "crypt \\$\"${EDITOR}\""},
        {"\"$$EDITOR\" '$$EDITOR'", "crypt \"\\$${EDITOR}\" '$'\"${EDITOR}\"''"},
        {"\\$$EDITOR", "crypt \\$\"${EDITOR}\""},
        {"\"$(basename $EDITOR)\"", "crypt \"$(basename \"${EDITOR}\")\""},
        {"\"`echo $EDITOR`\"", "crypt \"`echo \"${EDITOR}\"`\""},
        {"$(( 1 $EDITOR ))", "crypt $(( 1  ))"},
        {"\"${x:-$EDITOR}\"", "crypt \"${x:-${EDITOR}}\""},
        {"${x#$EDITOR}", "crypt ${x#\"${EDITOR}\"}"},
        // Where bash evaluates an expansion as arithmetic (and so runs what it holds): nothing.
        {"${a[$EDITOR]} ${a:$EDITOR}", "crypt ${a[]} ${a:}"},
        {"$[1$EDITOR] ((1$EDITOR)) x", "crypt $[1] ((1)) x"},
        {"$(( a[1] + $EDITOR )) $( ((1 $EDITOR)) )", "crypt $(( a[1] +  )) $( ((1 )) )"},
        {"${a[\"$EDITOR\"]} $(( $(printf %s \"$EDITOR\") ))",
         "crypt ${a[\"\"]} $(( $(printf %s \"\") ))"},
    };
    for (const TLineCase& c : cases) {
        TToolEntry tool{"t", "crypt", c.Arguments};
        EXPECT_EQ(ToolCommandLine(tool, true), c.Line) << c.Arguments;
    }
    EXPECT_EQ(ToolCommandLine({"t", "crypt", "-a $EDITOR -b '$editor'"}, false), "crypt -a  -b ''");
    EXPECT_TRUE(NamesEditorText("-e $eDiToR"));
    EXPECT_TRUE(NamesEditorText("-e ${editor}"));
    EXPECT_FALSE(NamesEditorText("-e EDITOR"));
}

TEST(ToolCommand, PathAndArgumentsBecomeUtf8) {
    TToolEntry tool{"t",
                    "/opt/\x81"
                    "ber",
                    "-t Gr\x81\xE1"
                    "e $EDITOR"};
    EXPECT_EQ(ToolCommandLine(tool, true),
              "/opt/\xC3\xBC"
              "ber -t Gr\xC3\xBC\xC3\x9F"
              "e \"${EDITOR}\"");
}

class ToolShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-tool-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        // The tool writes each argument it got, followed by a NUL byte.
        tool = dir + "args.sh";
        std::ofstream(tool) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '"
                            << dir << "got'\n";
        ::chmod(tool.c_str(), 0755);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::vector<std::string> Got() {
        std::ifstream f(dir + "got", std::ios::binary);
        std::string all(std::istreambuf_iterator<char>(f), {});
        std::vector<std::string> args;
        for (size_t start = 0, nul; (nul = all.find('\0', start)) != all.npos; start = nul + 1)
            args.push_back(all.substr(start, nul - start));
        return args;
    }
    // Runs the tool's command line through shell with the name in its environment, as the
    // program does.
    int Run(const std::string& shell, const TToolEntry& entry, const std::string& name) {
        TChildProcess child;
        TChildSetup setup;
        setup.Environment = {{kToolFileVariable, name}};
        if (child.Start({shell, "-c", ToolCommandLine(entry, !name.empty())}, setup) != 0)
            return -1;
        while (!child.Wait(1000)) {
        }
        return child.Result().Status();
    }
    // What a name may hold to take over a command line that pastes it in.
    std::vector<std::string> HostileNames() {
        const std::string pwned = dir + "PWNED";
        return {dir + "x;touch " + pwned + ";.txt",
                dir + "a b $(touch " + pwned + ").txt",
                dir + "`touch " + pwned + "`",
                dir + "a|touch " + pwned,
                dir + "a&touch " + pwned + "&",
                dir + "a' ; touch " + pwned + " ; '",
                dir + "a\" ; touch " + pwned + " ; \"",
                dir + "\"$(touch " + pwned + ")\"",
                dir + "back\\slash\\",
                dir + "zeilen\numbruch\ntouch " + pwned,
                dir + "$HOME und ${PATH}",
                dir + "*?[a]",
                "-rf"};
    }
    std::vector<std::string> Shells() {
        std::vector<std::string> shells{"/bin/sh"};
        if (::access("/bin/bash", X_OK) == 0) shells.push_back("/bin/bash");
        return shells;
    }
    std::string dir;
    std::string tool;
};

TEST_F(ToolShellTest, TheToolGetsAHostileNameIntactAndNothingElseRuns) {
    // Each way a user may write the placeholder, and the arguments the tool must get ("@" the
    // name); without a list only that nothing else runs is checked (an unquoted substitution
    // splits its output, as the user asked for).
    const std::vector<std::pair<std::string, std::optional<std::vector<std::string>>>> forms = {
        {"$EDITOR", {{"@"}}},
        {"-x \"$editor\" -y", {{"-x", "@", "-y"}}},
        {"'-f$EDITOR'", {{"-f@"}}},
        {"'a b'$EDITOR'c d'", {{"a b@c d"}}},
        {"vor$EDITOR.bak", {{"vor@.bak"}}},
        {"${Editor}x", {{"@x"}}},
        {"\\$EDITOR", {{"@"}}},
        {"\"$(printf %s $EDITOR)\"", {{"@"}}},
        {"\"`printf %s $EDITOR`\"", {{"@"}}},
        {"\"$(printf %s \"$EDITOR\")\"", {{"@"}}},
        {"`printf %s $EDITOR`", std::nullopt},
        {"$(printf %s $EDITOR)", std::nullopt},
        {"\"${x:-$EDITOR}\"", {{"@"}}},
        {"$$EDITOR", {{"$@"}}},
        {"\"-$$EDITOR\"", {{"-$@"}}},
        {"$(( 1 $EDITOR ))", {{"1"}}},
    };
    for (const std::string& shell : Shells()) {
        for (const std::string& name : HostileNames()) {
            for (const auto& [args, expected] : forms) {
                const std::string what = shell + " / " + args + " / " + name;
                std::filesystem::remove(dir + "got");
                TToolEntry entry{"t", tool, args};
                // Not a byte of the name stands in the command.
                const std::string line = ToolCommandLine(entry, true);
                EXPECT_EQ(line.find(name.substr(dir.size() < name.size() ? dir.size() : 0)),
                          std::string::npos)
                    << what;
                EXPECT_EQ(Run(shell, entry, name), 0) << what;
                if (expected) {
                    std::vector<std::string> want;
                    for (std::string w : *expected) {
                        if (size_t at = w.find('@'); at != w.npos) w.replace(at, 1, name);
                        want.push_back(w);
                    }
                    EXPECT_EQ(Got(), want) << what;
                }
                EXPECT_FALSE(std::filesystem::exists(dir + "PWNED")) << what;
                std::filesystem::remove(dir + "PWNED");
            }
        }
    }
}

TEST_F(ToolShellTest, WithoutAFileThePlaceholderIsLeftOut) {
    TToolEntry entry{"t", tool, "-a $EDITOR -b"};
    EXPECT_EQ(Run("/bin/sh", entry, ""), 0);
    EXPECT_EQ(Got(), (std::vector<std::string>{"-a", "-b"}));
}

TEST_F(ToolShellTest, TheProgramsOwnEditorVariableStaysAsItWas) {
    ::setenv("EDITOR", "vi", 1);
    TShellRun how;
    how.Environment = {{kToolFileVariable, dir + "brief.txt"}};
    EXPECT_EQ(RunShellCommand(ToolCommandLine({"t", tool, "$EDITOR"}, true), how).Status, 0);
    EXPECT_EQ(Got(), (std::vector<std::string>{dir + "brief.txt"}));
    EXPECT_STREQ(std::getenv("EDITOR"), "vi");
    ::unsetenv("EDITOR");
}

TEST_F(ToolShellTest, TheShellTellsAProgramThatCannotStart) {
    TToolEntry missing{"t", dir + "fehlt", "$EDITOR"};
    EXPECT_EQ(Run("/bin/sh", missing, "/x"), 127);
    std::ofstream(dir + "nicht-ausfuehrbar") << "#!/bin/sh\n";
    TToolEntry notExecutable{"t", dir + "nicht-ausfuehrbar", ""};
    EXPECT_EQ(Run("/bin/sh", notExecutable, ""), 126);
}

}  // namespace
