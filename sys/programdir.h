// The directory of the program's own files.
#pragma once

#include <string>

// The directory of the running executable with a trailing '/'; the environment variable
// TAVIO_HOME overrides it. argv0 is the fallback when /proc is not available.
std::string FindProgramDir(const char* argv0);
