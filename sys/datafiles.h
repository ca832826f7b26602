// Where the data files the program ships (help file, dictionary, word list) are found.
#pragma once

#include <string>
#include <vector>

// The directories searched for a shipped data file, in this order: the settings directory (a
// user's own copy wins), the executable's directory, then ../share/tavio beside it. Each ends in
// '/'.
std::vector<std::string> DataFileDirs(const std::string& settingsDir);

// The full path of the shipped data file name in the first of those directories that holds it,
// the settings directory being FindProgramDir's; empty when none does.
[[nodiscard]] std::string FindDataFile(const std::string& name);
// The same with the settings directory given.
[[nodiscard]] std::string FindDataFile(const std::string& name, const std::string& settingsDir);
