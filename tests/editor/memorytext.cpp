/*
 * Keeps a text in a gap buffer together with a selection, a cursor, a modified flag and a header
 * block, and changes them as an editor would. Text changes run through Replace, which edits the
 * buffer and scans the header again. InsertText and MapRange first check whether there is anything
 * to do, then call OpenStep to save the old state, and only then call Replace. Undo puts back such
 * a saved state as a whole. Load also uses Replace but drops the saved steps, so loading cannot be
 * undone.
 */
#include "tests/editor/memorytext.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "editor/editorcommands.h"
#include "editor/editordialog.h"

// Offsets are taken from the text built so far, so a line break before a marker counts as two:
// "a{b\nc}d" gives the selection 1 to 5. A missing marker leaves its offset at 0, a repeated one
// overwrites the earlier offset, and the marker characters themselves cannot appear in the text.
TMarked ParseMarked(std::string_view marked) {
    TMarked m;
    for (char c : marked) {
        if (c == '{')
            m.SelStart = static_cast<uint32_t>(m.Text.size());
        else if (c == '}')
            m.SelEnd = static_cast<uint32_t>(m.Text.size());
        else if (c == '\n')
            m.Text += "\r\n";
        else if (c == '~')
            m.Text += '\n';
        else
            m.Text += c;
    }
    return m;
}

TMemoryText::TMemoryText(std::string_view text, TEditorContext* context)
    : TEditableText(buffer_), context_(context ? *context : EditorContext) {
    Load(text);
}

void TMemoryText::Load(std::string_view text) {
    // Replace(0, 0, …) erases nothing, so the old text has to be gone before it runs.
    buffer_.Release();
    Replace(0, 0, text);
    buffer_.MoveGap(0);
    selStart_ = selEnd_ = curPtr_ = 0;
    modified_ = false;
    steps_.clear();
}

void TMemoryText::LoadMarked(std::string_view marked, bool cursorAtStart) {
    const TMarked m = ParseMarked(marked);
    Load(m.Text);
    SetSelect(m.SelStart, m.SelEnd, cursorAtStart);
}

// The cursor mark goes in before the line breaks are shortened, while curPtr_ still fits the text.
// A cursor between CR and LF parts the pair, so the CR stays visible in the result.
std::string TMemoryText::Picture() const {
    std::string text = Text();
    text.insert(curPtr_, "|");
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        out += text[i];
    }
    return out;
}

void TMemoryText::Undo() {
    if (steps_.empty()) return;
    TStep step = std::move(steps_.back());
    steps_.pop_back();
    Replace(0, BufLen(), step.Text);
    // The saved offsets belong to the text just restored, so they are set directly without
    // clamping.
    selStart_ = step.SelStart;
    selEnd_ = step.SelEnd;
    curPtr_ = step.CurPtr;
}

void TMemoryText::SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) {
    // Both ends are clamped before they are ordered: 99 and 1 in "abc" become 3 and 1, then the
    // selection 1 to 3.
    newEnd = std::min(newEnd, BufLen());
    newStart = std::min(newStart, BufLen());
    if (newStart > newEnd) std::swap(newStart, newEnd);
    selStart_ = newStart;
    selEnd_ = newEnd;
    curPtr_ = curStart ? newStart : newEnd;
}

void TMemoryText::SetCurPtr(uint32_t p, uint8_t selectMode) {
    p = std::min(p, BufLen());
    // When extending, the end of the selection away from the cursor stays fixed. With 2 to 4
    // selected and the cursor at 4, moving to 1 keeps 2 and selects 1 to 2; moving on to 6 keeps 2
    // again and selects 2 to 6.
    const uint32_t anchor =
        selectMode & smExtend ? (curPtr_ == selStart_ ? selEnd_ : selStart_) : p;
    if (p < anchor)
        SetSelect(p, anchor, true);
    else
        SetSelect(anchor, p, false);
}

bool TMemoryText::InsertText(std::string_view text, bool selectText) {
    // The sum is formed in 64 bits so that a long text cannot wrap it below Room. The selected
    // bytes are subtracted because the insertion replaces them. A refusal comes before OpenStep,
    // so it leaves no step and only drops the selection.
    if (uint64_t{BufLen()} - (selEnd_ - selStart_) + text.size() > Room) {
        CallEditorDialog(edOutOfMemory);
        selStart_ = selEnd_ = curPtr_;
        return false;
    }
    if (selStart_ == selEnd_ && text.empty()) return true;
    OpenStep();
    const uint32_t start = selStart_;
    Replace(start, selEnd_, text);
    curPtr_ = selEnd_ = start + static_cast<uint32_t>(text.size());
    selStart_ = selectText ? start : curPtr_;
    modified_ = true;
    return true;
}

bool TMemoryText::InsertTextAtCursor(std::string_view text, bool selectText) {
    selStart_ = selEnd_ = curPtr_;
    return InsertText(text, selectText);
}

void TMemoryText::NewLine() { static_cast<void>(InsertTextAtCursor("\r\n", false)); }

bool TMemoryText::MapRange(uint32_t start, uint32_t end, uint8_t (*map)(uint8_t)) {
    end = std::min(end, BufLen());
    if (start >= end) return true;
    OpenStep();
    std::string text = GetText(start, end);
    for (char& c : text) c = static_cast<char>(map(static_cast<uint8_t>(c)));
    Replace(start, end, text);
    modified_ = true;
    return true;
}

// Must run before the change, since it copies the text as it stands. Outside a group stepOpen_
// stays false and every change saves a step; inside one the first change sets it, and later
// changes add nothing until the outermost group ends.
void TMemoryText::OpenStep() {
    if (stepOpen_) return;
    steps_.push_back({Text(), selStart_, selEnd_, curPtr_});
    stepOpen_ = groupDepth_ > 0;
}

void TMemoryText::Replace(uint32_t start, uint32_t end, std::string_view text) {
    if (end > start) buffer_.Erase(start, end - start);
    const auto n = static_cast<uint32_t>(text.size());
    // Erasing comes first so that the freed bytes count towards the gap. Once the gap holds n
    // bytes the insertion has its room, which is why its result is dropped below.
    if (buffer_.GapLen() < n && !buffer_.Refit(buffer_.Length() + n)) std::abort();
    if (n > 0) static_cast<void>(buffer_.Insert(start, text.data(), n));
    header_ = FindMailHeader(*this);
}
