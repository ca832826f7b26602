// Filters: a text through a command and back, large, cut short, failing, and cancelled.
#include "sys/filterrun.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>

namespace {

TEST(FilterRun, TenMegabytesGoThroughAndComeBackWhole) {
    std::string text;
    for (int i = 0; text.size() < (10u << 20); ++i) text += "Zeile " + std::to_string(i) + "\n";
    int asked = 0;
    const TFilterResult result = RunFilter("cat", text, [&](uint64_t done, uint64_t total) {
        EXPECT_LE(done, total);
        ++asked;
        return true;
    });
    EXPECT_EQ(result.End.Status(), 0);
    EXPECT_EQ(result.Output.size(), text.size());
    // A mismatch reported by EXPECT_EQ would print both texts, ten megabytes each.
    EXPECT_TRUE(result.Output == text);
    EXPECT_GT(asked, 0);
}

TEST(FilterRun, AFilterThatStopsReadingEarlyGivesWhatItWrote) {
    // More than a pipe holds by default, so head is gone while text is still being written; the
    // broken pipe must not count as a failure of the command.
    const std::string text(1 << 20, 'x');
    const TFilterResult result = RunFilter("head -c 10", text, {});
    EXPECT_EQ(result.End.Status(), 0);
    EXPECT_EQ(result.Output, "xxxxxxxxxx");
}

TEST(FilterRun, FailuresKeepStatusAndStandardError) {
    const TFilterResult failed = RunFilter("cat >/dev/null; echo kaputt >&2; exit 3", "abc", {});
    EXPECT_EQ(failed.End.ExitCode, 3);
    EXPECT_EQ(failed.ErrorLines, std::vector<std::string>{"kaputt"});
    // $$ is the shell itself, so it ends by a signal and not with an exit code.
    const TFilterResult killed = RunFilter("kill -KILL $$", "abc", {});
    EXPECT_EQ(killed.End.Signal, SIGKILL);
}

TEST(FilterRun, CancellingEndsACommandThatNeverReads) {
    // More than the pipe takes while nothing reads from it, so writing cannot finish.
    const std::string text(4 << 20, 'x');
    // The first four questions are answered with true and the fifth with false, which cancels.
    int steps = 0;
    const auto start = std::chrono::steady_clock::now();
    const TFilterResult result =
        RunFilter("sleep 20", text, [&](uint64_t, uint64_t) { return ++steps < 5; });
    EXPECT_TRUE(result.Cancelled);
    EXPECT_TRUE(result.End.Ended);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
}

}  // namespace
