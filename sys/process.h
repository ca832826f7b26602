// Running other programs while the terminal is handed over to them.
#pragma once

#include <string>

// Runs the user's shell ($SHELL, else /bin/sh) interactively and waits for it.
// Returns its exit status, or -1 when it could not be started.
int RunInteractiveShell();

// Runs command through /bin/sh -c on the terminal as it is and waits for it. Returns its exit
// status (127 or 126 when the shell could not start the program, 128 + n when signal n ended
// it), or -1 when no process could be made.
[[nodiscard]] int RunShellCommand(const std::string& command);

// Whether an executable of this name is found in PATH.
[[nodiscard]] bool ProgramInstalled(const std::string& name);
