// A mail's header block at the start of a text, as mail and news clients hand a message to the
// editor: field lines ("Subject: ...") and their continuation lines (starting with a space or a
// tab) up to the first empty line. Its lines are shown as header lines.
#pragma once

#include <cstdint>
#include <functional>

struct TMailHeader {
    // The end of the lines marked with 0x01 that may stand before the block.
    uint32_t MarkedEnd = 0;
    // Lines starting before End are header lines; 0: the text has no header block.
    uint32_t End = 0;
    // The start of the first line after the block's empty line: where the message body begins.
    uint32_t BodyStart = 0;
    // The scan's result depends on the text before this position only.
    uint32_t Looked = 0;

    // Where writing a message starts: behind the marked lines and the block.
    uint32_t Body() const { return End > 0 ? BodyStart : MarkedEnd; }
    // The end of the header lines, marked or of the block: a position before it is in one.
    uint32_t LinesEnd() const { return End > 0 ? End : MarkedEnd; }

    static constexpr uint32_t kMaxMarkedBytes = 256 * 1024;
};

// The text as the scan sees it: the character at a position (any value at or past the length),
// the text's length and the end of the line holding a position (its CR, or the length).
struct TMailHeaderText {
    std::function<uint8_t(uint32_t)> Char;
    uint32_t Length = 0;
    std::function<uint32_t(uint32_t)> LineEnd;
};

// Finds the header block that begins at from (a line start). A block counts only when its first
// line is a field line, every line
// up to the first empty line (or the end of the text) is a field or continuation line, it holds
// at least one of the usual mail or news fields (From, To, Subject, Newsgroups, ...), and it is
// shorter than a sane header can be; otherwise the text has none.
TMailHeader ScanMailHeader(const TMailHeaderText& text, uint32_t from = 0);
