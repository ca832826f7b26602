#include "mailtools/rot13.h"

#include <algorithm>

#include "editor/editabletext.h"

void Rot13Selection(TEditableText& editor) {
    if (!editor.HasSelection()) return;
    const uint32_t start = editor.SelStart(), end = std::min(editor.SelEnd(), editor.BufLen());
    const uint32_t p = editor.CurPtr() == start ? start : end;
    if (!editor.MapRange(start, end, Rot13)) return;
    // Dropping the selection redraws the whole view, the turned letters with it.
    editor.SetSelect(p, p, false);
}
