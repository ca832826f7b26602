// The text editor view: a text in a gap buffer with cursor, selection, keys, mouse, clipboard,
// undo and redo of every change, and the mail colouring. Every feature reads and changes a text
// only through the buffer interface: TEditableText (editor/editabletext.h) for a tool that needs
// no view, the operations below for one that does.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "editor/editabletext.h"
#include "editor/editorcommands.h"
#include "editor/editorcontext.h"
#include "editor/gapbuffer.h"
#include "editor/mailheader.h"
#include "editor/undohistory.h"
#include "tv/view.h"

class TScrollBar;
class TPositionIndicator;

// A column and a line of the text, both from 0. Columns are 32-bit so that lines longer than
// 65535 characters keep exact columns.
struct TTextPoint {
    int32_t X = 0;
    uint32_t Y = 0;
    friend bool operator==(const TTextPoint&, const TTextPoint&) = default;
};

// The text model: UTF-8 (a byte of a file that is not valid in its form held as an escape, see
// sys/unicode.h) addressed by 32-bit byte positions 0 … BufLen. A character, what the cursor
// steps over, is a grapheme cluster (a base and its combining marks, an emoji sequence); columns
// count screen cells (two for a wide character). A line ends at CR (0x0D); CR directly followed
// by LF is one line break; a lone LF is an ordinary character; a tab is one column. Limit.Y, the
// number of lines, is the number of CRs plus one.
//
// Invariants: SelStart ≤ SelEnd ≤ BufLen; CurPtr is SelStart or SelEnd; BufLen + GapLen =
// BufSize; CurPos.Y is the number of CRs before CurPtr and CurPos.X = CharPos(LineStart(CurPtr),
// CurPtr); DrawPtr is the start of line DrawLine.
//
// The gap is not tied to the cursor: it stays where the last change happened and moves only when
// the text changes somewhere else, so moving the cursor through a large text never shifts it.
// Right after an insertion the gap sits behind the inserted text, at the cursor.
//
// Loading a text without a second copy (what a file editor does):
//   if (!SetBufSize(size)) ... report; // room for size characters (a fixed block must hold them)
//   read the bytes into BufferData() + BufSize - size;
//   SetBufLen(size);                   // the text is the last size bytes, cursor at 0
// or, when the length is known only at the end, fill the block from its start (growing it with
// SetBufSize) and call SetLoadedText.
// Saving: write TextBeforeGap() and then TextAfterGap().
class TTextEditor : public TView, public TEditableText {
public:
    // bufSize is the size of a fixed block; a derived editor whose SetBufSize grows the block
    // (Buffer.Refit) may pass 0. Without memory for the block, CallEditorDialog(edOutOfMemory) is
    // called and IsValid stays false. context must outlive the editor.
    TTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                TPositionIndicator* indicator, uint32_t bufSize, TEditorContext& context);
    ~TTextEditor() override;

    // What this editor shares with others: clipboard, search state, dialogs, progress line.
    TEditorContext& Context() const final { return context_; }

    // --- view ---
    void ChangeBounds(const TRect& bounds) override;
    void Draw() override;
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    // cmValid: IsValid; anything else: true.
    bool Valid(uint16_t command) override;

    // --- the editor's own virtual operations ---
    // Turns a key event into a command by the key tables (and follows Ctrl+Q / Ctrl+K).
    virtual void ConvertEvent(TEvent& event);
    virtual void DoneBuffer();
    // Obtains the block of InitialBufSize bytes the constructor was given (the constructor calls
    // the base version; a derived editor sizes its block afterwards through SetBufSize).
    virtual void InitBuffer();
    // Replaces the selection by the text selected in source; it stays selected when this editor
    // is the clipboard. False when there was no room (after CallEditorDialog(edOutOfMemory)).
    virtual bool InsertFrom(TTextEditor* source);
    // May the text grow to newSize characters? The base editor's block never changes; a growing
    // editor re-fits its block here with Buffer.Refit(newSize).
    [[nodiscard]] virtual bool SetBufSize(uint32_t newSize);
    // Enables and disables the editing commands (only while this editor is active).
    virtual void UpdateCommands();
    // Does this editor offer what a command needs (whether active or not)?
    virtual bool Meets(TCommandNeed need) const;
    // This editor is the one its context's Clipboard refers to.
    virtual bool IsClipboard() const;

    // Resets the editor to a text of length characters held at the end of the block: cursor,
    // selection and view at the start, Modified false, lines counted once, whole view redrawn.
    void SetBufLen(uint32_t length);
    // The same for a text of length characters at the start of the block, holding lines CRs (as
    // the loader counted them, so that a large text is not read once more).
    void SetLoadedText(uint32_t length, uint32_t lines);

    // --- reading the text (TEditableText reads characters, lines and words) ---
    // count lines down (up when negative) keeping the column where the target line is long
    // enough; up from the first line ends at its start, down from the last line at BufLen.
    uint32_t LineMove(uint32_t p, int64_t count) const;
    // Column (cells) of p in the line starting at linePos (0 when linePos ≥ p).
    int32_t CharPos(uint32_t linePos, uint32_t p) const;
    // Walks at most column cells forward from p, stopping before a CR, at BufLen and before a
    // wide character the column would cut.
    uint32_t CharPtr(uint32_t p, int64_t column) const;
    // The cells of the character at p (< BufLen); next is set behind it.
    int CellsAt(uint32_t p, uint32_t& next) const;
    // The storage block.
    uint8_t* BufferData() { return Buffer.Data(); }

    // --- changing the text (true on success) ---
    // Replaces the selection by length characters of text; the cursor ends behind them and they
    // stay selected when selectText. Without room: CallEditorDialog(edOutOfMemory), the selection
    // collapses to its start, the text stays as it was, false.
    bool InsertBuffer(const char* text, uint32_t length, bool selectText);
    bool InsertText(const char* text, uint32_t length, bool selectText);
    bool InsertText(std::string_view text, bool selectText) final;
    // Inserts at the cursor; a selection that was there is dropped, not deleted.
    bool InsertTextAtCursor(const char* text, uint32_t length, bool selectText);
    bool InsertTextAtCursor(std::string_view text, bool selectText) final;
    void DeleteSelect();
    // Puts the text of each run (from store) in place of its characters in one pass: positions
    // count in the text as it stands, the runs ascending and apart. One change to undo, recorded
    // run by run as if made one after the other. The selection is dropped, the cursor stays
    // only when it stood before the first run (else it goes to the start): the caller places
    // them. replaced, when given, gets the characters that gave way appended, run after run.
    // Without room: CallEditorDialog(edOutOfMemory), the text unchanged, false; false also when
    // the user refused a change too large to undo.
    bool ReplaceEach(std::span<const TTextRun> runs, std::string_view store,
                     std::string* replaced = nullptr);
    // Removes start … end − 1, where start ≤ CurPtr ≤ end; a selection is dropped, not deleted.
    void DeleteRange(uint32_t start, uint32_t end);

    // --- cursor and selection ---
    // Selects newStart … newEnd with the cursor at newStart when curStart, else at newEnd.
    void SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) final;
    // Moves the cursor to p; smExtend extends the selection from its fixed end, smDouble widens
    // it to whole lines.
    void SetCurPtr(uint32_t p, uint8_t selectMode) final;

    // --- refreshing ---
    void Lock() final;
    // Ends a Lock; the last one carries out the refresh that waited.
    void Unlock() final;
    void Update();
    // Brings cursor, scroll bars, indicator and command states up to date and redraws the rows
    // in DrawRect.
    void DoUpdate();
    // Scrolls so that the cursor is visible; with center, its line comes to the middle.
    void TrackCursor(bool center) final;
    // Makes column x and line y the first shown, within the limits.
    void ScrollTo(int64_t x, int64_t y);
    // The cursor line lies within the view.
    bool CursorVisible() const;
    // Draws count text lines, the first holding linePtr, into rows y, y + 1, ...
    void DrawLines(int y, int count, uint32_t linePtr);
    // The view must show Delta after it changed by d lines or columns.
    void ScrollVert(int64_t d);
    void ScrollHorz(int64_t d);

    // --- editing operations of the commands ---
    // Breaks the line at the cursor, indenting the new line like this one with AutoIndent.
    void NewLine() final;
    // Copies the selection into the clipboard; false without a clipboard or in the clipboard.
    bool ClipCopy();
    void ClipCut();
    void ClipPaste();
    // Takes the last change back (Undo) or repeats the last undone one (Redo), with the selection
    // and cursor of that moment, the view following; the text is unmodified again when it is as
    // it was saved.
    void Undo();
    void Redo();
    bool UndoAvailable() const { return canUndo_ && undoHistory_.CanUndo(); }
    bool RedoAvailable() const { return canUndo_ && undoHistory_.CanRedo(); }
    // Every change between the two is one undo step (nested pairs count as one); a command of
    // several changes brackets them. TUndoGroup does it for a scope.
    void BeginUndoGroup(TEditKind kind = TEditKind::Other) final;
    void EndUndoGroup() final;
    // Forgets the undo history.
    void ClearUndo();
    // The text was saved as it stands: it is unmodified, and undoing back to here makes it so.
    void MarkSaved();
    // Puts map(c) in place of each character c of start … end − 1, keeping the length (a change
    // that can be undone). False when the user refused a change too large to undo.
    bool MapRange(uint32_t start, uint32_t end, uint8_t (*map)(uint8_t)) final;
    // The text position under a mouse point (screen coordinates), clamped to the view.
    uint32_t GetMousePtr(TPoint where);
    // Enables command when enable holds and the editor is active; disables it otherwise.
    void SetCmdState(uint16_t command, bool enable);
    // SetCmdState for each rule by what the editor offers.
    void ApplyCommandRules(std::span<const TCommandRule> rules);
    // A key that types its low byte: a plain character (not 0x7F), or a character whose code
    // page 437 code is a control code, which arrives with the glyph scan code 0xFE.
    static bool IsTypedKey(uint16_t keyCode);

    // --- state ---
    // The buffer's sizes; they change only through the operations above.
    uint32_t BufSize() const { return Buffer.Size(); }
    uint32_t GapLen() const { return Buffer.GapLen(); }
    uint32_t SelStart() const final { return selStart_; }
    uint32_t SelEnd() const final { return selEnd_; }
    uint32_t CurPtr() const final { return curPtr_; }
    // The cursor's column (cells) and line.
    const TTextPoint& CurPos() const { return curPos_; }
    // First shown column and line.
    const TTextPoint& Delta() const { return delta_; }
    // Horizontal scroll range (longest line drawn so far, at least 150) and number of lines.
    const TTextPoint& Limit() const { return limit_; }
    // A line number and the position of its first character, kept near the view.
    uint32_t DrawLine() const { return drawLine_; }
    uint32_t DrawPtr() const { return drawPtr_; }
    // The editor got its block (and a file editor its file).
    bool IsValid() const { return isValid_; }
    bool Modified() const final { return modified_; }
    void MarkModified() final { modified_ = true; }
    // A mouse press is extending the selection.
    bool Selecting() const { return selecting_; }
    const TMailHeader& MailHeader() const final { return mailHeader_; }
    // Table for the next key: 0, 1 after Ctrl+Q, 2 after Ctrl+K.
    uint16_t KeyState() const { return keyState_; }
    // The changes that Undo takes back and Redo repeats; a new one sets other bounds.
    const TUndoHistory& UndoHistory() const { return undoHistory_; }
    void SetUndoHistory(TUndoHistory history) { undoHistory_ = std::move(history); }

    // --- settings ---
    // Changes are recorded for Undo (never in the clipboard).
    bool CanUndo() const { return canUndo_; }
    void SetCanUndo(bool canUndo) { canUndo_ = canUndo; }
    // Wrap column for typing (0: no automatic wrap) and line length for formatting.
    uint16_t RightMargin() const { return rightMargin_; }
    void SetRightMargin(uint16_t margin) { rightMargin_ = margin; }
    uint16_t TabSize() const { return tabSize_; }
    void SetTabSize(uint16_t size) { tabSize_ = size; }
    // Typing replaces the character at the cursor.
    bool Overwrite() const { return overwrite_; }
    void SetOverwrite(bool overwrite) { overwrite_ = overwrite; }
    // A new line is indented like the one before it.
    bool AutoIndent() const { return autoIndent_; }
    void SetAutoIndent(bool autoIndent) { autoIndent_ = autoIndent; }

    // Lines a turn of the mouse wheel scrolls.
    static constexpr int kWheelLines = 3;
    // Limit.X never falls below this.
    static constexpr int32_t MinLimitX = 150;

