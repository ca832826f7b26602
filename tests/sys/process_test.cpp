// Running programs on the terminal: exit statuses, and the terminal's interrupt keys reaching
// only the child.
#include "sys/process.h"

#include <gtest/gtest.h>
#include <signal.h>

namespace {

TEST(Process, ShellCommandsGiveTheirExitStatus) {
    EXPECT_EQ(RunShellCommand("exit 0"), 0);
    EXPECT_EQ(RunShellCommand("exit 3"), 3);
    EXPECT_EQ(RunShellCommand("/nicht/vorhanden/programm"), 127);
    EXPECT_EQ(RunShellCommand("kill -TERM $$"), 128 + SIGTERM);
}

TEST(Process, AnInterruptWhileAChildRunsReachesOnlyTheChild) {
    // Ctrl+C goes to the whole foreground process group; here the child sends it to its parent.
    EXPECT_EQ(RunShellCommand("kill -INT $PPID; kill -QUIT $PPID; exit 5"), 5);
    struct sigaction now {};
    sigaction(SIGINT, nullptr, &now);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
}

TEST(Process, FindsProgramsInThePath) {
    EXPECT_TRUE(ProgramInstalled("sh"));
    EXPECT_FALSE(ProgramInstalled("gibt-es-nicht-tavio"));
    EXPECT_FALSE(ProgramInstalled("/bin/sh"));
}

}  // namespace
