// A push button with a ~x~ shortcut and the classic half-block shadow. Pressing it (Space or Enter
// while focused, its letter, a click) sends its command to the dialog; it is greyed and cannot be
// pressed while its command is disabled.
#pragma once

#include <string>

#include "tv/view.h"

constexpr uint8_t bfNormal = 0x00;
constexpr uint8_t bfDefault = 0x01;    // pressed by Enter when no other button has the focus
constexpr uint8_t bfLeftJust = 0x02;   // title at the left instead of centred
constexpr uint8_t bfBroadcast = 0x04;  // the command goes out as a broadcast to the owner

// Broadcasts between buttons: a focused button takes the default look from the default button
// and gives it back when it loses the focus.
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

class TButton : public TView {
public:
    TButton(const TRect& bounds, std::string title, uint16_t command, uint8_t flags);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    void DrawState(bool down);
    // Sends the command: an evCommand put into the event queue, or a broadcast to the owner.
    virtual void Press();
    // Takes (or gives back) the default look while this button has the focus.
    void MakeDefault(bool enable);

    std::string Title;  // code page 437 with '~' markers
    uint16_t Command;
    uint8_t Flags;
    bool AmDefault;
};
