/*
 * Shows the character table as the text of a small editor whose cursor marks the character to
 * insert. InsertChar runs the dialog over the desktop, and the table turns mouse, keys and cursor
 * commands into moves within its own text. Inserting leaves the dialog open, so several characters
 * can follow one another. The table holds a reference to the target, which must outlive the
 * dialog.
 */
#include "app/insertchardialog.h"

#include <memory>

#include "app/helpcontexts.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/driver/keydecoder.h"
#include "tv/program.h"

namespace {

constexpr int kColumns = 32;
constexpr int kLines = 7;
// Even at three bytes for each of the 224 characters, the text with its six line ends takes 672 +
// 12 = 684 bytes.
constexpr uint32_t kTableBufSize = 1024;

}  // namespace

std::string CharTableText() {
    std::string text;
    for (int r = 0; r < kLines; ++r) {
        for (int c = 0; c < kColumns; ++c)
            AppendTextChar(text, Cp437ToUnicode(static_cast<uint8_t>(32 * (r + 1) + c)));
        // No line end follows the last line, so the character before BufLen() is code 255, where
        // cmTextEnd goes.
        if (r + 1 < kLines) text += "\r\n";
    }
    return text;
}

TCharTableEditor::TCharTableEditor(const TRect& bounds, TTextEditor& target)
    : TTextEditor(bounds, nullptr, nullptr, nullptr, kTableBufSize, target.Context()),
      Target(target) {
    SetRightMargin(35);
    SetCanUndo(false);
    static_cast<void>(InsertTextAtCursor(CharTableText(), false));
    SetCurPtr(0, 0);
    MarkUnmodified();
    BlockCursor();
}

void TCharTableEditor::InsertIntoTarget() {
    const std::string s = GetText(CurPtr(), NextChar(CurPtr()));
    TTextEditor& t = Target;
    // In overwrite mode the target's character is deleted first, except at the end of the text or
    // of a line, where deleting would join two lines.
    if (t.Overwrite() && t.CurPtr() < t.BufLen() && t.BufChar(t.CurPtr()) != '\r') {
        t.SetSelect(t.CurPtr(), t.NextChar(t.CurPtr()), false);
        t.DeleteSelect();
    }
    static_cast<void>(t.InsertTextAtCursor(s, false));
}

void TCharTableEditor::HandleEvent(TEvent& event) {
    // Calls TView's handler, bypassing TTextEditor's, so that keys cannot edit the table;
    // ConvertEvent then supplies the commands handled below.
    TView::HandleEvent(event);
    ConvertEvent(event);
    switch (event.What) {
        case evMouseDown:
            if (event.Mouse.Double) {
                InsertIntoTarget();
            } else {
                do {
                    Lock();
                    SetCurPtr(GetMousePtr(event.Mouse.Where), 0);
                    Unlock();
                } while (MouseEvent(event, evMouseMove | evMouseAuto));
            }
            ClearEvent(event);
            break;
        case evKeyDown: {
            const uint8_t ch = event.KeyDown.KeyCode & 0xFF;
            // Codes below 32 have no place in the table; these keys and the kbGlyphScan ones stay
            // uncleared.
            if (ch < 32 || (event.KeyDown.KeyCode >> 8) == kbGlyphScan) break;
            Lock();
            uint32_t line = 0;
            // For 'A', code 65, this steps 65 / 32 - 1 = 1 line down, and the column is 65 % 32 =
            // 1.
            for (int r = ch / kColumns - 1; r > 0; --r) line = NextLine(line);
            SetCurPtr(CharPtr(line, ch % kColumns), 0);
            TrackCursor(false);
            Unlock();
            ClearEvent(event);
            break;
        }
        case evCommand: {
            Lock();
            bool handled = true;
            switch (event.Message.Command) {
                case cmCharLeft:
                    // The column checks keep left and right from running over a line end into the
                    // neighbouring line.
                    if (CurPos().X > 0) SetCurPtr(PrevChar(CurPtr()), 0);
                    break;
                case cmCharRight:
                    if (CurPos().X < kColumns - 1) SetCurPtr(NextChar(CurPtr()), 0);
                    break;
                case cmLineStart:
                    SetCurPtr(LineStart(CurPtr()), 0);
                    break;
                case cmLineEnd:
                    // The line end lies behind the last character, so one step back keeps the
                    // cursor on a character.
                    SetCurPtr(PrevChar(LineEnd(CurPtr())), 0);
                    break;
                case cmLineUp:
                    SetCurPtr(LineMove(CurPtr(), -1), 0);
                    break;
                case cmLineDown:
                    if (CurPos().Y < kLines - 1) SetCurPtr(LineMove(CurPtr(), 1), 0);
                    break;
                case cmTextStart:
                    SetCurPtr(0, 0);
                    break;
                case cmTextEnd:
                    SetCurPtr(PrevChar(BufLen()), 0);
                    break;
                case cmNewLine:
                    InsertIntoTarget();
                    break;
                default:
                    // Other commands stay uncleared and so remain available to the dialog.
                    handled = false;
                    break;
            }
            if (handled) {
                TrackCursor(false);
                ClearEvent(event);
            }
            Unlock();
            break;
        }
        default:
            break;
    }
}

TInsertCharDialog::TInsertCharDialog(const TRect& desktop, TTextEditor& target)
    : TDialog(TRect(0, 0, 36, 13), std::string("Zeichen einfügen")) {
    HelpCtx = hcInsertChar;
    const int width = desktop.b.x - desktop.a.x;
    const int height = desktop.b.y - desktop.a.y;
    const TPoint cursor = target.MakeGlobal({target.CurPos().X - target.Delta().X, 0});
    const int column = cursor.x - desktop.a.x;
    // On a desktop 80 wide, a cursor in column 20 puts the dialog at 42, leaving two columns free
    // on its right; one in column 50 puts it at 2.
    const int left = column < width / 2 ? width - 38 : 2;
    MoveTo(left, (height - Size.y) / 2);
    Table = static_cast<TCharTableEditor*>(
        Insert(std::make_unique<TCharTableEditor>(TRect(2, 2, 34, 9), target)));
    Insert(std::make_unique<TButton>(TRect(12, 10, 24, 12), std::string("Schließen"), cmCancel,
                                     bfNormal));
    // Selected after the button is inserted, so that the keys go to the table first.
    Table->Select();
}

void InsertChar(TProgram& app, TTextEditor& target) {
    if (!app.DeskTop) return;
    app.ExecuteDialog(std::make_unique<TInsertCharDialog>(app.DeskTop->GetScreenBounds(), target));
}
