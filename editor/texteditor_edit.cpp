// Changing the text and moving the cursor and the selection.
#include <algorithm>

#include "editor/editordialog.h"
#include "editor/texteditor.h"

namespace {
constexpr uint8_t CR = 0x0D;
}  // namespace

bool TTextEditor::InsertBuffer(const char* text, uint32_t length, bool selectText) {
    std::span<const uint8_t> piece;
    if (text && length) piece = {reinterpret_cast<const uint8_t*>(text), length};
    return ReplaceSelection(piece, {}, selectText);
}

bool TTextEditor::InsertText(const char* text, uint32_t length, bool selectText) {
    return InsertBuffer(text, length, selectText);
}

bool TTextEditor::InsertText(std::string_view text, bool selectText) {
    return InsertBuffer(text.data(), static_cast<uint32_t>(text.size()), selectText);
}

bool TTextEditor::InsertTextAtCursor(const char* text, uint32_t length, bool selectText) {
    if (HasSelection()) {
        DrawWholeView();
        SelStart = SelEnd = CurPtr;
    }
    return InsertBuffer(text, length, selectText);
}

bool TTextEditor::InsertTextAtCursor(std::string_view text, bool selectText) {
    return InsertTextAtCursor(text.data(), static_cast<uint32_t>(text.size()), selectText);
}

void TTextEditor::DeleteSelect() { InsertBuffer(nullptr, 0, false); }

void TTextEditor::DeleteRange(uint32_t start, uint32_t end) {
    end = std::min(end, BufLen);
    start = std::min(start, end);
    if (HasSelection()) DrawWholeView();
    if (CurPtr < start || CurPtr > end) {
        SetSelect(start, end, true);
    } else {
        // The range is only a vehicle for the deletion; it is never shown as a selection.
        SelStart = start;
        SelEnd = end;
    }
    DeleteSelect();
}

bool TTextEditor::InsertFrom(TTextEditor* source) {
    if (!source) return false;
    const uint32_t s = std::min(source->SelStart, source->BufLen);
    const uint32_t e = std::clamp(source->SelEnd, s, source->BufLen);
    if (source == this) {
        std::string copy = GetText(s, e);
        return ReplaceSelection({reinterpret_cast<const uint8_t*>(copy.data()), copy.size()}, {},
                                IsClipboard());
    }
    const uint32_t gap = source->Buffer.GapStart();
    auto before = source->Buffer.BeforeGap();
    auto after = source->Buffer.AfterGap();
    const uint32_t b0 = std::min(s, gap), b1 = std::min(e, gap);
    const uint32_t a0 = std::max(s, gap), a1 = std::max(e, gap);
    return ReplaceSelection(before.subspan(b0, b1 - b0), after.subspan(a0 - gap, a1 - a0),
                            IsClipboard());
}

// The one place where text changes: the selection is replaced by first + second. Line numbers
// of the cursor, the view and the text follow by counting CRs only in what went and what came.
bool TTextEditor::ReplaceSelection(std::span<const uint8_t> first, std::span<const uint8_t> second,
                                   bool selectText) {
    TUndoGroup group(*this);
    Selecting = false;
    SelEnd = std::min(SelEnd, BufLen);
    SelStart = std::min(SelStart, SelEnd);
    const uint64_t length = uint64_t{first.size()} + second.size();
    const uint32_t selLen = SelEnd - SelStart;
    if (selLen == 0 && length == 0) return true;

    const uint64_t newLen = uint64_t{BufLen} - selLen + length;
    bool room = newLen <= TGapBuffer::MaxSize;
    if (room && newLen > BufLen) room = SetBufSize(static_cast<uint32_t>(newLen));
    if (room) room = uint64_t{GapLen} + selLen >= length;
    if (!room) {
        CallEditorDialog(edOutOfMemory);
        // The selection collapses where the cursor is, so the cursor stays at one of its ends.
        if (HasSelection()) DrawWholeView();
        SelStart = SelEnd = CurPtr;
        Update();
        return false;
    }

    if (!RecordChange(SelStart, selLen, static_cast<uint32_t>(length))) {
        Update();
        return false;
    }

    const uint32_t delLines = CountLines(SelStart, selLen);
    if (CurPtr == SelEnd)
        CurPos.Y -= delLines;
    else if (CurPtr != SelStart)
        CurPos.Y = LineNumberOf(SelStart);
    if (Delta.Y > CurPos.Y) {
        Delta.Y -= std::min(delLines, Delta.Y);
        Delta.Y = std::max(Delta.Y, CurPos.Y);
    }

    const uint32_t at = SelStart;
    Buffer.Erase(at, selLen);
    const auto n1 = static_cast<uint32_t>(first.size());
    const auto n2 = static_cast<uint32_t>(second.size());
    // The room was checked above, so neither insertion can fail.
    static_cast<void>(Buffer.Insert(at, reinterpret_cast<const char*>(first.data()), n1));
    static_cast<void>(Buffer.Insert(at + n1, reinterpret_cast<const char*>(second.data()), n2));
    CurPtr = at + n1 + n2;

    const uint32_t lines = CountLines(at, n1 + n2);
    CurPos.Y += lines;
    DrawLine = CurPos.Y;
    DrawPtr = LineStart(CurPtr);
    CurPos.X = CharPos(DrawPtr, CurPtr);
    if (!selectText) SelStart = CurPtr;
    SelEnd = CurPtr;

    Limit.Y = Limit.Y + lines - delLines;
    const int64_t maxTop = int64_t{Limit.Y} - Size.y;
    Delta.Y = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(Delta.Y, maxTop)));
    if (!IsClipboard()) Modified = true;
    RescanMailHeader(at);

    if (delLines == 0 && lines == 0) {
        const int64_t row = int64_t{CurPos.Y} - Delta.Y;
        if (row >= 0 && row < Size.y)
            AddDrawRect(TRect(0, static_cast<int>(row), Size.x, static_cast<int>(row) + 1));
    } else {
        DrawWholeView();
    }
    Update();
    return true;
}

