// The patterned area behind the windows.
#pragma once

#include "tv/view.h"

class TBackground : public TView {
public:
    TBackground(const TRect& bounds, char32_t pattern);
    void Draw() override;
    const TPalette& GetPalette() const override;

    char32_t Pattern;
};
