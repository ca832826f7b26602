// Taking the sender of a message from its "From:" line.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "mailtools/addresslist.h"

class TEditableText;

// Entry fields hold at most this many characters.
constexpr size_t kAddressFieldLength = 50;

// What follows the first "From:" (exactly so written, anywhere in a line) up to the end of its
// line; nothing when the text holds no "From:".
[[nodiscard]] std::optional<std::string> FromLineText(const TEditableText& editor);

// Name and address of the mailbox in the rest of a From line (ParseMailbox), each cut to 50
// bytes at a character's start.
[[nodiscard]] TAddressEntry SenderFromLine(std::string_view line);
