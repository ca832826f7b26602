// Changing the text and moving the cursor and the selection.
#include <algorithm>

#include "editor/editordialog.h"
#include "editor/texteditor.h"

namespace {
// Single insertions and deletions come down to ReplaceSelection, which swaps the selection for new
// bytes, while many separate replacements go through ReplaceEach in one pass. Both secure room and
// ask the undo side before the buffer changes, then bring cursor, selection, line count and scroll
// offset in line with the new text. Cursor moves pass from SetCurPtr to SetSelect. Throughout,
// curPtr_ has to match curPos_ and drawPtr_ has to match drawLine_, because line lookups count
// from these pairs.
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
        // The old selection is given up, not replaced: with both ends at the cursor,
        // ReplaceSelection has nothing to erase.
        selStart_ = selEnd_ = curPtr_;
    }
    return InsertBuffer(text, length, selectText);
}

bool TTextEditor::InsertTextAtCursor(std::string_view text, bool selectText) {
    return InsertTextAtCursor(text.data(), static_cast<uint32_t>(text.size()), selectText);
}

void TTextEditor::DeleteSelect() { InsertBuffer(nullptr, 0, false); }

void TTextEditor::DeleteRange(uint32_t start, uint32_t end) {
    end = std::min(end, BufLen());
    start = std::min(start, end);
    if (HasSelection()) DrawWholeView();
    // SetSelect brings a cursor outside the range to its start. One inside may stay, since
    // ReplaceSelection also works out the line for a cursor in the middle of the selection.
    if (curPtr_ < start || curPtr_ > end) {
        SetSelect(start, end, true);
    } else {
        // The range is only a vehicle for the deletion; it is never shown as a selection.
        selStart_ = start;
        selEnd_ = end;
    }
    DeleteSelect();
}

bool TTextEditor::InsertFrom(TTextEditor* source) {
    if (!source) return false;
    const uint32_t s = std::min(source->SelStart(), source->BufLen());
    const uint32_t e = std::clamp(source->SelEnd(), s, source->BufLen());
    if (source == this) {
        // A copy is needed because spans into this buffer would not survive the erasing and
        // inserting in it.
        std::string copy = GetText(s, e);
        return ReplaceSelection({reinterpret_cast<const uint8_t*>(copy.data()), copy.size()}, {},
                                IsClipboard());
    }
    const uint32_t gap = source->Buffer.GapStart();
    auto before = source->Buffer.BeforeGap();
    auto after = source->Buffer.AfterGap();
    // Splits the source range at its gap. With s 10, e 30 and the gap at 18, the first piece is 8
    // bytes from offset 10 and the second 12 bytes from offset 0 behind the gap. A range on one
    // side leaves the other piece empty.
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
    selecting_ = false;
    selEnd_ = std::min(selEnd_, BufLen());
    selStart_ = std::min(selStart_, selEnd_);
    const uint64_t length = uint64_t{first.size()} + second.size();
    const uint32_t selLen = selEnd_ - selStart_;
    if (selLen == 0 && length == 0) return true;

    const uint64_t newLen = uint64_t{BufLen()} - selLen + length;
    bool room = newLen <= TGapBuffer::MaxSize;
    if (room && newLen > BufLen()) room = SetBufSize(static_cast<uint32_t>(newLen));
    // Bytes about to be erased count as room: a gap of 5 with 10 selected bytes takes 12 new ones.
    if (room) room = uint64_t{GapLen()} + selLen >= length;
    if (!room) {
        CallEditorDialog(edOutOfMemory);
        // The selection collapses where the cursor is, so the cursor stays at one of its ends.
        if (HasSelection()) DrawWholeView();
        selStart_ = selEnd_ = curPtr_;
        Update();
        return false;
    }

    // Must come before the erasure: it is given only a position and lengths, so the old bytes
    // still have to be in the buffer.
    if (!RecordChange(selStart_, selLen, static_cast<uint32_t>(length))) {
        Update();
        return false;
    }

    const uint32_t delLines = CountLines(selStart_, selLen);
    // Moves the cursor's line to that of selStart_ while the old text is still there to count in.
    // A cursor already at selStart_ needs no change.
    if (curPtr_ == selEnd_)
        curPos_.Y -= delLines;
    else if (curPtr_ != selStart_)
        curPos_.Y = LineNumberOf(selStart_);
    if (delta_.Y > curPos_.Y) {
        delta_.Y -= std::min(delLines, delta_.Y);
        delta_.Y = std::max(delta_.Y, curPos_.Y);
    }

    const uint32_t at = selStart_;
    Buffer.Erase(at, selLen);
    const auto n1 = static_cast<uint32_t>(first.size());
    const auto n2 = static_cast<uint32_t>(second.size());
    // The room was checked above, so neither insertion can fail.
    static_cast<void>(Buffer.Insert(at, reinterpret_cast<const char*>(first.data()), n1));
    static_cast<void>(Buffer.Insert(at + n1, reinterpret_cast<const char*>(second.data()), n2));
    curPtr_ = at + n1 + n2;

    const uint32_t lines = CountLines(at, n1 + n2);
    curPos_.Y += lines;
    // The old drawPtr_ may lie behind the change and no longer fit its line number, so the pair is
    // set anew from the cursor.
    drawLine_ = curPos_.Y;
    drawPtr_ = LineStart(curPtr_);
    curPos_.X = CharPos(drawPtr_, curPtr_);
    if (!selectText) selStart_ = curPtr_;
    selEnd_ = curPtr_;

    limit_.Y = limit_.Y + lines - delLines;
    const int64_t maxTop = int64_t{limit_.Y} - Size.y;
    delta_.Y = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(delta_.Y, maxTop)));
    if (!IsClipboard()) modified_ = true;
    RescanMailHeader(at);

    // Without a break gone or come, the other lines keep their rows and the cursor's row is enough
    // to repaint.
    if (delLines == 0 && lines == 0) {
        const int64_t row = int64_t{curPos_.Y} - delta_.Y;
        if (row >= 0 && row < Size.y)
            AddDrawRect(TRect(0, static_cast<int>(row), Size.x, static_cast<int>(row) + 1));
    } else {
        DrawWholeView();
    }
    Update();
    return true;
}

