// Reading and safely replacing whole files.
#pragma once

#include <string>

// Reads at most maxBytes from the start of the file; false if it cannot be opened or read.
[[nodiscard]] bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out);

// Replaces the file with data so that a crash or a full disk never leaves half a file: the data
// goes to a temporary file in the same directory, is flushed to disk and renamed over the target
// (through a symbolic link to its target; the old file's permissions are kept). Where the
// directory cannot take a new file, the file is written in place. Returns 0 or an errno value.
[[nodiscard]] int WriteFileReplacing(const std::string& path, const std::string& data);
