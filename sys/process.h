// Running other programs while the terminal is handed over to them.
#pragma once

#include <string>

// Runs the user's shell ($SHELL, else /bin/sh) interactively and waits for it.
// Returns its exit status, or -1 when it could not be started.
int RunInteractiveShell();
