// A text with a selection and a cursor, as the tools that read and rewrite a text see it: the
// editor view is one, a text held in memory by a test another. The characters are read straight
// from the gap buffer that holds them; selection, cursor and every change go through the text's
// owner, which keeps its own state (the view: drawing, undo) in step.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "editor/gapbuffer.h"
#include "editor/mailheader.h"
#include "editor/undohistory.h"

struct TEditorContext;

// Positions are byte positions 0 … BufLen in UTF-8 (a byte of a file that is not valid in its
// form held as an escape, see sys/unicode.h). A character, what the cursor steps over, is a
// grapheme cluster; a line ends at CR (0x0D), CR directly followed by LF is one line break and a
// lone LF is an ordinary character. SelStart ≤ SelEnd ≤ BufLen; CurPtr is SelStart or SelEnd.
class TEditableText {
public:
    virtual ~TEditableText() = default;
    TEditableText(const TEditableText&) = delete;
    TEditableText& operator=(const TEditableText&) = delete;

    // --- reading the text ---
    uint32_t BufLen() const { return text_.Length(); }
    // The character at p; a space for p ≥ BufLen.
    uint8_t BufChar(uint32_t p) const { return p < text_.Length() ? text_.At(p) : ' '; }
    // The first position holding ch met walking from `from` to `to`, both included (backwards
    // when from > to); −1 when there is none. Only text positions are searched.
    int64_t ScanChar(uint8_t ch, uint32_t from, uint32_t to) const;
    // Start of the line holding p (after its CR, and after the LF of a CR LF).
    uint32_t LineStart(uint32_t p) const;
    // Position of the CR ending the line holding p, or BufLen.
    uint32_t LineEnd(uint32_t p) const;
    // The code point at p and its length in bytes (0 at BufLen).
    int ReadChar(uint32_t p, char32_t& c) const;
    // One character (grapheme cluster) on; a CR LF pair is one step.
    uint32_t NextChar(uint32_t p) const;
    uint32_t PrevChar(uint32_t p) const;
    // The character at p belongs to a word (a letter or a mark).
    bool IsWordAt(uint32_t p) const;
    // The word p stands in or right behind, as [start, end); false between words.
    bool WordAround(uint32_t p, uint32_t& start, uint32_t& end) const;
    // Start of the next line; BufLen from the last line.
    uint32_t NextLine(uint32_t p) const;
    uint32_t PrevLine(uint32_t p) const;
    // Start of the next word (past the rest of this one and the separators after it).
    uint32_t NextWord(uint32_t p) const;
    uint32_t PrevWord(uint32_t p) const;
    // Number of CRs in start … start + count − 1; 0 when count ≤ 0.
    uint32_t CountLines(uint32_t start, int64_t count) const;
    // Any stretch of the text copied out.
    std::string GetText(uint32_t start, uint32_t end) const;
    // The text in the two pieces around the gap.
    std::span<const uint8_t> TextBeforeGap() const { return text_.BeforeGap(); }
    std::span<const uint8_t> TextAfterGap() const { return text_.AfterGap(); }

    // --- selection, cursor and the text's state ---
    virtual uint32_t SelStart() const = 0;
    virtual uint32_t SelEnd() const = 0;
    virtual uint32_t CurPtr() const = 0;
    bool HasSelection() const { return SelStart() != SelEnd(); }
    // The mail header block at the start of the text, kept up to date with every change.
    virtual const TMailHeader& MailHeader() const = 0;
    // The text differs from what was last saved (or loaded).
    virtual bool Modified() const = 0;
    // The text counts as changed although none of its characters did (its file went away, or
    // was read again behind the user's back).
    virtual void MarkModified() = 0;
    // What the text shares with others: dialogs, progress line, clipboard, search state.
    virtual TEditorContext& Context() const = 0;
    // Asks or reports through the context.
    uint16_t CallEditorDialog(int code, const void* info = nullptr) const;

    // Selects newStart … newEnd with the cursor at newStart when curStart, else at newEnd.
    virtual void SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) = 0;
    // Moves the cursor to p; smExtend extends the selection from its fixed end, smDouble widens
    // it to whole lines.
    virtual void SetCurPtr(uint32_t p, uint8_t selectMode) = 0;
    // Shows the cursor; with center, its line in the middle.
    virtual void TrackCursor(bool center) = 0;

    // --- changing the text (true on success) ---
    // Replaces the selection by text; the cursor ends behind it and it stays selected when
    // selectText. Without room: CallEditorDialog(edOutOfMemory), the selection collapses where
    // the cursor is, the text stays as it was, false.
    virtual bool InsertText(std::string_view text, bool selectText) = 0;
    // Inserts at the cursor; a selection that was there is dropped, not deleted.
    virtual bool InsertTextAtCursor(std::string_view text, bool selectText) = 0;
    // Breaks the line at the cursor (indenting the new line like this one with auto-indent).
    virtual void NewLine() = 0;
    // Puts map(c) in place of each character c of start … end − 1, keeping the length (a change
    // that can be undone). False when the user refused a change too large to undo.
    virtual bool MapRange(uint32_t start, uint32_t end, uint8_t (*map)(uint8_t)) = 0;
    // Every change between the two is one undo step (nested pairs count as one). TUndoGroup does
    // it for a scope.
    virtual void BeginUndoGroup(TEditKind kind) = 0;
    virtual void EndUndoGroup() = 0;
    // Changes between Lock and the last Unlock are shown once, at the end.
    virtual void Lock() = 0;
    virtual void Unlock() = 0;

protected:
    // text is the owner's buffer; it must outlive this object (a member of the owner declared
    // after this base is fine: it is only read once the owner is built).
    explicit TEditableText(const TGapBuffer& text) : text_(text) {}

private:
    const TGapBuffer& text_;
};

// The mail header block at the start of text, behind the lines marked with 0x01 before it.
TMailHeader FindMailHeader(const TEditableText& text);

// Makes every change of the text within its scope one undo step.
class TUndoGroup {
public:
    explicit TUndoGroup(TEditableText& text, TEditKind kind = TEditKind::Other) : text_(text) {
        text_.BeginUndoGroup(kind);
    }
    ~TUndoGroup() { text_.EndUndoGroup(); }
    TUndoGroup(const TUndoGroup&) = delete;
    TUndoGroup& operator=(const TUndoGroup&) = delete;

private:
    TEditableText& text_;
};
