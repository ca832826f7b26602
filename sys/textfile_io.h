// Loading a text file into a block and saving a text into a file: the one way the editor and
// everything else read and write texts, through a TFileSystem.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sys/filesystem.h"
#include "sys/textfile.h"

// Where a loaded text goes: a block that the loader fills from its start and asks to grow.
class TTextBlock {
public:
    virtual ~TTextBlock() = default;
    // A block of at least size bytes that keeps the bytes written so far; empty when the memory
    // is not there.
    [[nodiscard]] virtual std::span<char> Reserve(uint64_t size) = 0;
};

struct TLoadOptions {
    // Bytes read so far of the file's size (0 when the size was not known beforehand).
    std::function<void(uint64_t done, uint64_t total)> Progress;
    // Asked when a file of 8-bit bytes (not UTF-8) has been read, with its bytes as they are:
    // true reads it as Windows-1252 instead of code page 437 (or, where it is no valid
    // Windows-1252, as code page 437 with the Windows umlaut codes).
    std::function<bool(std::string_view bytes)> ReadAsWindows;
    // Asked after each piece read: true gives up loading (ECANCELED).
    std::function<bool()> Cancelled;
};

struct [[nodiscard]] TLoadResult {
    // 0, or ENOENT for a file that is not there, EISDIR for a directory, EINVAL for a device or
    // pipe, ENOMEM when the block cannot take the text, ECANCELED when the user gave up, or what
    // reading failed with.
    int Error = 0;
    TTextFormat Format;
    uint64_t Length = 0;  // the text is the first Length bytes of the block
    uint64_t Lines = 0;   // line breaks (CR) in the text

    bool Ok() const { return Error == 0; }
};

// Reads a regular file to its end (a file whose size reads as 0 may still hold text) into block
// as program text: UTF-8 with or without a byte order mark (a few bytes that are not valid UTF-8
// kept as escapes), else code page 437 (or Windows-1252, see TLoadOptions); LF line ends become
// CR LF when the file has no CR. In one pass for most files, which is decoded strictly in the most
// likely form and again in the form a byte of it shows, if any. A file given up in one form is
// never read in it again.
TLoadResult LoadText(const std::string& path, TTextBlock& block, const TLoadOptions& options,
                     TFileSystem& fs = SystemFiles());

struct TSaveOptions {
    // Bytes of the text written so far of its length.
    std::function<void(uint64_t done, uint64_t total)> Progress;
    // Where a file written in place leaves its old content meanwhile (empty: $HOME, then /tmp).
    std::vector<std::string> CopyPlaces;
    // Set: the file is made new with these permission bits (TSafeFileWriter::OpenNew), EEXIST
    // when anything, a symbolic link too, is at its name.
    std::optional<uint32_t> NewFileMode;
    // Characters the form lacks are written as their replacements (see UnstorableChars).
    bool Replace = false;
};

struct [[nodiscard]] TSaveResult {
    int Error = 0;
    TTextFormat Format;    // the form written (SaveFormat)
    std::string KeptCopy;  // after a failure: where the old content was left, when not put back

    bool Ok() const { return Error == 0; }
};

// Writes the text (given in two parts, a gap buffer's) in SaveFormat(format, text) safely
// (TSafeFileWriter): on any failure the old file stays as it was, or KeptCopy names where its
// content is. ENOMEM when no room for the conversion was found.
TSaveResult SaveText(const std::string& path, std::string_view text, std::string_view more,
                     const TTextFormat& format, const TSaveOptions& options = {},
                     TFileSystem& fs = SystemFiles());

// The same for whole texts in a string.
[[nodiscard]] int LoadTextFile(const std::string& path, std::string& text, TTextFormat& format,
                               const TLoadOptions& options = {}, TFileSystem& fs = SystemFiles());
[[nodiscard]] int SaveTextFile(const std::string& path, std::string_view text,
                               const TTextFormat& format, TFileSystem& fs = SystemFiles());
