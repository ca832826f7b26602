// The position indicator in the bottom frame line of an editor window: the cursor's line and
// column, and a mark while the text holds changes that were not saved.
#pragma once

#include "editor/texteditor.h"
#include "tv/view.h"

class TPositionIndicator : public TView {
public:
    // Moves with the bottom edge of its owner and keeps its columns.
    explicit TPositionIndicator(const TRect& bounds);

    void Draw() override;
    const TPalette& GetPalette() const override;
    void SetState(uint16_t state, bool enable) override;
    // Shows location (column and line from 0) and modified; redraws only when they change.
    void SetValue(TTextPoint location, bool modified);

    TTextPoint Location;
    bool Modified = false;
};
