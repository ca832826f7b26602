// UUencode: any file as lines of printable characters that a mail can carry.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "sys/filesystem.h"

// Bytes per data line.
constexpr size_t UUBlockSize = 45;

// Appends the data line of a block of 1 … 45 bytes: its length character (' ' + n), then four
// characters for every group of three bytes (an incomplete last group is filled up with zero
// bytes), then CR LF. A 6-bit value d is written as ' ' + d, except that 0 is '`'.
void UUEncodeLine(std::span<const uint8_t> block, std::string& out);

// The length of the whole text UUEncode gives for size bytes under a name of nameLen characters.
[[nodiscard]] uint64_t UUEncodedLength(uint64_t size, size_t nameLen);

// The whole text: "begin 644 " + name, the data lines, "`", "end", every line ending in CR LF.
// Control characters in name become '_', so that the name cannot break the header line.
[[nodiscard]] std::string UUEncode(std::string_view name, std::span<const uint8_t> data);

// Reads the regular file at path and gives its uuencoded text under name (EINVAL for what is not
// a regular file: a pipe or device would never end; ENOMEM when the text would be longer than
// maxTextLen or finds no memory); text is set only on success.
TFileStatus UUEncodeFile(const std::string& path, std::string_view name, uint64_t maxTextLen,
                         std::string& text, TFileSystem& fs = SystemFiles());
