// A one-line text field holding UTF-8 of at most MaxLen bytes (a character goes in whole or not
// at all): cursor over whole characters, horizontal scrolling by cells with ◄ ► at the ends,
// selection with Shift and the mouse, insert and overwrite mode, and an optional validator. Its
// data record is a short string: a length byte and MaxLen bytes. CurPos, FirstPos, SelStart and
// SelEnd are byte offsets at character boundaries.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "tv/validator.h"
#include "tv/view.h"

class TInputLine : public TView {
public:
    TInputLine(const TRect& bounds, int maxLen, std::unique_ptr<TValidator> validator = nullptr);
    ~TInputLine() override;

    size_t DataSize() override { return static_cast<size_t>(MaxLen) + 1; }
    void GetData(void* rec) override;
    // Takes the text (a length byte beyond MaxLen reads MaxLen characters) and selects it all.
    void SetData(const void* rec) override;
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    // Asks the validator for every command but cmCancel; a refused text gets the focus.
    bool Valid(uint16_t command) override;
    const TPalette& GetPalette() const override;

    void SelectAll(bool enable);
    // Replaces the text (cut to MaxLen) and selects all of it.
    void SetText(std::string_view text);
    TValidator* Validator() const { return validator_.get(); }

    std::string Data;
    int MaxLen;
    int CurPos = 0;
    int FirstPos = 0;
    int SelStart = 0;
    int SelEnd = 0;

private:
    int Length() const { return static_cast<int>(Data.size()); }
    // The start of the character after and before the one at pos.
    int NextPos(int pos) const;
    int PrevPos(int pos) const;
    // Cells the text from one byte offset to another takes.
    int Cells(int from, int to) const;
    // The offset of the character shown at a cell counted from FirstPos.
    int PosAtCell(int cell) const;
    bool CanScroll(int delta) const;
    void ScrollToCursor();
    // Moves the cursor; with extend the selection runs from where it began to the cursor.
    void MoveCursor(int pos, bool extend);
    // Makes text the new contents when the validator lets it stand.
    bool Change(std::string text, int curPos);
    bool HandleKey(const TKeyDownEvent& key);
    void TrackMouse(TEvent& event);

    std::unique_ptr<TValidator> validator_;
    int anchor_ = 0;
};
