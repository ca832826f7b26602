// Where the data files the program ships (dictionary, word list, help) are found.
#pragma once

#include <string>

// The directory of the running executable, with a trailing '/'; empty when unknown.
std::string ExecutableDir();

// The path of the shipped data file name: in settingsDir first (a user's own copy wins), then
// beside the executable. Empty when neither holds it.
std::string FindShippedFile(const std::string& settingsDir, const std::string& name);