bool TTextEditor::ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                              std::string* replaced) {
    if (runs.empty()) return true;
    TUndoGroup group(*this);
    Selecting = false;
    uint64_t removed = 0;
    for (const TTextRun& r : runs) removed += r.Len;
    const uint64_t peak = TGapBuffer::GrowthPeak(runs);
    bool room = uint64_t{BufLen} + peak <= TGapBuffer::MaxSize;
    if (room && peak > GapLen) room = SetBufSize(static_cast<uint32_t>(BufLen + peak));
    if (room) room = GapLen >= peak;
    if (!room) {
        CallEditorDialog(edOutOfMemory);
        Update();
        return false;
    }
    bool record = false;
    if (!MayRecord(removed, runs.size(), record)) {
        Update();
        return false;
    }

    std::string own;
    std::string& was = replaced ? *replaced : own;
    const size_t start = was.size();
    was.resize(start + removed);
    uint32_t delLines = 0, lines = 0;
    {
        size_t at = start;
        for (const TTextRun& r : runs) {
            Buffer.CopyOut(r.Pos, r.Len, was.data() + at);
            at += r.Len;
            delLines += CountLines(r.Pos, r.Len);
            const std::string_view text = store.substr(r.Offset, r.TextLen);
            lines += static_cast<uint32_t>(std::count(text.begin(), text.end(), CR));
        }
    }
    const uint32_t first = runs.front().Pos;
    if (!Buffer.ReplaceEach(runs, store)) {
        was.resize(start);
        Update();
        return false;
    }
    if (record) {
        // As the changes would have come one after the other: each at its place in the text
        // the ones before it left.
        int64_t shift = 0;
        size_t at = start;
        for (const TTextRun& r : runs) {
            UndoHistory.Record(static_cast<uint32_t>(r.Pos + shift),
                               std::string_view(was).substr(at, r.Len), r.TextLen);
            at += r.Len;
            shift += int64_t{r.TextLen} - int64_t{r.Len};
        }
    }

    Limit.Y = Limit.Y + lines - delLines;
    // Line numbers before the first run still hold; anything behind it is counted afresh.
    if (CurPtr >= first) {
        CurPtr = 0;
        CurPos.Y = 0;
    }
    SelStart = SelEnd = CurPtr;
    DrawLine = CurPos.Y;
    DrawPtr = LineStart(CurPtr);
    CurPos.X = CharPos(DrawPtr, CurPtr);
    const int64_t maxTop = int64_t{Limit.Y} - Size.y;
    Delta.Y = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(Delta.Y, maxTop)));
    if (!IsClipboard()) Modified = true;
    RescanMailHeader(first);
    DrawWholeView();
    Update();
    return true;
}

void TTextEditor::SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) {
    newEnd = std::min(newEnd, BufLen);
    newStart = std::min(newStart, BufLen);
    if (newStart > newEnd) std::swap(newStart, newEnd);
    const uint32_t p = curStart ? newStart : newEnd;
    if ((newStart != SelStart || newEnd != SelEnd) && (newStart != newEnd || SelStart != SelEnd))
        DrawWholeView();
    if (p != CurPtr) {
        CurPos.Y = LineNumberOf(p);
        CurPtr = p;
        DrawLine = CurPos.Y;
        DrawPtr = LineStart(p);
        CurPos.X = CharPos(DrawPtr, p);
        // A re-fit that cannot shrink leaves the larger block, which does no harm.
        static_cast<void>(SetBufSize(BufLen));
    }
    SelStart = newStart;
    SelEnd = newEnd;
    Update();
}

void TTextEditor::SetCurPtr(uint32_t p, uint8_t selectMode) {
    p = std::min(p, BufLen);
    uint32_t anchor = p;
    if (selectMode & smExtend) anchor = CurPtr == SelStart ? SelEnd : SelStart;
    if (p < anchor) {
        if (selectMode & smDouble) {
            p = PrevLine(NextLine(p));
            anchor = NextLine(PrevLine(anchor));
        }
        SetSelect(p, anchor, true);
    } else {
        if (selectMode & smDouble) {
            p = NextLine(p);
            anchor = PrevLine(NextLine(anchor));
        }
        SetSelect(anchor, p, false);
    }
}

void TTextEditor::NewLine() {
    const uint32_t p = LineStart(CurPtr);
    uint32_t i = p;
    while (i < CurPtr && Buffer.At(i) == ' ') ++i;
    static constexpr char kBreak[] = {CR, 0x0A};
    if (!InsertTextAtCursor(kBreak, 2, false)) return;
    if (AutoIndent && i > p) InsertTextAtCursor(std::string(i - p, ' '), false);
}
