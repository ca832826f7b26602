// The colour views of a colour dialog: the selectors for foreground (16 colours) and background
// (8 colours) and the sample that shows a text in the colour being edited. They talk by
// broadcasts to their owner: a selector announces a new choice, the sample follows it and
// changes the attribute it shows, and a sample given another attribute tells the selectors.
#pragma once

#include <cstdint>
#include <string>

#include "tv/view.h"

// InfoPtr carries the colour (0-15) or the attribute as an integer.
constexpr uint16_t cmColorForegroundChanged = 71;
constexpr uint16_t cmColorBackgroundChanged = 72;
constexpr uint16_t cmColorSet = 73;

enum class TColorSel { Background, Foreground };

class TColorSelector : public TView {
public:
    // Four colours to a row, three cells each.
    TColorSelector(const TRect& bounds, TColorSel kind);

    void Draw() override;
    void HandleEvent(TEvent& event) override;

    // Chooses colour (within the selector's range) and tells the owner.
    void Choose(int colour);
    int Colours() const { return SelType == TColorSel::Foreground ? 16 : 8; }

    uint8_t Color = 0;
    TColorSel SelType;

private:
    void PlaceCursor();
};

class TColorDisplay : public TView {
public:
    // text is repeated over the whole view (code page 437).
    TColorDisplay(const TRect& bounds, std::string text);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    // Shows and edits the attribute at color (kept by the caller; nullptr for none) and tells the
    // selectors about it.
    void SetColor(uint8_t* color);

    std::string Text;

private:
    uint8_t* color_ = nullptr;
};
