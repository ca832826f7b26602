// The progress line that stands in for the status line while a long pass over a text runs.
#pragma once

#include <cstdint>
#include <string>

#include "tv/statusline.h"

class TProgressBar : public TStatusLine {
public:
    explicit TProgressBar(const TRect& bounds);
    void SetText(const std::string& message) { Text = message; }
    void SetValues(int32_t min, int32_t max, int32_t value);
    void Draw() override;
    // The line as drawn: the message, then " N %" when the range is not empty.
    std::string LineText() const;

    int32_t Minimum = 0;
    int32_t Maximum = 0;
    int32_t Current = 0;
    std::string Text;
};
