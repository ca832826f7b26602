// The patterned area behind the windows.
#pragma once

#include "tv/view.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, uint8_t pattern);
    void Draw() override;
    const TPalette& GetPalette() const override;

    uint8_t Pattern;
};
