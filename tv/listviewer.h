// A scrollable list of Range items in one or more columns, drawing only the rows in sight. The
// vertical scroll bar follows the focused item, the horizontal one shifts the texts. Space or a
// double click selects the focused item.
#pragma once

#include <optional>
#include <string>

#include "tv/scrollbar.h"
#include "tv/view.h"

// Broadcast to the owner by a list whose item was selected; InfoPtr is the list.
constexpr uint16_t cmListItemSelected = 56;

class TListViewer : public TView {
public:
    TListViewer(const TRect& bounds, int numCols, TScrollBar* hScrollBar, TScrollBar* vScrollBar);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    void ChangeBounds(const TRect& bounds) override;
    const TPalette& GetPalette() const override;

    // The text of item, at most maxLen characters wanted.
    virtual std::string GetText(int item, int maxLen) = 0;
    virtual bool IsSelected(int item) const { return item == Focused; }
    // Focuses item and scrolls it into sight.
    virtual void FocusItem(int item);
    // Focuses item after clamping it into the range (nothing happens with an empty list).
    void FocusItemNum(int item);
    // Tells the owner (cmListItemSelected).
    virtual void SelectItem(int item);
    void SetRange(int range);

    TScrollBar* HScrollBar;
    TScrollBar* VScrollBar;
    int NumCols;
    int TopItem = 0;
    int Focused = 0;
    int Range = 0;

protected:
    int ItemsPerPage() const { return std::max(1, Size.y) * std::max(1, NumCols); }
    // The item under a local point (may lie beyond the range), or -1 outside the columns.
    int ItemAt(TPoint p) const;
    // The item a key moves the focus to, before FocusItemNum clamps it into the range; nullopt
    // for a key that moves nothing here (Left and Right in a single column).
    std::optional<int> KeyTarget(uint16_t keyCode) const;

private:
    void UpdateSteps();
    // A double click selects the item under the mouse; a press focuses it and follows the mouse
    // until the button is released.
    void TrackMouse(TEvent& event);
    // Space selects the focused item; the movement keys focus their KeyTarget.
    void HandleKey(TEvent& event);
    void HandleScrollBarBroadcast(TEvent& event);
};
