#include "mailtools/toline.h"

#include "editor/editabletext.h"
#include "mailtools/mailbox.h"

namespace {
char Lower(uint8_t c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); }

bool IsBlank(uint8_t c) { return c == ' ' || c == '\t'; }

// The start of the "To:" field line in the text's mail header block, or BufLen when the block
// has none (or there is no block).
uint32_t FindToField(const TEditableText& e) {
    const TMailHeader& h = e.MailHeader();
    if (h.End == 0) return e.BufLen();
    for (uint32_t p = h.MarkedEnd; p < h.End && p < e.BufLen(); p = e.NextLine(p)) {
        if (Lower(e.BufChar(p)) == 't' && Lower(e.BufChar(p + 1)) == 'o' && e.BufChar(p + 2) == ':')
            return p;
        if (e.NextLine(p) <= p) break;
    }
    return e.BufLen();
}

// Adds address to the field starting at field: behind its last continuation line, after a
// comma when the field already names someone.
bool AddToField(TEditableText& e, uint32_t field, const std::string& address) {
    uint32_t end = e.LineEnd(field);
    // The field's last line: continuation lines start with a blank.
    for (uint32_t next = e.NextLine(field);
         next > field && next < e.MailHeader().End && next < e.BufLen() && IsBlank(e.BufChar(next));
         next = e.NextLine(next)) {
        field = next;
        end = e.LineEnd(next);
    }
    uint32_t p = end;
    while (p > field && IsBlank(e.BufChar(p - 1))) --p;
    const uint8_t last = p > field ? e.BufChar(p - 1) : ':';
    std::string text = last == ':' || last == ',' ? "" : ",";
    if (end == 0 || !IsBlank(e.BufChar(end - 1))) text += ' ';
    text += address;
    e.SetCurPtr(end, 0);
    return e.InsertTextAtCursor(text, false);
}
}  // namespace

void InsertToLine(TEditableText& editor, std::string_view name, std::string_view address) {
    // A header block is read by mail programs, which take a name with the address; a "To:" line
    // in a plain text is read by people and programs that want the address alone.
    const std::string added =
        editor.MailHeader().End > 0 ? FormatMailbox(name, address) : std::string(address);
    const uint32_t field = FindToField(editor);
    if (field < editor.BufLen()) {
        if (AddToField(editor, field, added)) editor.TrackCursor(true);
        return;
    }
    std::string line = "To: " + added;
    editor.SetCurPtr(0, 0);
    while (editor.CurPtr() < editor.BufLen() && editor.BufChar(editor.CurPtr()) == 0x01)
        editor.SetCurPtr(editor.NextLine(editor.CurPtr()), 0);
    // Header lines up to the end of a text without a final line break: the address still gets
    // a line of its own.
    const uint32_t p = editor.CurPtr();
    if (p == editor.BufLen() && p > 0 && editor.BufChar(p - 1) != '\r' &&
        editor.BufChar(p - 1) != '\n')
        line.insert(0, "\r\n");
    if (!editor.InsertTextAtCursor(line, false)) return;
    editor.NewLine();
    editor.TrackCursor(true);
}
