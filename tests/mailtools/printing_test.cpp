// Printing: the bytes a device and a command get, the ports, and the retry question.
#include "mailtools/printing.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

TEST(Printing, ADeviceGetsTheTextBetweenTwoLineBreaks) {
    EXPECT_EQ(PrinterDeviceBytes("ab\r\nc"), "\r\nab\r\nc\r\n");
    // Both line breaks are sent even when there is nothing between them.
    EXPECT_EQ(PrinterDeviceBytes(""), "\r\n\r\n");
    // Code page 437 and control codes go out unchanged.
    EXPECT_EQ(PrinterDeviceBytes("Gr\x81\xE1"
                                 "e\x0C"),
              "\r\nGr\x81\xE1"
              "e\x0C\r\n");
}

TEST(Printing, ACommandGetsUtf8WithLineFeeds) {
    // CR LF becomes LF, and the text is closed by a line feed only if it does not end in one: the
    // second case still has just one, while the empty text gets its only one here.
    EXPECT_EQ(PrinterCommandBytes("ab\r\nc", false), "ab\nc\n");
    EXPECT_EQ(PrinterCommandBytes("Grüße „5 €“\r\n", false), "Grüße „5 €“\n");
    EXPECT_EQ(PrinterCommandBytes("", false), "\n");
    // A text holding UTF-8 bytes keeps them; only its line ends change.
    EXPECT_EQ(PrinterCommandBytes("Gr\xC3\xBC\xC3\x9F"
                                  "e\r\nx",
                                  true),
              "Gr\xC3\xBC\xC3\x9F"
              "e\nx\n");
}

