// The six external tools and their file "tool.dat": three records of 81 bytes per tool (Title,
// Path, Arguments), each a length byte of at most 80 and 80 bytes of which the first length are
// the characters (code page 437).
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "sys/filesystem.h"

struct TToolEntry {
    std::string Title = "[frei]";
    std::string Path;
    std::string Arguments;

    bool operator==(const TToolEntry&) const = default;
};

constexpr int kToolCount = 6;
constexpr size_t kToolFieldLength = 80;
constexpr size_t kToolRecordSize = 1 + kToolFieldLength;
constexpr size_t kToolFileSize = kToolCount * 3 * kToolRecordSize;

using TToolTable = std::array<TToolEntry, kToolCount>;

enum class TToolFileResult {
    Read,        // the tools the file holds (a file of fewer tools leaves the rest free)
    Missing,     // no file: the defaults
    Incomplete,  // cut inside a tool: the complete tools before it were read
    Damaged,     // too long or a length over 80: the defaults
    Unreadable,
};

// Reads the bytes of a "tool.dat" over the defaults.
[[nodiscard]] TToolFileResult ParseToolTable(std::string_view bytes, TToolTable& tools);
// The 18 records; texts longer than a field are cut to 80 characters.
[[nodiscard]] std::string ToolTableBytes(const TToolTable& tools);

[[nodiscard]] TToolFileResult LoadToolTable(const std::string& path, TToolTable& tools,
                                            TFileSystem& fs = SystemFiles());
// Replaces the file safely.
TFileStatus SaveToolTable(const std::string& path, const TToolTable& tools,
                          TFileSystem& fs = SystemFiles());
