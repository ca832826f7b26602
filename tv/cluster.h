// Groups of check boxes and radio buttons. Items carry a ~x~ shortcut and are laid out in columns
// of the view's height; Space, the arrows, the shortcut letters and the mouse work them. Single
// items can be disabled: they are drawn greyed and cannot be chosen. Data: one 16-bit word (a bit
// per check box, or the index of the chosen radio button).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tv/view.h"

class TCluster : public TView {
public:
    TCluster(const TRect& bounds, std::vector<std::string> items);

    size_t DataSize() override { return sizeof(uint16_t); }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    // Whether item is drawn with its mark.
    virtual bool Mark(int item) const = 0;
    // Space, a click or the shortcut on item.
    virtual void Press(int item) = 0;
    // The arrows moved the cursor onto item.
    virtual void MovedTo(int /*item*/) {}
    // Enables or disables the items whose bits are set in mask (bit 0 = item 0).
    void SetButtonState(uint32_t mask, bool enable);
    bool ButtonState(int item) const;
    int Count() const { return static_cast<int>(Strings.size()); }

    uint16_t Value = 0;
    int Sel = 0;
    uint32_t EnableMask = 0xFFFFFFFF;
    std::vector<std::string> Strings;  // code page 437 with '~' markers

protected:
    // Draws every item as icon (5 cells, the mark at cell 2) followed by its text.
    void DrawBox(const char* icon, char32_t marker);
    int Column(int item) const;
    int Row(int item) const { return Size.y > 0 ? item % Size.y : 0; }
    // The item under a local point, or -1.
    int FindSel(TPoint p) const;

private:
    void MoveSel(int item);
    // The next enabled item from Sel in steps of step (wrapping); Sel itself when none.
    int Step(int step) const;
};

class TCheckBoxes : public TCluster {
public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;
};

class TRadioButtons : public TCluster {
public:
    using TCluster::TCluster;
    void Draw() override;
    bool Mark(int item) const override;
    void Press(int item) override;
    void MovedTo(int item) override;
    void SetData(const void* rec) override;
};
