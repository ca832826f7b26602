// Running other programs while the terminal is handed over to them.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

// Runs the user's shell ($SHELL, else /bin/sh) interactively and waits for it; stop as in
// TShellRun. Returns its exit status, or -1 when it could not be started.
int RunInteractiveShell(const std::function<bool()>& stop = {});

struct TShellRun {
    // Variables set in the command's environment only.
    std::vector<std::pair<std::string, std::string>> Environment;
    // Asked while the command runs; true (the program must end: a hang-up, SIGTERM) ends the
    // command (SIGTERM, then SIGKILL after a moment) instead of waiting for it.
    std::function<bool()> Stop;
    // The command's standard error still reaches the terminal, and its last lines are kept.
    bool KeepErrors = false;
};

struct TShellResult {
    // The exit status (127 or 126 when the shell could not start the program, 128 + n when
    // signal n ended it), or -1 when no process could be made.
    int Status = -1;
    // The command was ended because Stop said so.
    bool Stopped = false;
    // The last lines of its standard error (with KeepErrors).
    std::vector<std::string> ErrorLines;
};

// Runs command through /bin/sh -c on the terminal as it is and waits for it, in short steps:
// a signal to the program (SIGTERM, SIGHUP) is seen through Stop while the command runs.
[[nodiscard]] TShellResult RunShellCommand(const std::string& command, const TShellRun& how);
[[nodiscard]] int RunShellCommand(const std::string& command);

// Whether an executable of this name is found in PATH.
[[nodiscard]] bool ProgramInstalled(const std::string& name);
