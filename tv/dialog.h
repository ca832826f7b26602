// A window for controls: grey by default, run modally. Esc cancels, Enter presses the default
// button, cmOK/cmCancel/cmYes/cmNo end the modal run, Tab and Shift+Tab move the focus in
// insertion order. The first selectable control inserted has the focus when the dialog opens;
// Select() another to change that. Closing with anything but cmCancel first asks every control
// (in insertion order) whether its contents are valid, and then records the histories.
#pragma once

#include <string>

#include "tv/window.h"

constexpr int dpBlueDialog = 0;
constexpr int dpCyanDialog = 1;
constexpr int dpGrayDialog = 2;

class TDialog : public TWindow {
public:
    TDialog(const TRect& bounds, std::string title);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    uint16_t Execute() override;
    void SetState(uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    const TPalette& GetPalette() const override;
    // Keeps the focused control; only when it can no longer have the focus, the first one that
    // can takes it.
    void ResetCurrent() override;
    // A dialog follows a change of its owner's size by moving in where it would stand out (its
    // top left corner kept in view, its size kept), and takes back its place once there is room
    // again.
    void CalcBounds(TRect& bounds, TPoint delta) const override;
    void ChangeBounds(const TRect& bounds) override;

private:
    // The bounds the dialog had before its owner became too small for them.
    mutable TRect wanted_;
    mutable bool fitted_ = false;
    // The next ChangeBounds comes from CalcBounds, not from a move or resize of the dialog.
    mutable bool followingOwner_ = false;
};
