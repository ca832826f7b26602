// The editing commands: cursor moves, deletions, clipboard and the command states.
#include <algorithm>
#include <optional>
#include <utility>

#include "editor/texteditor.h"

std::optional<uint32_t> TTextEditor::MoveTarget(uint16_t command) const {
    // A page is one line less than the view's height: 25 rows move the cursor by 24 lines. A view
    // of one row or none still moves it by 1.
    const int64_t page = std::max(1, Size.y - 1);
    switch (command) {
        case cmCharLeft:
            return PrevChar(curPtr_);
        case cmCharRight:
            return NextChar(curPtr_);
        case cmWordLeft:
            return PrevWord(curPtr_);
        case cmWordRight:
            return NextWord(curPtr_);
        case cmLineStart:
            return LineStart(curPtr_);
        case cmLineEnd:
            return LineEnd(curPtr_);
        case cmLineUp:
            return LineMove(curPtr_, -1);
        case cmLineDown:
            return LineMove(curPtr_, 1);
        case cmPageUp:
            return LineMove(curPtr_, -page);
        case cmPageDown:
            return LineMove(curPtr_, page);
        case cmTextStart:
            return 0;
        case cmTextEnd:
            return BufLen();
        default:
            return std::nullopt;
    }
}

// Each range begins or ends at the cursor, which meets DeleteRange's condition that start ≤ CurPtr
// ≤ end.
std::optional<std::pair<uint32_t, uint32_t>> TTextEditor::DeletedRange(uint16_t command) const {
    switch (command) {
        case cmBackSpace:
            return std::pair(PrevChar(curPtr_), curPtr_);
        case cmDelChar:
            return std::pair(curPtr_, NextChar(curPtr_));
        case cmDelWord:
            return std::pair(curPtr_, NextWord(curPtr_));
        case cmDelStart:
            return std::pair(LineStart(curPtr_), curPtr_);
        case cmDelEnd:
            return std::pair(curPtr_, LineEnd(curPtr_));
        case cmDelLine:
            // NextLine takes the line break along, whereas cmDelEnd stops at LineEnd and leaves
            // the break in place.
            return std::pair(LineStart(curPtr_), NextLine(curPtr_));
        default:
            return std::nullopt;
    }
}

bool TTextEditor::ExecuteCommand(uint16_t command, uint8_t selectMode) {
    // The test asks whether there is a target, not whether it is nonzero, so cmTextStart with its
    // position 0 counts as a move.
    if (const std::optional<uint32_t> target = MoveTarget(command)) {
        SetCurPtr(*target, selectMode);
        return true;
    }
    // These commands ignore the extent of a selection, which DeleteRange merely drops; cmClear and
    // cmCut are the ones that delete it.
    if (const auto range = DeletedRange(command)) {
        DeleteRange(range->first, range->second);
        return true;
    }
    switch (command) {
        case cmCut:
            ClipCut();
            break;
        case cmCopy:
            ClipCopy();
            break;
        case cmPaste:
            ClipPaste();
            break;
        case cmUndo:
            Undo();
            break;
        case cmRedo:
            Redo();
            break;
        case cmClear:
            DeleteSelect();
            break;
        case cmNewLine:
            NewLine();
            break;
        case cmInsMode:
            overwrite_ = !overwrite_;
            SyncCursorShape();
            break;
        case cmStartSelect:
            // HideSelect clears selecting_, so the flag has to be set after the call.
            HideSelect();
            selecting_ = true;
            break;
        case cmHideSelect:
            HideSelect();
            break;
        case cmIndentMode:
            autoIndent_ = !autoIndent_;
            break;
        default:
            return false;
    }
    return true;
}

void TTextEditor::HideSelect() {
    selecting_ = false;
    // Both ends go to the cursor, which empties the selection without moving the cursor and keeps
    // CurPtr equal to one of its ends.
    SetSelect(curPtr_, curPtr_, false);
}

void TTextEditor::SyncCursorShape() {
    if (overwrite_ != GetState(sfCursorIns)) {
        if (overwrite_)
            BlockCursor();
        else
            NormalCursor();
    }
}

