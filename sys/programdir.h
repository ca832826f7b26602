// Where the program keeps its settings and the user's own files, and where it finds the data it
// ships (dictionary, word list, help).
#pragma once

#include <string>
#include <vector>

// What the directory rules look at; CurrentDirSources reads it from the running process.
struct TDirSources {
    std::string TavioHome;      // $TAVIO_HOME
    std::string XdgConfigHome;  // $XDG_CONFIG_HOME
    std::string Home;           // $HOME
    std::string ExeDir;         // the executable's directory, no trailing '/'
    // An installed data directory stands beside the executable (EXE/../share/tavio).
    bool Installed = false;
};

struct TProgramDirs {
    // Settings and the user's own files ("tavio15.opt", "history.dat", "tool.dat", "inet.adr",
    // the user's dictionary), with a trailing '/': $TAVIO_HOME; else the executable's directory
    // when it runs from its build tree; else $XDG_CONFIG_HOME/tavio (~/.config/tavio).
    std::string Settings;
    // Where shipped data is looked for, in order, each with a trailing '/': the settings
    // directory (a user's own copy wins), the executable's directory, EXE/../share/tavio.
    std::vector<std::string> Data;
};

TDirSources CurrentDirSources(const char* argv0);
TProgramDirs ResolveProgramDirs(const TDirSources& sources);

// The first of dirs.Data holding a file called name; empty when none does.
std::string FindDataFile(const TProgramDirs& dirs, const std::string& name);

// Creates dir and its missing parents (mode 0700 for the new ones); true when it exists then.
[[nodiscard]] bool MakeDirectories(const std::string& dir);