protected:
    // The line number of p (CRs before it), counted from the nearest known line start.
    uint32_t LineNumberOf(uint32_t p) const;
    // The start of line `line` (clamped to the last line), walked from the nearest known start.
    uint32_t LinePtrOf(uint32_t line) const;
    // Adds r (view coordinates) to DrawRect.
    void AddDrawRect(const TRect& r);
    void DrawWholeView() { AddDrawRect(GetExtent()); }
    // Finds the header block again after the text changed at position at (all of it when at is
    // 0); redraws the view when the block changed.
    void RescanMailHeader(uint32_t at);
    // The text counts as unmodified without touching the undo history's saved point: the user
    // gave its changes up, or it is a text of the program's own.
    void MarkUnmodified() { modified_ = false; }

    TGapBuffer Buffer;
    // The block size the constructor was given; InitBuffer allocates it.
    uint32_t InitialBufSize = 0;
    // A file editor decides it again when it loads its file.
    bool isValid_ = false;

private:
    TScrollBar* HScrollBar = nullptr;
    TScrollBar* VScrollBar = nullptr;
    TPositionIndicator* Indicator = nullptr;
    // View rows and columns waiting to be redrawn (empty: nothing).
    TRect DrawRect;
    bool canUndo_ = true;
    uint16_t rightMargin_ = 0;
    uint16_t tabSize_ = 8;
    // The state the accessors above show (the invariants at the top hold for them).
    uint32_t selStart_ = 0;
    uint32_t selEnd_ = 0;
    uint32_t curPtr_ = 0;
    TTextPoint curPos_;
    TTextPoint delta_;
    TTextPoint limit_;
    uint32_t drawLine_ = 0;
    uint32_t drawPtr_ = 0;
    bool modified_ = false;
    bool selecting_ = false;
    bool overwrite_ = false;
    bool autoIndent_ = false;
    TMailHeader mailHeader_;
    int lockCount_ = 0;
    bool updatePending_ = false;
    uint16_t keyState_ = 0;
    TUndoHistory undoHistory_;

    // Cursor, selection and view back to the start of a new text of lines + 1 lines.
    void ResetView(uint32_t lines);
    // InsertBuffer with the new text given in two pieces (a source editor's text around its gap).
    bool ReplaceSelection(std::span<const uint8_t> first, std::span<const uint8_t> second,
                          bool selectText);
    // Types the bytes of one character (several for a UTF-8 character or a replacement).
    void TypeChar(std::string_view text, bool centerCursor);
    bool InsertPasted(TEvent& event);
    // The UTF-8 bytes a typed key puts into this text.
    static std::string TypedBytes(const TKeyDownEvent& key);
    void TabKey();
    void HandleMouse(TEvent& event, uint8_t selectMode);
    // Carries out one of the listed commands; false for any other.
    bool ExecuteCommand(uint16_t command, uint8_t selectMode);
    // Where a cursor command moves the cursor; none for any other command.
    std::optional<uint32_t> MoveTarget(uint16_t command) const;
    // What a deleting command removes (start, end); none for any other command.
    std::optional<std::pair<uint32_t, uint32_t>> DeletedRange(uint16_t command) const;
    // What an event does to the text, for grouping its changes into undo steps.
    TEditKind UndoHook(const TEvent& event) const;
    // Records a change of removed characters at at into inserted ones before it is made. A
    // change too large to undo is made only when the user agrees; false when refused (what the
    // current command changed so far is taken back then).
    bool RecordChange(uint32_t at, uint32_t removed, uint32_t inserted);
    // The first half of RecordChange for changes in edits places removing removed characters:
    // may they be made (asking when too large to undo)? record tells whether to record them.
    bool MayRecord(uint64_t removed, uint64_t edits, bool& record);
    void StepHistory(bool back);
    TUndoSelection CurrentSelection() const;
    // Undo and Redo are putting text back: nothing is recorded meanwhile.
    bool replaying_ = false;
    // The current command goes on unrecorded, or changes nothing more, after the question about
    // a change too large to undo.
    bool undoSkipped_ = false;
    bool undoRefused_ = false;
    void HideSelect();
    void SyncCursorShape();
    TEditorContext& context_;
};
