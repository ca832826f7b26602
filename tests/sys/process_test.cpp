// Running programs on the terminal: exit statuses, and the terminal's interrupt keys reaching
// only the child.
#include "sys/process.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <thread>

#include "sys/childprocess.h"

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

volatile sig_atomic_t gTold = 0;
void OnTerm(int) { gTold = 1; }

// Whether the process is gone (or only waits, as a zombie, for init to take it).
bool Gone(pid_t pid) {
    for (int i = 0; i < 200; ++i) {
        if (::kill(pid, 0) != 0) return true;
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string id, name, state;
        if (stat >> id >> name >> state && state == "Z") return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST(Process, ASignalToTheProgramWhileACommandRunsEndsTheCommandAndAllItStarted) {
    // As the terminal console does: the handler only notes the signal, and restarts what it
    // interrupts; the wait for the command must see it all the same.
    struct sigaction note {
    }, old{};
    note.sa_handler = OnTerm;
    sigemptyset(&note.sa_mask);
    note.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &note, &old);
    gTold = 0;
    const std::string pidFile = "/tmp/tavio-started-" + std::to_string(::getpid());
    TShellRun how;
    how.Stop = [] { return gTold != 0; };
    const auto start = std::chrono::steady_clock::now();
    // The shell does not end with the sleep it started: that one must go too.
    const TShellResult result = RunShellCommand(
        "sleep 20 & echo $! > " + pidFile + "; kill -TERM $PPID; wait; sleep 20", how);
    sigaction(SIGTERM, &old, nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Status, 128 + SIGTERM);
    pid_t started = 0;
    std::ifstream(pidFile) >> started;
    ASSERT_GT(started, 0);
    EXPECT_TRUE(Gone(started));
    std::remove(pidFile.c_str());
}

TEST(Process, ACommandThatIgnoresSigtermIsKilledAfterAMoment) {
    std::atomic<bool> stop = false;
    TShellRun how;
    how.Stop = [&] { return stop.load(); };
    std::thread later([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        stop = true;
    });
    const auto start = std::chrono::steady_clock::now();
    const TShellResult result = RunShellCommand("trap '' TERM; sleep 20; sleep 20", how);
    later.join();
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(6));
    EXPECT_TRUE(result.Stopped);
    EXPECT_EQ(result.Status, 128 + SIGKILL);
}

TEST(Process, TheLastLinesOfStandardErrorAreKeptAndTheEnvironmentIsTheChildsOnly) {
    ::unsetenv("TAVIO_PROBE");
    TShellRun how;
    how.KeepErrors = true;
    how.Environment = {{"TAVIO_PROBE", "a b;$(x)"}};
    const TShellResult result = RunShellCommand(
        "for i in 1 2 3 4 5 6 7 8; do echo \"Zeile $i\" >&2; done; printf '%s\\n' "
        "\"$TAVIO_PROBE\" >&2; printf '\\033[31mrot\\t!\\n\\n' >&2; exit 4",
        how);
    EXPECT_EQ(result.Status, 4);
    EXPECT_EQ(result.ErrorLines, (std::vector<std::string>{"Zeile 5", "Zeile 6", "Zeile 7",
                                                           "Zeile 8", "a b;$(x)", "[31mrot !"}));
    EXPECT_EQ(std::getenv("TAVIO_PROBE"), nullptr);
}

TEST(Process, AChildInAGroupOfItsOwnIsEndedWithEverythingItStarted) {
    const std::string pidFile = "/tmp/tavio-group-" + std::to_string(::getpid());
    TChildProcess child;
    TChildSetup setup;
    setup.OwnGroup = true;
    ASSERT_EQ(child.Start({"/bin/sh", "-c", "sleep 20 & echo $! > " + pidFile + "; wait"}, setup),
              0);
    pid_t grandchild = 0;
    for (int i = 0; i < 500 && grandchild == 0; ++i) {
        std::ifstream f(pidFile);
        f >> grandchild;
        if (grandchild == 0) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_GT(grandchild, 0);
    EXPECT_FALSE(child.Wait(50));
    child.End(SIGTERM, 1000);
    EXPECT_TRUE(child.Result().Ended);
    EXPECT_EQ(child.Result().Signal, SIGTERM);
    // The sleep was in the same group: it has gone too.
    EXPECT_TRUE(Gone(grandchild));
    std::remove(pidFile.c_str());
}

TEST(Process, FindsProgramsInThePath) {
    EXPECT_TRUE(ProgramInstalled("sh"));
    EXPECT_FALSE(ProgramInstalled("gibt-es-nicht-tavio"));
    EXPECT_FALSE(ProgramInstalled("/bin/sh"));
}

}  // namespace
