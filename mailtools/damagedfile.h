// Keeping a damaged program file before the program writes the file anew.
#pragma once

#include <optional>
#include <string>

// Renames the file to a free name beside it (NAME.defekt, NAME.defekt.1, ...). Returns the new
// name, or an empty text when the file could not be moved.
[[nodiscard]] std::string SetAsideDamagedFile(const std::string& path);

// What the program knows of one of its files beyond the contents.
struct TProgramFileState {
    // The file could not be read or put aside: it is never written over.
    bool Keep = false;
    // Written at the end already.
    bool Saved = false;
    // A report on the file waiting to be shown.
    std::string Message;
    // What the file holds as far as the program knows: the content it was read into, or last
    // written; for a missing file what the defaults would write. Nothing: written next time.
    std::optional<std::string> Content;
    // A failure to write it has been reported: the same file is not reported twice.
    bool FailureReported = false;

    // Whether bytes must be written for the file to hold them.
    bool NeedsWrite(const std::string& bytes) const { return !Keep && Content != bytes; }
};
