// Reading a directory for the file dialog: once, with a wildcard for the files (directories are
// always listed), sorted with ".." first, then the directories, then the files, each in byte
// order. Size and time are fetched only for the entries that show them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

struct TFileEntry {
    std::string Name;     // the bytes on disk
    std::string Display;  // code page 437, for the screen
    bool Directory = false;
    bool Stated = false;  // Size and Time are known
    int64_t Size = 0;
    time_t Time = 0;
};

enum class TDirStatus { Ok, CannotOpen, TooMany };

// Lists dir (ending in '/'). Hidden directories (a leading '.') are left out unless the wildcard
// starts with '.'. Stops with TooMany, keeping what it read, after maxEntries entries or when
// memory runs short.
TDirStatus ReadDirectory(const std::string& dir, const std::string& wildCard,
                         std::vector<TFileEntry>& entries, size_t maxEntries);
// Fills Size and Time of an entry of dir; false when the file cannot be examined.
bool StatEntry(const std::string& dir, TFileEntry& entry);
// The information line of an entry: name, size (or "Verzeichnis"), date and 12-hour time.
std::string FileInfoLine(const TFileEntry& entry);
