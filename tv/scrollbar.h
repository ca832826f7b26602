// A vertical or horizontal scroll bar with arrows, page areas and a thumb.
#pragma once

#include <cstdint>

#include "tv/view.h"

// Parts of a scroll bar a click can hit.
enum class TScrollPart { ArrowBack, ArrowForward, PageBack, PageForward, Thumb };

class TScrollBar : public TView {
public:
    // Width 1: vertical; otherwise horizontal.
    explicit TScrollBar(const TRect& bounds);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    void SetParams(int32_t value, int32_t min, int32_t max, int32_t pgStep, int32_t arStep);
    void SetValue(int32_t value);
    void SetRange(int32_t min, int32_t max);
    void SetStep(int32_t pgStep, int32_t arStep);
    // Tells the owner that Value changed.
    virtual void ScrollDraw();
    // The amount a click on part moves Value.
    virtual int32_t ScrollStep(TScrollPart part);
    // Cell of the thumb along the bar, between the arrows.
    virtual int GetPos() const;
    // Value belonging to a thumb position when the thumb is dragged there.
    virtual int32_t ValueAtPos(int pos) const;
    // Length of the bar in cells (arrows included).
    int GetSize() const;
    bool Vertical() const { return Size.x == 1; }

    int32_t Value = 0;
    int32_t Min = 0;
    int32_t Max = 0;
    int32_t PgStep = 1;
    int32_t ArStep = 1;
    char32_t Chars[5];  // back arrow, forward arrow, page area, thumb, page area when empty

private:
    TScrollPart PartAt(TPoint local) const;
};
