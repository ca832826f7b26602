#include "mailtools/toline.h"

#include "editor/texteditor.h"
#include "sys/cp437.h"

void InsertToLine(TTextEditor& editor, const std::string& address) {
    std::string line = "To: " + address;
    // A text that holds its file's UTF-8 bytes takes the address in UTF-8 as well.
    if (editor.TypeUtf8) line = Cp437ToUtf8(line);
    editor.SetCurPtr(0, 0);
    while (editor.CurPtr < editor.BufLen && editor.BufChar(editor.CurPtr) == 0x01)
        editor.SetCurPtr(editor.NextLine(editor.CurPtr), 0);
    // Header lines up to the end of a text without a final line break: the address still gets
    // a line of its own.
    const uint32_t p = editor.CurPtr;
    if (p == editor.BufLen && p > 0 && editor.BufChar(p - 1) != '\r' &&
        editor.BufChar(p - 1) != '\n')
        line.insert(0, "\r\n");
    if (!editor.InsertTextAtCursor(line, false)) return;
    editor.NewLine();
    editor.TrackCursor(true);
}