class PrintJobTest : public ::testing::Test {
protected:
    // Each test starts with an empty directory and without the two port variables, so settings of
    // the shell that runs the tests cannot send a job to a real printer. TearDown unsets them
    // again for the tests that follow.
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-print-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        ::unsetenv("TAVIO_LPT1");
        ::unsetenv("TAVIO_LPT2");
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        ::unsetenv("TAVIO_LPT1");
        ::unsetenv("TAVIO_LPT2");
    }
    std::string Read(const std::string& name) {
        std::ifstream f(dir + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // Counts the questions and answers them as listed (true: try again), then no; keeps the
    // failure last asked about.
    TPrintHooks Answers(std::vector<bool> answers) {
        TPrintHooks hooks;
        // The lambda is mutable because it uses up its own copy of the answers, one per question.
        // Counter and last failure live in the fixture, where the test can read them after
        // PrintText has returned. Progress is left as it is; tests that need it set it themselves.
        hooks.Retry = [this, answers](const TPrintFailure& failure) mutable {
            ++asked;
            lastFailure = failure;
            // An exhausted list means no. This is what ends the job: a printer that keeps failing
            // would otherwise be tried forever.
            if (answers.empty()) return false;
            bool a = answers.front();
            answers.erase(answers.begin());
            return a;
        };
        return hooks;
    }
    TPrintFailure lastFailure;
    std::string dir;
    // Adds up over the whole test; a test that loops over targets resets it.
    int asked = 0;
};

TEST_F(PrintJobTest, PortsFollowTheEnvironment) {
    ::setenv("TAVIO_LPT1", (dir + "druck.txt").c_str(), 1);
    ::setenv("TAVIO_LPT2", "|lp -d zwei", 1);
    // Port numbers start at 0, so PrinterTarget(0) reads TAVIO_LPT1. A leading "|" marks a command
    // and is removed from the name; anything else is a path.
    TPrinterTarget one = PrinterTarget(0), two = PrinterTarget(1);
    EXPECT_FALSE(one.Command);
    EXPECT_EQ(one.Name, dir + "druck.txt");
    EXPECT_TRUE(one.MayCreate);
    EXPECT_TRUE(two.Command);
    EXPECT_EQ(two.Name, "lp -d zwei");
    ::unsetenv("TAVIO_LPT2");
    // Without the variable the port falls back to the device. That one must not be created, or a
    // missing printer would turn into an ordinary file that swallows the text.
    EXPECT_EQ(PrinterTarget(1).Name, "/dev/lp1");
    EXPECT_FALSE(PrinterTarget(1).MayCreate);
}

TEST_F(PrintJobTest, AFileGetsTheBytesAppended) {
    TPrinterTarget file{false, dir + "druck.txt", true};
    EXPECT_EQ(PrintText("ab\r\nc", false, file, Answers({})).Result, TPrintResult::Printed);
    EXPECT_EQ(PrintText("ä €", false, file, Answers({})).Result, TPrintResult::Printed);
    // The second job is added behind the first. Such a file gets line feeds and UTF-8 like a
    // command, without the line breaks a device gets around its text.
    EXPECT_EQ(Read("druck.txt"), "ab\nc\nä €\n");
    EXPECT_EQ(asked, 0);
}

TEST_F(PrintJobTest, ACommandGetsTheTextOnItsInput) {
    // The command runs in a shell, which does the redirection; the quotes protect the path.
    TPrinterTarget command{true, "cat > '" + dir + "aus.txt'", false};
    EXPECT_EQ(PrintText("Grüße\r\nZeile 2", false, command, Answers({})).Result,
              TPrintResult::Printed);
    EXPECT_EQ(Read("aus.txt"),
              "Gr\xC3\xBC\xC3\x9F"
              "e\nZeile 2\n");
    EXPECT_EQ(asked, 0);
}

TEST_F(PrintJobTest, ANotReadyPrinterIsAskedAgainUntilTheUserGivesUp) {
    const TPrinterTarget notReady[] = {
        {false, dir + "kein/ordner.txt", true},  // cannot be opened
        {false, dir + "fehlt", false},           // a device that is not there
        {true, "exit 3", false},                 // a command that fails
        {true, dir + "kein-programm", false},    // a command that cannot start
    };
    for (const TPrinterTarget& target : notReady) {
        asked = 0;
        // Two answers of yes and then no make three attempts, each of them failing, and so three
        // questions before the job is cancelled.
        EXPECT_EQ(PrintText("x", false, target, Answers({true, true})).Result,
                  TPrintResult::Cancelled)
            << target.Name;
        EXPECT_EQ(asked, 3) << target.Name;
    }
    // Three attempts on a target that may not be created have left no file behind.
    EXPECT_FALSE(std::filesystem::exists(dir + "fehlt"));
}

TEST_F(PrintJobTest, APrinterThatBecomesReadyGetsTheWholeText) {
    const std::string flag = dir + "bereit";
    // Without the flag file the command ends with an error before cat runs, so the first attempt
    // writes nothing. Retry creates the flag, and the second attempt has to send the text from its
    // beginning.
    TPrinterTarget command{true, "test -e '" + flag + "' && cat > '" + dir + "aus.txt'", false};
    TPrintHooks hooks;
    hooks.Retry = [&](const TPrintFailure&) {
        ++asked;
        std::ofstream(flag) << "";
        return true;
    };
    EXPECT_EQ(PrintText("abc", false, command, hooks).Result, TPrintResult::Printed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(Read("aus.txt"), "abc\n");
}

TEST_F(PrintJobTest, ACommandThatStopsReadingEndsTheJobWithoutEndingTheProgram) {
    // 4 MiB are far more than a pipe holds, so the writer is still at work when the command closes
    // its input. Writing to such a pipe raises SIGPIPE, which by default ends the process. The
    // job's result follows the exit status alone: 0 counts as printed although the text was not
    // read, 1 as a failure.
    std::string big(4 << 20, 'x');
    TPrinterTarget command{true, "exec 0<&-; exit 0", false};
    EXPECT_EQ(PrintText(big, false, command, Answers({})).Result, TPrintResult::Printed);
    TPrinterTarget failing{true, "exec 0<&-; exit 1", false};
    EXPECT_EQ(PrintText(big, false, failing, Answers({})).Result, TPrintResult::Cancelled);
}

TEST_F(PrintJobTest, TheQuestionSaysWhyThePrinterFailed) {
    std::filesystem::create_directory(dir + "ordner");
    // Error is the errno of a file or device. Status, Signal and Lines describe a command and are
    // compared only for one; the -1 and 0 in the file cases just fill the places.
    struct TCase {
        TPrinterTarget Target;
        int Error;
        int Status;
        int Signal;
        std::vector<std::string> Lines;
    };
    // A command ended by a signal reports 128 plus its number, for SIGKILL 128 + 9 = 137. $$ is
    // the shell itself, so it kills itself. What a command writes to its error output arrives
    // split into lines, without the line ends.
    const TCase cases[] = {
        {{false, dir + "kein/ordner.txt", true}, ENOENT, -1, 0, {}},
        {{false, dir + "ordner", true}, EISDIR, -1, 0, {}},
        {{true, "echo erste >&2; echo 'Drucker kaputt' >&2; exit 3", false},
         0,
         3,
         0,
         {"erste", "Drucker kaputt"}},
        {{true, "kill -KILL $$", false}, 0, 128 + SIGKILL, SIGKILL, {}},
    };
    for (const TCase& c : cases) {
        // Cleared so that values from the previous case cannot satisfy this one.
        lastFailure = {};
        EXPECT_EQ(PrintText("x", false, c.Target, Answers({})).Result, TPrintResult::Cancelled)
            << c.Target.Name;
        EXPECT_EQ(lastFailure.Error, c.Error) << c.Target.Name;
        EXPECT_EQ(lastFailure.CommandEnded, c.Target.Command) << c.Target.Name;
        if (c.Target.Command) {
            EXPECT_EQ(lastFailure.Command.Status(), c.Status) << c.Target.Name;
            EXPECT_EQ(lastFailure.Command.Signal, c.Signal) << c.Target.Name;
            EXPECT_EQ(lastFailure.ErrorLines, c.Lines) << c.Target.Name;
        }
    }
}

TEST_F(PrintJobTest, ACommandThatNeverReadsIsFedInStepsAndEndedWhenCancelled) {
    // The command notes its process number and then never reads: the pipe fills, and the
    // progress keeps being asked until it says stop.
    const std::string pidFile = dir + "pid";
    // exec replaces the shell by sleep under the same process number, so the number in the file is
    // that of the process still running.
    TPrinterTarget command{true, "echo $$ > '" + pidFile + "'; exec sleep 20", false};
    const std::string big(1 << 20, 'x');
    int steps = 0;
    uint64_t lastDone = 0;
    TPrintHooks hooks = Answers({});
    hooks.Progress = [&](uint64_t done, uint64_t total) {
        // One byte more than the text, for the line feed added at its end.
        EXPECT_EQ(total, big.size() + 1);
        lastDone = done;
        // True for the first 19 calls and false at the twentieth, after which Progress must not be
        // called again; the count of exactly 20 checks that.
        return ++steps < 20;
    };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintText(big, false, command, hooks).Result, TPrintResult::Aborted);
    // The command would sleep for 20 seconds, so finishing within 5 shows that it was not waited
    // for.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_EQ(steps, 20);
    EXPECT_LT(lastDone, big.size());
    // Stopping through Progress is the user's own decision and no failure, so the retry question
    // is not put.
    EXPECT_EQ(asked, 0);
    // The command is gone, not left running.
    const pid_t pid = std::stoi(Read("pid"));
    // Signal 0 sends nothing and only tests whether the process exists. A killed process whose
    // status was never collected would still count as existing, so this also shows that it was
    // waited for.
    EXPECT_NE(::kill(pid, 0), 0);
}

TEST_F(PrintJobTest, ACommandThatReadsAllButDoesNotEndIsWaitedForInStepsToo) {
    TPrinterTarget command{true, "cat > /dev/null; sleep 20", false};
    int steps = 0;
    TPrintHooks hooks = Answers({});
    // The few bytes are read at once, so nearly all of these calls come while PrintText waits for
    // the command to end. The tenth returns false and stops the job.
    hooks.Progress = [&](uint64_t, uint64_t) { return ++steps < 10; };
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(PrintText("kurz", false, command, hooks).Result, TPrintResult::Aborted);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
