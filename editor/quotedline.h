// What makes a line a quoted one. Three rules, each fitted to its use: the colouring looks at a
// line's first characters only, so a '>' deep inside prose does not colour it; formatting takes
// the prefix up to the last '>' near the start, so "> > text" keeps both marks; the spell check
// and the special-character search leave out any line holding a '>' at all.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

class TEditableText;

// The colouring's reach: a '>' among a line's first seven characters marks it quoted.
constexpr size_t kColourQuoteReach = 7;
// Formatting's reach: the prefix ends at the last '>' among a line's first eight characters.
constexpr uint32_t kPrefixQuoteReach = 8;

// The place of the first '>' among head's first kColourQuoteReach characters, or -1.
int ColourQuoteMark(const uint8_t* head, size_t headLen);

// The text from the start of p's line up to and including the last '>' among the line's first
// kPrefixQuoteReach characters; empty when there is none.
std::string QuotePrefix(const TEditableText& editor, uint32_t p);

// Is there a '>' anywhere in from … to (to is lowered to BufLen − 1)? pos gets its place, or 0
// when from ≥ to, or −1 when there is none.
bool HoldsQuoteMark(const TEditableText& editor, uint32_t from, uint32_t to, int64_t& pos);
