/*
 * Breaks a text into screen rows and paints them. LayoutText only records byte ranges and indents,
 * so the text has to outlive the rows; Draw lays it out anew each time, using the view's size as
 * row width and row limit.
 */
#include "tv/statictext.h"

#include <algorithm>

#include "sys/unicode.h"

namespace {
constexpr char kCentre = 0x03;
constexpr char kNewLine = 0x0D;
constexpr char kLineFeed = 0x0A;
const TPalette kStaticTextPalette = "\x06";
}  // namespace

std::vector<TTextLine> LayoutText(std::string_view s, int width, int maxLines) {
    std::vector<TTextLine> lines;
    if (width <= 0) return lines;
    const size_t w = static_cast<size_t>(width);
    size_t pos = 0;
    // Stays set across wrapped rows until a 0x0D ends the line.
    bool centre = false;
    while (pos < s.size() && static_cast<int>(lines.size()) < maxLines) {
        if (s[pos] == kCentre) {
            centre = true;
            ++pos;
        }
        size_t start = pos;
        size_t end = pos;
        size_t cells = 0;
        // Whole characters, counted in cells.
        while (end < s.size() && s[end] != kNewLine) {
            const size_t len = s[end] == ' ' ? 1 : ClusterLength(s.substr(end));
            const auto cw = static_cast<size_t>(len == 1 ? 1 : ClusterWidth(s.substr(end, len)));
            if (cells + cw > w) break;
            cells += cw;
            end += len;
        }
        // True when the row ran out of cells before the line ended. With width 10, "Hello brave
        // world" stops inside "brave", goes back to the space at 5, and gives the rows "Hello",
        // "brave" and "world".
        bool wrapped = end < s.size() && s[end] != kNewLine;
        if (wrapped && s[end] != ' ' && end > start) {
            // Break after the last word that fits; a word longer than the row is cut.
            size_t space = s.find_last_of(' ', end - 1);
            if (space != std::string_view::npos && space > start) end = space;
        }
        // A first character wider than the row is taken anyway; otherwise pos would stand still
        // and the same row would repeat.
        if (end == start && wrapped) end += ClusterLength(s.substr(end));  // always move on
        size_t len = end - start;
        while (wrapped && len > 0 && s[start + len - 1] == ' ') --len;
        TTextLine line{start, len, 0};
        if (centre) {
            const auto shown = static_cast<size_t>(TextWidth(s.substr(start, len)));
            // Five cells in a row of 20 get indent 7. The min keeps the unsigned subtraction from
            // wrapping below zero.
            line.Indent = static_cast<int>((w - std::min(shown, w)) / 2);
        }
        lines.push_back(line);
        pos = end;
        if (wrapped) {
            while (pos < s.size() && s[pos] == ' ') ++pos;
        }
        // Also reached after skipped spaces, so a line break behind them adds no empty row.
        if (pos < s.size() && s[pos] == kNewLine) {
            centre = false;
            ++pos;
            if (pos < s.size() && s[pos] == kLineFeed) ++pos;
        }
    }
    return lines;
}

TStaticText::TStaticText(const TRect& bounds, std::string text)
    : TView(bounds), Text(std::move(text)) {}

const TPalette& TStaticText::GetPalette() const { return kStaticTextPalette; }

void TStaticText::Draw() {
    uint8_t color = MapColor(1);
    // One copy serves both layout and drawing, as GetText is virtual and the offsets fit only the
    // string that was measured.
    std::string text = GetText();
    std::vector<TTextLine> lines = LayoutText(text, Size.x, Size.y);
    TDrawBuffer b(Size.x);
    for (int y = 0; y < Size.y; ++y) {
        // Blanks the whole row first, which also clears rows below the text.
        b.MoveChar(0, ' ', color, Size.x);
        if (y < static_cast<int>(lines.size())) {
            const TTextLine& l = lines[static_cast<size_t>(y)];
            b.MoveStr(l.Indent, std::string_view(text).substr(l.Start, l.Length), color);
        }
        WriteLine(0, y, Size.x, 1, b);
    }
}
