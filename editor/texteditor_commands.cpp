// The editing commands: cursor moves, deletions, clipboard, undo and the command states.
#include <algorithm>

#include "editor/texteditor.h"

bool TTextEditor::ExecuteCommand(uint16_t command, uint8_t selectMode) {
    const int64_t page = std::max(1, Size.y - 1);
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
        case cmClear:
            DeleteSelect();
            break;
        case cmCharLeft:
            SetCurPtr(PrevChar(CurPtr), selectMode);
            break;
        case cmCharRight:
            SetCurPtr(NextChar(CurPtr), selectMode);
            break;
        case cmWordLeft:
            SetCurPtr(PrevWord(CurPtr), selectMode);
            break;
        case cmWordRight:
            SetCurPtr(NextWord(CurPtr), selectMode);
            break;
        case cmLineStart:
            SetCurPtr(LineStart(CurPtr), selectMode);
            break;
        case cmLineEnd:
            SetCurPtr(LineEnd(CurPtr), selectMode);
            break;
        case cmLineUp:
            SetCurPtr(LineMove(CurPtr, -1), selectMode);
            break;
        case cmLineDown:
            SetCurPtr(LineMove(CurPtr, 1), selectMode);
            break;
        case cmPageUp:
            SetCurPtr(LineMove(CurPtr, -page), selectMode);
            break;
        case cmPageDown:
            SetCurPtr(LineMove(CurPtr, page), selectMode);
            break;
        case cmTextStart:
            SetCurPtr(0, selectMode);
            break;
        case cmTextEnd:
            SetCurPtr(BufLen, selectMode);
            break;
        case cmNewLine:
            NewLine();
            break;
        case cmBackSpace:
            DeleteRange(PrevChar(CurPtr), CurPtr);
            break;
        case cmDelChar:
            DeleteRange(CurPtr, NextChar(CurPtr));
            break;
        case cmDelWord:
            DeleteRange(CurPtr, NextWord(CurPtr));
            break;
        case cmDelStart:
            DeleteRange(LineStart(CurPtr), CurPtr);
            break;
        case cmDelEnd:
            DeleteRange(CurPtr, LineEnd(CurPtr));
            break;
        case cmDelLine:
            DeleteRange(LineStart(CurPtr), NextLine(CurPtr));
            break;
        case cmInsMode:
            Overwrite = !Overwrite;
            SyncCursorShape();
            break;
        case cmStartSelect:
            HideSelect();
            Selecting = true;
            break;
        case cmHideSelect:
            HideSelect();
            break;
        case cmIndentMode:
            AutoIndent = !AutoIndent;
            break;
        default:
            return false;
    }
    return true;
}

void TTextEditor::HideSelect() {
    Selecting = false;
    SetSelect(CurPtr, CurPtr, false);
}

void TTextEditor::SyncCursorShape() {
    if (Overwrite != GetState(sfCursorIns)) {
        if (Overwrite)
            BlockCursor();
        else
            NormalCursor();
    }
}

void TTextEditor::UndoHook(const TEvent& event) {
    if (event.What == evKeyDown) {
        if (IsTypedKey(event.KeyDown.KeyCode)) ClearUndo();
        return;
    }
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmCut:
        case cmCopy:
        case cmPaste:
        case cmNewLine:
        case cmBackSpace:
        case cmDelChar:
            ClearUndo();
            break;
        case cmClear:
            if (HasSelection()) RecordUndo(SelStart, SelEnd);
            break;
        case cmDelWord:
            RecordUndo(CurPtr, NextWord(CurPtr));
            break;
        case cmDelStart:
            RecordUndo(LineStart(CurPtr), CurPtr);
            break;
        case cmDelEnd:
            RecordUndo(CurPtr, LineEnd(CurPtr));
            break;
        case cmDelLine:
            RecordUndo(LineStart(CurPtr), NextLine(CurPtr));
            break;
        default:
            break;
    }
}

