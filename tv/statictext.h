// Fixed text in a dialog. A line that starts with 0x03 is centred (with the lines it wraps into),
// 0x0D starts a new line (a 0x0A right after it is skipped), and long lines wrap between words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tv/view.h"

// One screen line of a laid-out text: where it starts in the text, how long it is, and where it
// stands in the row.
struct TTextLine {
    size_t Start = 0;
    size_t Length = 0;
    int Indent = 0;
};

// Lays text out in rows of width cells, at most maxLines of them.
std::vector<TTextLine> LayoutText(std::string_view text, int width, int maxLines);

class TStaticText : public TView {
public:
    TStaticText(const TRect& bounds, std::string text);

    void Draw() override;
    const TPalette& GetPalette() const override;
    virtual std::string GetText() const { return Text; }

    std::string Text;  // code page 437
};
