// Undo and redo: recording every change of the text and taking it back or forth.
#include <algorithm>
#include <chrono>

#include "editor/editordialog.h"
#include "editor/texteditor.h"

namespace {

// Sits between the editor and its undo history. Edits ask RecordChange before they touch the
// buffer, normally inside a BeginUndoGroup and EndUndoGroup pair that hands over the selection and
// the time, while Undo and Redo both run through StepHistory. The history changes the text through
// an adapter over the editor's own insert calls, so replaying_ is set around every replay to keep
// those edits from being recorded again. undoSkipped_ and undoRefused_ hold the answer to the size
// question until the outermost group ends.
uint64_t NowMs() {
    using namespace std::chrono;
    return static_cast<uint64_t>(
        duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

// The editor's text as the history sees it.
class TEditorUndoText : public TUndoText {
public:
    explicit TEditorUndoText(TTextEditor& editor) : editor_(editor) {}
    std::string Read(uint32_t pos, uint32_t length) const override {
        return editor_.GetText(
            pos, static_cast<uint32_t>(std::min<uint64_t>(uint64_t{pos} + length, UINT32_MAX)));
    }
    bool Replace(uint32_t pos, uint32_t length, std::string_view text) override {
        if (uint64_t{pos} + length > editor_.BufLen()) return false;
        editor_.SetSelect(pos, pos + length, false);
        return editor_.InsertText(text, false);
    }
    bool ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                     std::string& replaced) override {
        return editor_.ReplaceEach(runs, store, &replaced);
    }

private:
    TTextEditor& editor_;
};

}  // namespace

TUndoSelection TTextEditor::CurrentSelection() const {
    return {selStart_, selEnd_, curPtr_ == selStart_ && selStart_ != selEnd_};
}

void TTextEditor::BeginUndoGroup(TEditKind kind) {
    if (!canUndo_ || replaying_) return;
    undoHistory_.BeginGroup(kind, CurrentSelection(), NowMs());
}

void TTextEditor::EndUndoGroup() {
    if (!canUndo_ || replaying_) return;
    undoHistory_.EndGroup(CurrentSelection(), NowMs());
    // An inner group leaves the flags alone, so one answer holds for the whole command.
    if (!undoHistory_.InGroup()) {
        undoSkipped_ = false;
        undoRefused_ = false;
        if (GetState(sfActive)) UpdateCommands();
    }
}

void TTextEditor::ClearUndo() {
    // Clear leaves no saved point, Reset makes the empty history the saved point; a modified text
    // must not later compare as saved.
    if (modified_)
        undoHistory_.Clear();
    else
        undoHistory_.Reset();
    if (GetState(sfActive)) UpdateCommands();
}

void TTextEditor::MarkSaved() {
    modified_ = false;
    undoHistory_.MarkSaved();
}

bool TTextEditor::RecordChange(uint32_t at, uint32_t removed, uint32_t inserted) {
    bool record = false;
    if (!MayRecord(removed, 1, record)) return false;
    // The removed characters are read from the buffer here, so this has to run before the change
    // itself.
    if (record) undoHistory_.Record(at, GetText(at, at + removed), inserted);
    return true;
}

// True lets the change go ahead, and record tells whether it also enters the history; both differ
// once the user has accepted a change without undo.
bool TTextEditor::MayRecord(uint64_t removed, uint64_t edits, bool& record) {
    record = false;
    if (!canUndo_ || replaying_ || undoSkipped_) return true;
    if (undoRefused_) return false;
    if (undoHistory_.Fits(removed, edits)) {
        record = true;
        return true;
    }
    if (CallEditorDialog(edUndoTooLarge) == cmOK) {
        // Older steps cannot be undone across a change that is not recorded.
        undoHistory_.Clear();
        // Set only inside a group, because EndUndoGroup is what resets it.
        undoSkipped_ = undoHistory_.InGroup();
        return true;
    }
    // What the command changed so far goes back, so that it changes nothing at all.
    TEditorUndoText text(*this);
    replaying_ = true;
    const bool back = undoHistory_.RollBackGroup(text);
    replaying_ = false;
    if (back) {
        const TUndoSelection& sel = undoHistory_.GroupSelection();
        SetSelect(sel.Start, sel.End, sel.CursorAtStart);
        if (!IsClipboard()) modified_ = !undoHistory_.AtSavedPoint();
    } else {
        undoHistory_.Clear();
    }
    // Further changes of the same command are then refused without asking again.
    undoRefused_ = undoHistory_.InGroup();
    return false;
}

bool TTextEditor::MapRange(uint32_t start, uint32_t end, uint8_t (*map)(uint8_t)) {
    end = std::min(end, BufLen());
    if (start >= end) return true;
    TUndoGroup group(*this);
    if (!RecordChange(start, end - start, end - start)) return false;
    const uint32_t gap = Buffer.GapStart();
    uint8_t* data = Buffer.Data();
    auto turn = [&](uint64_t from, uint64_t to) {
        for (uint64_t i = from; i < to; ++i) data[i] = map(data[i]);
    };
    turn(start, std::min(end, gap));
    // Positions behind the gap lie GapLen() further on in memory. With the gap at 10, GapLen() 5
    // and the range 8 to 12, the first pass maps cells 8 and 9, this one 15 and 16.
    if (end > gap) turn(uint64_t{std::max(start, gap)} + GapLen(), uint64_t{end} + GapLen());
    if (!IsClipboard()) modified_ = true;
    RescanMailHeader(start);
    DrawWholeView();
    Update();
    return true;
}

void TTextEditor::Undo() { StepHistory(true); }

void TTextEditor::Redo() { StepHistory(false); }

void TTextEditor::StepHistory(bool back) {
    if (!(back ? UndoAvailable() : RedoAvailable())) return;
    Lock();
    TEditorUndoText text(*this);
    TUndoSelection sel;
    replaying_ = true;
    const bool done = back ? undoHistory_.Undo(text, sel) : undoHistory_.Redo(text, sel);
    replaying_ = false;
    if (done) {
        SetSelect(sel.Start, sel.End, sel.CursorAtStart);
        // Stepping back to the saved point makes the text unmodified again, stepping past it
        // modified.
        if (!IsClipboard()) modified_ = !undoHistory_.AtSavedPoint();
        TrackCursor(!CursorVisible());
    }
    if (GetState(sfActive)) UpdateCommands();
    Unlock();
}
