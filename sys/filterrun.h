// Runs a shell command as a filter: bytes on its standard input, what it writes to its standard
// output kept, never blocking the program (the caller's progress is asked between short steps
// and may cancel).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sys/childprocess.h"

struct TFilterResult {
    int StartError = 0;      // no process could be made: an errno value
    bool Cancelled = false;  // progress said stop; the command was ended
    TChildEnd End;
    std::string Output;
    std::vector<std::string> ErrorLines;  // the last lines of its standard error
};

// command runs through /bin/sh -c in a process group of its own. progress(done, total) is asked
// with the input bytes taken so far, at least every few milliseconds.
[[nodiscard]] TFilterResult RunFilter(const std::string& command, std::string_view input,
                                      const std::function<bool(uint64_t, uint64_t)>& progress);