// Typed characters and single-character deletions get kinds of their own, so that the undo history
// can tell runs of them from other changes. Larger deletions such as cmDelWord count as Other.
TEditKind TTextEditor::UndoHook(const TEvent& event) const {
    if (event.What == evKeyDown) {
        const uint16_t key = event.KeyDown.KeyCode;
        // A Tab has the control code 0x09 as its low byte, which is not a plain character, so it
        // is tested apart from IsTypedKey. With the scan code kbGlyphScan the same byte is a typed
        // glyph and is left to IsTypedKey.
        const bool tab = (key & 0xFF) == 0x09 && key >> 8 != kbGlyphScan;
        return tab || IsTypedKey(key) ? TEditKind::Typing : TEditKind::Other;
    }
    if (event.What == evCommand &&
        (event.Message.Command == cmBackSpace || event.Message.Command == cmDelChar))
        return TEditKind::Deleting;
    return TEditKind::Other;
}

bool TTextEditor::ClipCopy() {
    TTextEditor* clipboard = Context().Clipboard;
    if (!clipboard || clipboard == this) return false;
    // The clipboard is itself an editor: it pulls in this editor's selection and keeps it
    // selected, which is what a later paste reads.
    const bool result = clipboard->InsertFrom(this);
    // Only the selecting mode ends here. The selection itself stays, because ClipCut deletes it
    // next.
    selecting_ = false;
    Update();
    return result;
}

void TTextEditor::ClipCut() {
    // The text is deleted only after a successful copy, so a missing or full clipboard does not
    // cost the user the selection.
    if (ClipCopy()) DeleteSelect();
}

void TTextEditor::ClipPaste() {
    TTextEditor* clipboard = Context().Clipboard;
    // What is selected in the clipboard replaces the selection here. In the clipboard itself,
    // pasting does nothing.
    if (clipboard && clipboard != this) InsertFrom(clipboard);
}

void TTextEditor::SetCmdState(uint16_t command, bool enable) {
    // An editor that is not active disables the command even when it could carry it out.
    if (enable && GetState(sfActive))
        EnableCommand(command);
    else
        DisableCommand(command);
}

namespace {
// Pairs each command with what it needs; Meets decides whether the editor offers it. In the
// clipboard with a selection, cmClear is enabled but cmCut and cmCopy are not, since CopySelection
// also demands an editor other than the clipboard.
constexpr TCommandRule kEditorCommandRules[] = {
    {cmCut, TCommandNeed::CopySelection},   {cmCopy, TCommandNeed::CopySelection},
    {cmPaste, TCommandNeed::ClipboardText}, {cmClear, TCommandNeed::Selection},
    {cmUndo, TCommandNeed::UndoStep},       {cmRedo, TCommandNeed::RedoStep},
    {cmFind, TCommandNeed::Editor},         {cmReplace, TCommandNeed::Editor},
    {cmSearchAgain, TCommandNeed::Editor},  {cmSave, TCommandNeed::FileEditor},
    {cmSaveAs, TCommandNeed::FileEditor},
};
}  // namespace

std::span<const TCommandRule> EditorCommandRules() { return kEditorCommandRules; }

bool TTextEditor::Meets(TCommandNeed need) const {
    switch (need) {
        case TCommandNeed::Editor:
            return true;
        case TCommandNeed::FileEditor:
            return false;
        case TCommandNeed::Selection:
            return HasSelection();
        case TCommandNeed::CopySelection:
            return HasSelection() && !IsClipboard();
        case TCommandNeed::ClipboardText:
            // The clipboard pointer may be null, so it is tested before its selection is asked
            // for. Text in the clipboard that is not selected does not enable pasting.
            return !IsClipboard() && Context().Clipboard && Context().Clipboard->HasSelection();
        case TCommandNeed::UndoStep:
            return UndoAvailable();
        case TCommandNeed::RedoStep:
            return RedoAvailable();
    }
    return false;
}

void TTextEditor::ApplyCommandRules(std::span<const TCommandRule> rules) {
    // Every rule sets its command either way, so a command whose need is no longer met is switched
    // off in the same pass.
    for (const TCommandRule& rule : rules) SetCmdState(rule.Command, Meets(rule.Need));
}

void TTextEditor::UpdateCommands() { ApplyCommandRules(EditorCommandRules()); }
