#include "mailtools/rot13.h"

#include <algorithm>

#include "editor/texteditor.h"

void Rot13Selection(TTextEditor& editor) {
    if (!editor.HasSelection()) return;
    const uint32_t start = editor.SelStart, end = std::min(editor.SelEnd, editor.BufLen);
    // Positions before the gap are storage offsets themselves; those behind it lie GapLen on.
    const auto gapStart = static_cast<uint32_t>(editor.TextBeforeGap().size());
    uint8_t* data = editor.BufferData();
    auto turn = [data](uint64_t from, uint64_t to) {
        for (uint64_t i = from; i < to; ++i) data[i] = Rot13(data[i]);
    };
    turn(start, std::min(end, gapStart));
    if (end > gapStart)
        turn(uint64_t{std::max(start, gapStart)} + editor.GapLen, uint64_t{end} + editor.GapLen);
    const uint32_t p = editor.CurPtr == start ? start : end;
    // Dropping the selection redraws the whole view, the turned letters with it.
    editor.SetSelect(p, p, false);
    if (!editor.IsClipboard()) editor.Modified = true;
    editor.Update();
}
