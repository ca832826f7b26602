/*
 * Finds where the body starts in two passes over the lines. HeaderEnd first steps over the marked
 * lines, then tests what follows with IsFieldLine and IsContinuation, and moves the result past
 * those lines only once an empty line closes them.
 */
#include "mailtools/headerlines.h"

#include "editor/texteditor.h"

namespace {

constexpr uint8_t HeaderMark = 0x01;

// A field line: a name of printable ASCII characters other than ':' directly followed by ':'.
bool IsFieldLine(const TTextEditor& editor, uint32_t start, uint32_t end) {
    uint32_t p = start;
    for (; p < end; ++p) {
        const uint8_t c = editor.BufChar(p);
        if (c == ':') break;
        if (c <= ' ' || c >= 0x7F) return false;
    }
    // p == start is an empty name, p == end a line without a colon.
    return p > start && p < end;
}

bool IsContinuation(const TTextEditor& editor, uint32_t start, uint32_t end) {
    const uint8_t c = editor.BufChar(start);
    return start < end && (c == ' ' || c == '\t');
}

}  // namespace

uint32_t HeaderEnd(const TTextEditor& editor) {
    uint32_t p = 0;
    while (p < editor.BufLen && editor.BufChar(p) == HeaderMark) {
        const uint32_t next = editor.NextLine(p);
        if (next <= p) break;
        p = next;
    }
    const uint32_t body = p;
    for (uint32_t q = p; q < editor.BufLen;) {
        const uint32_t end = editor.LineEnd(q);
        // An empty line directly at body closes nothing: a field line must come first.
        if (q == end) return q == body ? body : editor.NextLine(q);
        const bool field = IsFieldLine(editor, q, end);
        // The first line cannot be a continuation.
        if (!field && (q == body || !IsContinuation(editor, q, end))) return body;
        const uint32_t next = editor.NextLine(q);
        if (next <= q) break;
        q = next;
    }
    return body;
}
