#include "mailtools/textreplace.h"

#include "editor/editabletext.h"
#include "editor/editordialog.h"

bool ReplaceRange(TEditableText& editor, uint32_t start, uint32_t end, const std::string& text) {
    // The editor takes 32-bit lengths: a longer text must not reach it cut short.
    if (uint64_t{editor.BufLen()} - (end - start) + text.size() > TGapBuffer::MaxSize) {
        editor.CallEditorDialog(edOutOfMemory);
        return false;
    }
    editor.SetSelect(start, end, false);
    return editor.InsertText(text, false);
}
