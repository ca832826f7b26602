/*
 * Looks for '>' marks, from the front in a line's raw characters, or through the editor's
 * positions near a line's start and across a range.
 */
#include "editor/quotedline.h"

#include <algorithm>

#include "editor/editabletext.h"

int ColourQuoteMark(const uint8_t* head, size_t headLen) {
    for (size_t i = 0; i < headLen && i < kColourQuoteReach; ++i)
        if (head[i] == '>') return static_cast<int>(i);
    return -1;
}

std::string QuotePrefix(const TEditableText& editor, uint32_t p) {
    const uint32_t start = editor.LineStart(p), end = editor.LineEnd(p);
    // The line's first characters, or all of it with the position of its line break.
    const uint32_t last = end - start > kPrefixQuoteReach - 1 ? start + kPrefixQuoteReach - 1 : end;
    // Backwards, so the last mark wins: "> > text" stops at offset 2 and gives "> >".
    for (uint32_t i = last + 1; i-- > start;)
        if (editor.BufChar(i) == '>') return editor.GetText(start, i + 1);
    return {};
}

bool HoldsQuoteMark(const TEditableText& editor, uint32_t from, uint32_t to, int64_t& pos) {
    pos = 0;
    // Without this, BufLen() - 1 would wrap around to a huge unsigned bound.
    if (editor.BufLen() == 0) return false;
    to = std::min(to, editor.BufLen() - 1);
    if (from >= to) return false;
    pos = editor.ScanChar('>', from, to);
    return pos != -1;
}