// Keeps a copy of start … end − 1 (at most MaxUndoLen characters) in place of the last one. An
// empty stretch leaves nothing to restore.
void TTextEditor::RecordUndo(uint32_t start, uint32_t end) {
    ClearUndo();
    end = std::min(end, BufLen);
    if (start >= end) return;
    UndoPos = start;
    UndoLen = std::min(end - start, MaxUndoLen);
    UndoText = GetText(start, start + UndoLen);
    UndoAvailable = true;
    if (GetState(sfActive)) UpdateCommands();
}

void TTextEditor::ClearUndo() {
    UndoAvailable = false;
    UndoText.clear();
    UndoText.shrink_to_fit();
    UndoNewText.clear();
    UndoNewText.shrink_to_fit();
    UndoPos = UndoLen = 0;
    if (GetState(sfActive)) UpdateCommands();
}

void TTextEditor::RecordReplacement(uint32_t start, std::string oldText, std::string newText) {
    ClearUndo();
    if (!CanUndo || oldText.size() > MaxUndoLen || newText.size() > MaxUndoLen) return;
    if (oldText.empty() && newText.empty()) return;
    UndoPos = start;
    UndoLen = static_cast<uint32_t>(oldText.size());
    UndoText = std::move(oldText);
    UndoNewText = std::move(newText);
    UndoAvailable = true;
    if (GetState(sfActive)) UpdateCommands();
}

void TTextEditor::Undo() {
    if (!UndoAvailable) return;
    if (!UndoNewText.empty()) {
        // Changes the undo record does not know of (formatting keeps it) may have moved or
        // altered the replacement: then putting the old text back would destroy other text.
        const uint64_t end = uint64_t{UndoPos} + UndoNewText.size();
        if (end > BufLen || GetText(UndoPos, static_cast<uint32_t>(end)) != UndoNewText) {
            ClearUndo();
            return;
        }
        SetSelect(UndoPos, static_cast<uint32_t>(end), true);
    } else {
        // The text may have become shorter since the deletion; the restored text then goes at
        // its end.
        SetCurPtr(std::min(UndoPos, BufLen), 0);
    }
    TrackCursor(true);
    InsertText(UndoText, false);
    ClearUndo();
}

bool TTextEditor::ClipCopy() {
    if (!Clipboard || Clipboard == this) return false;
    const bool result = Clipboard->InsertFrom(this);
    Selecting = false;
    Update();
    return result;
}

void TTextEditor::ClipCut() {
    if (ClipCopy()) DeleteSelect();
}

void TTextEditor::ClipPaste() {
    if (Clipboard && Clipboard != this) InsertFrom(Clipboard);
}

void TTextEditor::SetCmdState(uint16_t command, bool enable) {
    if (enable && GetState(sfActive))
        EnableCommand(command);
    else
        DisableCommand(command);
}

namespace {
constexpr TCommandRule kEditorCommandRules[] = {
    {cmCut, TCommandNeed::CopySelection},   {cmCopy, TCommandNeed::CopySelection},
    {cmPaste, TCommandNeed::ClipboardText}, {cmClear, TCommandNeed::Selection},
    {cmUndo, TCommandNeed::UndoStep},       {cmFind, TCommandNeed::Editor},
    {cmReplace, TCommandNeed::Editor},      {cmSearchAgain, TCommandNeed::Editor},
    {cmSave, TCommandNeed::FileEditor},     {cmSaveAs, TCommandNeed::FileEditor},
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
            return !IsClipboard() && Clipboard && Clipboard->HasSelection();
        case TCommandNeed::UndoStep:
            return UndoAvailable;
    }
    return false;
}

void TTextEditor::ApplyCommandRules(std::span<const TCommandRule> rules) {
    for (const TCommandRule& rule : rules) SetCmdState(rule.Command, Meets(rule.Need));
}

void TTextEditor::UpdateCommands() { ApplyCommandRules(EditorCommandRules()); }