// Run positions refer to the text before any of the changes, and the first run must be the lowest,
// since everything from there on is treated as changed.
bool TTextEditor::ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                              std::string* replaced) {
    if (runs.empty()) return true;
    TUndoGroup group(*this);
    selecting_ = false;
    uint64_t removed = 0;
    for (const TTextRun& r : runs) removed += r.Len;
    const uint64_t peak = TGapBuffer::GrowthPeak(runs);
    bool room = uint64_t{BufLen()} + peak <= TGapBuffer::MaxSize;
    if (room && peak > GapLen()) room = SetBufSize(static_cast<uint32_t>(BufLen() + peak));
    if (room) room = GapLen() >= peak;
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
    // Old text is appended to what the caller's string already holds; a failed replacement cuts it
    // back to this length.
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
        // Two runs at 10 and 50 that each turn 3 bytes into 5 are recorded at 10 and 52.
        for (const TTextRun& r : runs) {
            undoHistory_.Record(static_cast<uint32_t>(r.Pos + shift),
                                std::string_view(was).substr(at, r.Len), r.TextLen);
            at += r.Len;
            shift += int64_t{r.TextLen} - int64_t{r.Len};
        }
    }

    limit_.Y = limit_.Y + lines - delLines;
    // Line numbers before the first run still hold; anything behind it is counted afresh.
    if (curPtr_ >= first) {
        // A cursor at or behind the first run goes to the start of the text, whose line is known
        // to be 0.
        curPtr_ = 0;
        curPos_.Y = 0;
    }
    selStart_ = selEnd_ = curPtr_;
    drawLine_ = curPos_.Y;
    drawPtr_ = LineStart(curPtr_);
    curPos_.X = CharPos(drawPtr_, curPtr_);
    const int64_t maxTop = int64_t{limit_.Y} - Size.y;
    delta_.Y = static_cast<uint32_t>(std::max<int64_t>(0, std::min<int64_t>(delta_.Y, maxTop)));
    if (!IsClipboard()) modified_ = true;
    RescanMailHeader(first);
    DrawWholeView();
    Update();
    return true;
}

void TTextEditor::SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) {
    newEnd = std::min(newEnd, BufLen());
    newStart = std::min(newStart, BufLen());
    if (newStart > newEnd) std::swap(newStart, newEnd);
    const uint32_t p = curStart ? newStart : newEnd;
    if ((newStart != selStart_ || newEnd != selEnd_) &&
        (newStart != newEnd || selStart_ != selEnd_))
        DrawWholeView();
    if (p != curPtr_) {
        // The line is looked up before curPtr_ moves: LineNumberOf counts from curPtr_ and
        // curPos_.Y, and would otherwise pair the new position with the old line.
        curPos_.Y = LineNumberOf(p);
        curPtr_ = p;
        drawLine_ = curPos_.Y;
        drawPtr_ = LineStart(p);
        curPos_.X = CharPos(drawPtr_, p);
        // A re-fit that cannot shrink leaves the larger block, which does no harm.
        static_cast<void>(SetBufSize(BufLen()));
    }
    selStart_ = newStart;
    selEnd_ = newEnd;
    Update();
}

void TTextEditor::SetCurPtr(uint32_t p, uint8_t selectMode) {
    p = std::min(p, BufLen());
    uint32_t anchor = p;
    // The anchor is the end of the selection where the cursor is not.
    if (selectMode & smExtend) anchor = curPtr_ == selStart_ ? selEnd_ : selStart_;
    if (p < anchor) {
        if (selectMode & smDouble) {
            p = PrevLine(NextLine(p));
            anchor = NextLine(PrevLine(anchor));
        }
        SetSelect(p, anchor, true);
    } else {
        if (selectMode & smDouble) {
            // Whole lines: p goes on to the next line's start, taking the break along, and the
            // anchor back to the start of its own line.
            p = NextLine(p);
            anchor = PrevLine(NextLine(anchor));
        }
        SetSelect(anchor, p, false);
    }
}

void TTextEditor::NewLine() {
    const uint32_t p = LineStart(curPtr_);
    // Only spaces before the cursor count: with 8 leading spaces and the cursor at column 3, the
    // new line gets 3.
    uint32_t i = p;
    while (i < curPtr_ && Buffer.At(i) == ' ') ++i;
    static constexpr char kBreak[] = {CR, 0x0A};
    if (!InsertTextAtCursor(kBreak, 2, false)) return;
    if (autoIndent_ && i > p) InsertTextAtCursor(std::string(i - p, ' '), false);
}
