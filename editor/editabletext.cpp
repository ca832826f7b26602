/*
 * Finds positions in the text by reading the gap buffer and changes nothing. Line moves combine a
 * byte search for CR with the grapheme steps of charsteps; word moves repeat those steps while
 * IsWordAt holds or fails. The mail header search runs on the same calls.
 */
#include "editor/editabletext.h"

#include <algorithm>

#include "editor/charsteps.h"
#include "editor/editorcontext.h"

namespace {
constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
}  // namespace

uint16_t TEditableText::CallEditorDialog(int code, const void* info) const {
    return Context().CallDialog(code, info);
}

int64_t TEditableText::ScanChar(uint8_t ch, uint32_t from, uint32_t to) const {
    return from <= to ? text_.FindForward(ch, from, to) : text_.FindBackward(ch, from, to);
}

uint32_t TEditableText::LineStart(uint32_t p) const {
    p = std::min(p, BufLen());
    if (p == 0) return 0;
    // Starting one byte before p keeps a p that stands on a CR in the line this CR ends. In
    // "ab\r\ncd", 2 gives 0, but 3, between CR and LF, gives 4, a start behind p.
    int64_t cr = ScanChar(CR, p - 1, 0);
    if (cr < 0) return 0;
    auto s = static_cast<uint32_t>(cr) + 1;
    // Only the LF of a CR LF pair belongs to the break; a lone LF at the start of a text is text.
    if (s < BufLen() && text_.At(s) == LF) ++s;
    return s;
}

uint32_t TEditableText::LineEnd(uint32_t p) const {
    if (p >= BufLen()) return BufLen();
    int64_t cr = ScanChar(CR, p, BufLen() - 1);
    return cr < 0 ? BufLen() : static_cast<uint32_t>(cr);
}

int TEditableText::ReadChar(uint32_t p, char32_t& c) const {
    return charsteps::ReadChar(text_, p, c);
}

uint32_t TEditableText::NextChar(uint32_t p) const { return charsteps::NextChar(text_, p); }

uint32_t TEditableText::PrevChar(uint32_t p) const { return charsteps::PrevChar(text_, p); }

uint32_t TEditableText::NextLine(uint32_t p) const { return NextChar(LineEnd(p)); }

// Goes up only from a line start, where PrevChar crosses the break; from further inside a line it
// returns that line's own start.
uint32_t TEditableText::PrevLine(uint32_t p) const { return LineStart(PrevChar(p)); }

bool TEditableText::IsWordAt(uint32_t p) const { return charsteps::IsWordAt(text_, p); }

bool TEditableText::WordAround(uint32_t p, uint32_t& start, uint32_t& end) const {
    p = std::min(p, BufLen());
    if (!IsWordAt(p)) {
        // Right behind a word, p moves onto its last character: in "ab cd", 2 becomes 1 and the
        // result is [0, 2).
        if (p == 0 || !IsWordAt(PrevChar(p))) return false;
        p = PrevChar(p);
    }
    start = p;
    end = p;
    while (start > 0 && IsWordAt(PrevChar(start))) start = PrevChar(start);
    while (end < BufLen() && IsWordAt(end)) end = NextChar(end);
    return true;
}

uint32_t TEditableText::NextWord(uint32_t p) const {
    p = std::min(p, BufLen());
    while (p < BufLen() && IsWordAt(p)) p = NextChar(p);
    while (p < BufLen() && !IsWordAt(p)) p = NextChar(p);
    return p;
}

uint32_t TEditableText::PrevWord(uint32_t p) const {
    p = std::min(p, BufLen());
    while (p > 0 && !IsWordAt(PrevChar(p))) p = PrevChar(p);
    while (p > 0 && IsWordAt(PrevChar(p))) p = PrevChar(p);
    return p;
}

uint32_t TEditableText::CountLines(uint32_t start, int64_t count) const {
    if (count <= 0 || start >= BufLen()) return 0;
    // The sum is taken in 64 bits, since start + count may exceed 32 bits before it is cut to
    // BufLen.
    auto end = static_cast<uint32_t>(std::min<uint64_t>(uint64_t{start} + count, BufLen()));
    return text_.Count(CR, start, end);
}

std::string TEditableText::GetText(uint32_t start, uint32_t end) const {
    end = std::min(end, BufLen());
    // With end already clamped, this also catches a start beyond the text, so end - start cannot
    // wrap.
    if (start >= end) return {};
    std::string s(end - start, '\0');
    text_.CopyOut(start, end - start, s.data());
    return s;
}

TMailHeader FindMailHeader(const TEditableText& text) {
    TMailHeaderText scan{[&text](uint32_t p) { return text.BufChar(p); }, text.BufLen(),
                         [&text](uint32_t p) { return text.LineEnd(p); }};
    // Lines marked with 0x01 may stand before the block (headers of mail and news programs).
    uint32_t from = 0;
    while (from < text.BufLen() && text.BufChar(from) == 0x01 &&
           from < TMailHeader::kMaxMarkedBytes)
        from = text.NextLine(from);
    TMailHeader found = ScanMailHeader(scan, from);
    found.MarkedEnd = from;
    // The loop stops on what it reads at from, so Looked must reach past that byte too.
    found.Looked = std::max(found.Looked, from + 1);
    return found;
}
