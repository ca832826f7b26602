#include "sys/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "sys/childprocess.h"

namespace {

constexpr int kEndGraceMs = 1500;
constexpr size_t kErrorLines = 6;

// The terminal's Ctrl+C and Ctrl+\ go to the whole foreground process group: while the child
// has the terminal, only the child may answer them, as with system().
class TInterruptsToChild {
public:
    TInterruptsToChild() {
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        sigemptyset(&ignore.sa_mask);
        sigaction(SIGINT, &ignore, &oldInt_);
        sigaction(SIGQUIT, &ignore, &oldQuit_);
    }
    ~TInterruptsToChild() {
        sigaction(SIGINT, &oldInt_, nullptr);
        sigaction(SIGQUIT, &oldQuit_, nullptr);
    }
    TInterruptsToChild(const TInterruptsToChild&) = delete;
    TInterruptsToChild& operator=(const TInterruptsToChild&) = delete;

private:
    struct sigaction oldInt_ {};
    struct sigaction oldQuit_ {};
};

TShellResult RunOnTerminal(const std::vector<std::string>& argv, const TShellRun& how) {
    TShellResult result;
    TInterruptsToChild interrupts;
    TChildSetup setup;
    setup.Environment = how.Environment;
    // A group of its own that has the terminal: ending it ends all the shell started, so that
    // nothing of it stays behind on the terminal.
    setup.OwnGroup = true;
    setup.TakeTerminal = true;
    int errorPipe[2] = {-1, -1};
    if (how.KeepErrors && ::pipe2(errorPipe, O_CLOEXEC) == 0) {
        ::fcntl(errorPipe[0], F_SETFL, ::fcntl(errorPipe[0], F_GETFL) | O_NONBLOCK);
        setup.Error = errorPipe[1];
    }
    TChildProcess child;
    const int started = child.Start(argv, setup);
    if (errorPipe[1] >= 0) ::close(errorPipe[1]);
    if (started != 0) {
        if (errorPipe[0] >= 0) ::close(errorPipe[0]);
        return result;
    }
    // The standard error goes on to the terminal as it comes (a tool may ask something there)
    // and its end is kept for a report.
    TOutputTail errors;
    int errorFd = errorPipe[0];
    while (!child.Poll()) {
        if (how.Stop && how.Stop()) {
            child.End(SIGTERM, kEndGraceMs);
            result.Stopped = true;
            break;
        }
        // A signal to the program cuts the wait short, so Stop is asked again at once.
        child.Wait(200, errorFd, POLLIN);
        if (errorFd >= 0 && !errors.ReadFrom(errorFd, STDERR_FILENO)) {
            ::close(errorFd);
            errorFd = -1;
        }
    }
    if (errorFd >= 0) {
        static_cast<void>(errors.ReadFrom(errorFd, STDERR_FILENO));
        ::close(errorFd);
    }
    result.Status = child.Result().Status();
    result.ErrorLines = errors.LastLines(kErrorLines);
    return result;
}

}  // namespace

int RunInteractiveShell(const std::function<bool()>& stop) {
    const char* shell = std::getenv("SHELL");
    if (!shell || !*shell) shell = "/bin/sh";
    TShellRun how;
    how.Stop = stop;
    const int status = RunOnTerminal({shell}, how).Status;
    return status == 127 ? -1 : status;
}

TShellResult RunShellCommand(const std::string& command, const TShellRun& how) {
    return RunOnTerminal({"/bin/sh", "-c", command}, how);
}

int RunShellCommand(const std::string& command) { return RunShellCommand(command, {}).Status; }

bool ProgramInstalled(const std::string& name) {
    const char* path = std::getenv("PATH");
    if (name.empty() || name.find('/') != std::string::npos || !path) return false;
    std::string_view dirs(path);
    while (true) {
        size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        if (dir.empty()) dir = ".";
        std::string file = dir + "/" + name;
        if (::access(file.c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) return false;
        dirs.remove_prefix(colon + 1);
    }
}
