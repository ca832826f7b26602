// A movable, resizable, closable group with a frame, title and number.
#pragma once

#include <string>

#include "tv/group.h"

class TFrame;

class TWindow : public TGroup {
public:
    TWindow(const TRect& bounds, std::string title, int number);

    // The title shown in the frame, at most maxSize characters wanted.
    virtual std::string GetTitle(int maxSize);
    virtual void Close();
    virtual void Zoom();
    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    // Moves (dmDragMove) or resizes (dmDragGrow) the window with the mouse or the keys.
    void DragWindow(TEvent& event, uint8_t mode);

    uint8_t Flags = wfMove | wfGrow | wfClose | wfZoom;
    TRect ZoomRect;
    int Number;
    int Palette = wpBlueWindow;
    std::string Title;
    TFrame* Frame = nullptr;

    static constexpr TPoint MinWinSize{16, 6};
};
