// The border of a window: lines, title, number, close and zoom icons, resize corner.
#pragma once

#include "tv/view.h"

class TFrame : public TView {
public:
    explicit TFrame(const TRect& bounds);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

private:
    // Follows the mouse while the button is held on an icon; true if released on it.
    bool TrackIcon(TEvent& event, int x0, int x1);
};
