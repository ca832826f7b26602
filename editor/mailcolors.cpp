/*
 * Picks a line's base colour from its first bytes and, independently, overwrites cells of a colour
 * array where emphasis markers pair up.
 */
#include "editor/mailcolors.h"

#include "editor/quotedline.h"

TEditorColor LineColor(const uint8_t* head, size_t headLen) {
    if (headLen == 0) return ecNormal;
    if (head[0] == 0x01) return ecHeader;
    const int mark = ColourQuoteMark(head, headLen);
    if (mark < 0) return ecNormal;
    const auto next = static_cast<size_t>(mark) + 1;
    return next < headLen && head[next] == '>' ? ecMultiQuote : ecQuote;
}

void MarkEmphasis(const uint8_t* text, size_t n, uint8_t* colors) {
    for (size_t i = 0; i < n; ++i) {
        const uint8_t marker = text[i];
        if (marker != '*' && marker != '_') continue;
        size_t j = i + 1;
        while (j < n && text[j] != marker && text[j] != ' ') ++j;
        if (j >= n || text[j] != marker || j == i + 1) continue;
        const uint8_t color = marker == '*' ? ecBold : ecUnderline;
        // i is not moved past j, so in "*a*b*" cells 0 to 2 and then 2 to 4 are painted.
        for (size_t k = i; k <= j; ++k) colors[k] = color;
    }
}
