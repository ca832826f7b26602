// A text held in memory behind the interface the text tools use, with no view around it: what a
// test of a tool builds instead of an editor. Its gap can be put anywhere, its room limited, and
// every step a tool makes is kept so that a test can take it back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editabletext.h"
#include "editor/editorcontext.h"

// A text written for reading: '{' and '}' mark the selection, "\n" is a line break (CR LF), '~'
// a lone LF.
struct TMarked {
    std::string Text;
    uint32_t SelStart = 0;
    uint32_t SelEnd = 0;
};
TMarked ParseMarked(std::string_view marked);

class TMemoryText : private TEditorContextHolder, public TEditableText {
public:
    // Given no context, it works with one of its own.
    explicit TMemoryText(std::string_view text = {}, TEditorContext* context = nullptr);

    // Replaces the text, unmodified, with nothing selected, the cursor and the gap at 0, and no
    // steps to take back.
    void Load(std::string_view text);
    // Loads a marked text and selects its marked stretch (the cursor at its start when asked).
    void LoadMarked(std::string_view marked, bool cursorAtStart = false);
    // The whole text, and the text with "\n" for CR LF and '|' at the cursor.
    std::string Text() const { return GetText(0, BufLen()); }
    std::string Picture() const;
    void MoveGap(uint32_t p) { buffer_.MoveGap(p); }

    // The longest text it takes; a change beyond it fails as the editor's does without memory.
    uint32_t Room = TGapBuffer::MaxSize;
    // Steps to take back: each change outside an undo group, and each outermost group that
    // changed something.
    size_t UndoSteps() const { return steps_.size(); }
    // Puts text and selection back as they were before the last step.
    void Undo();
    // Lock calls not yet ended by Unlock, and how often TrackCursor was asked (last: center).
    int LockDepth() const { return lockDepth_; }
    int Tracked = 0;
    bool TrackedCenter = false;

    uint32_t SelStart() const override { return selStart_; }
    uint32_t SelEnd() const override { return selEnd_; }
    uint32_t CurPtr() const override { return curPtr_; }
    const TMailHeader& MailHeader() const override { return header_; }
    bool Modified() const override { return modified_; }
    void MarkModified() override { modified_ = true; }
    TEditorContext& Context() const override { return context_; }
    void SetSelect(uint32_t newStart, uint32_t newEnd, bool curStart) override;
    void SetCurPtr(uint32_t p, uint8_t selectMode) override;
    void TrackCursor(bool center) override {
        ++Tracked;
        TrackedCenter = center;
    }
    bool InsertText(std::string_view text, bool selectText) override;
    bool InsertTextAtCursor(std::string_view text, bool selectText) override;
    void NewLine() override;
    bool MapRange(uint32_t start, uint32_t end, uint8_t (*map)(uint8_t)) override;
    void BeginUndoGroup(TEditKind) override { ++groupDepth_; }
    void EndUndoGroup() override {
        if (--groupDepth_ == 0) stepOpen_ = false;
    }
    void Lock() override { ++lockDepth_; }
    void Unlock() override { --lockDepth_; }

private:
    struct TStep {
        std::string Text;
        uint32_t SelStart, SelEnd, CurPtr;
    };
    // Keeps what a change is about to alter, once per step.
    void OpenStep();
    // start … end − 1 becomes text; the gap ends behind it.
    void Replace(uint32_t start, uint32_t end, std::string_view text);

    TGapBuffer buffer_;
    TEditorContext& context_;
    uint32_t selStart_ = 0, selEnd_ = 0, curPtr_ = 0;
    bool modified_ = false;
    TMailHeader header_;
    std::vector<TStep> steps_;
    int groupDepth_ = 0;
    bool stepOpen_ = false;
    int lockDepth_ = 0;
};
