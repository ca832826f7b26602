/*
 * Fixtures for the editor tests, working at two levels. At the lower one, text is put straight
 * into an editor's block, read back as a string or a picture, and recounted to check what the
 * editor reports about itself. At the upper one, a TEditorScreen runs a program on a memory
 * console: input goes in as events through the program, and the painted cells are read back as
 * code page 437 codes for comparison with UTF-8 pictures. The context is shared by the editor and
 * the clipboard, so building and tearing down follow a fixed order.
 */
#include "tests/editor/editortest.h"

#include <cstring>

#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/desktop.h"
#include "tv/group.h"

std::string Cp437(std::string_view utf8) {
    std::string out;
    if (!Utf8ToCp437(utf8, out)) ADD_FAILURE() << "no code page 437 form: " << utf8;
    return out;
}

void Load(TTextEditor& editor, std::string_view text) {
    const auto n = static_cast<uint32_t>(text.size());
    // Emptied first, so that a reused editor is resized with no old text to keep.
    editor.SetBufLen(0);
    // A failed assertion leaves only this function; the calling test runs on.
    ASSERT_TRUE(editor.SetBufSize(n));
    // The offset counts back from BufSize because the block may be larger than the text: 10 bytes
    // in a block of 4096 go to 4086. An empty view may hold a null pointer, which memcpy must not
    // be given.
    if (n) std::memcpy(editor.BufferData() + editor.BufSize() - n, text.data(), n);
    editor.SetBufLen(n);
}

std::string TextOf(const TTextEditor& editor) { return editor.GetText(0, editor.BufLen()); }

void LoadMarked(TTextEditor& editor, std::string_view marked, bool cursorAtStart) {
    const TMarked m = ParseMarked(marked);
    Load(editor, m.Text);
    editor.SetSelect(m.SelStart, m.SelEnd, cursorAtStart);
}

// The cursor mark goes in before line breaks are folded, so "ab\r\nc" with the cursor at 2 gives
// "ab|\nc". A cursor between CR and LF parts the pair, and the CR then stays visible in the
// picture.
std::string Picture(const TTextEditor& editor) {
    std::string text = TextOf(editor);
    text.insert(editor.CurPtr(), "|");
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

::testing::AssertionResult Invariants(const TTextEditor& e) {
    const std::string text = TextOf(e);
    // Lines are numbered by the CRs before them, so a lone LF starts none. "a\r\nb\r\n" has two
    // CRs and thus three lines, the last one empty.
    auto crs = [&](uint32_t end) {
        return static_cast<uint32_t>(std::count(text.begin(), text.begin() + end, '\r'));
    };
    auto fail = [&](const std::string& what) {
        return ::testing::AssertionFailure()
               << what << " (SelStart " << e.SelStart() << ", SelEnd " << e.SelEnd() << ", CurPtr "
               << e.CurPtr() << ", BufLen " << e.BufLen() << ", CurPos " << e.CurPos().X << ":"
               << e.CurPos().Y << ", DrawLine " << e.DrawLine() << ", DrawPtr " << e.DrawPtr()
               << ", Limit.Y " << e.Limit().Y << ")";
    };
    // The order of the checks matters: this one and the range checks below keep every position
    // handed to crs within the text.
    if (text.size() != e.BufLen()) return fail("text length differs from BufLen");
    if (!(e.SelStart() <= e.SelEnd() && e.SelEnd() <= e.BufLen()))
        return fail("selection out of order");
    if (e.BufLen() + e.GapLen() != e.BufSize()) return fail("BufLen + GapLen != BufSize");
    if (e.CurPtr() != e.SelStart() && e.CurPtr() != e.SelEnd())
        return fail("cursor not at the selection");
    if (e.CurPos().Y != crs(e.CurPtr())) return fail("CurPos.Y is not the CRs before the cursor");
    if (e.CurPos().X != e.CharPos(e.LineStart(e.CurPtr()), e.CurPtr()))
        return fail("CurPos.X wrong");
    if (e.DrawPtr() > e.BufLen() || e.LineStart(e.DrawPtr()) != e.DrawPtr())
        return fail("DrawPtr is not a line start");
    if (e.DrawLine() != crs(e.DrawPtr())) return fail("DrawLine is not DrawPtr's line");
    if (e.Limit().Y != crs(e.BufLen()) + 1) return fail("Limit.Y is not the CRs plus one");
    if (e.Delta().Y >= e.Limit().Y) return fail("Delta.Y beyond the last line");
    return ::testing::AssertionSuccess();
}

// The callback holds this object's address, so the recorder must stay where it is. Answer is read
// at each call, and a test may change it between two dialogs.
TDialogRecorder::TDialogRecorder() : Answer(cmCancel) {
    Dialog = [this](int code, const void*) {
        Codes.push_back(code);
        return Answer;
    };
}

std::string Glyphs(std::string_view cells) { return Cp437GlyphsToUtf8(cells); }

std::string GlyphCodes(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        char32_t cp = 0;
        const int n = DecodeUtf8(utf8, cp);
        // Malformed input takes the same way out as a character without a code, so n is positive
        // wherever the loop goes on and the view shrinks each time.
        const int code = n > 0 ? UnicodeToCp437(cp) : -1;
        if (code < 0) {
            ADD_FAILURE() << "not a screen glyph in: " << utf8;
            return out;
        }
        out.push_back(static_cast<char>(code));
        utf8.remove_prefix(static_cast<size_t>(n));
    }
    return out;
}

namespace {

template <class T>
T* InsertHidden(TGroup* owner, std::unique_ptr<T> view) {
    // Cleared before Insert, so the group receives the view already hidden. The group takes
    // ownership; the returned pointer is only for access.
    view->State &= static_cast<uint16_t>(~sfVisible);
    return static_cast<T*>(owner->Insert(std::move(view)));
}

}  // namespace

TEditorScreen::TEditorScreen(int width, int height, std::string_view text)
    : console(width, height) {
    app = std::make_unique<TProgram>(console);
    app->InitViews();
    TRect r = app->DeskTop->GetExtent();
    auto w = std::make_unique<TTestWindow>(r, "Test", 1);
    // The bars and the indicator come before the editor, which is constructed with pointers to
    // them. Their rectangles are relative to the window and exclude the right and bottom edge: at
    // width 32 the horizontal bar covers columns 18 to 29 of the bottom frame row.
    const int ww = r.Width(), wh = r.Height();
    hBar = InsertHidden(w.get(), std::make_unique<TScrollBar>(TRect(18, wh - 1, ww - 2, wh)));
    vBar = InsertHidden(w.get(), std::make_unique<TLongScrollBar>(TRect(ww - 1, 1, ww, wh - 1)));
    indicator =
        InsertHidden(w.get(), std::make_unique<TPositionIndicator>(TRect(2, wh - 1, 16, wh)));
    TRect inner = w->GetExtent();
    inner.Grow(-1, -1);
    editor = static_cast<TGrowingEditor*>(
        w->Insert(std::make_unique<TGrowingEditor>(inner, hBar, vBar, indicator, &context)));
    Load(*editor, text);
    window = static_cast<TTestWindow*>(app->DeskTop->Insert(std::move(w)));
    window->Select();
    // The clipboard is inserted in no group, so this object owns it and the context merely points
    // to it.
    clipboard =
        std::make_unique<TGrowingEditor>(TRect(0, 0, 10, 3), nullptr, nullptr, nullptr, &context);
    clipboard->SetCanUndo(false);
    context.Clipboard = clipboard.get();
}

// Members die in reverse order, which would take the clipboard before the program. Resetting app
// first ends the editor while the context and the clipboard still exist.
TEditorScreen::~TEditorScreen() { app.reset(); }

void TEditorScreen::Key(uint16_t keyCode, uint16_t shiftState) {
    TEvent e = TEvent::Key(keyCode, shiftState);
    app->HandleEvent(e);
}

void TEditorScreen::Keys(std::initializer_list<uint16_t> keys) {
    // Codes below 0x20 are control characters, such as 0x19 for Ctrl+Y, and go out with the Ctrl
    // state set.
    for (uint16_t k : keys) Key(k, k < 0x20 ? kbCtrlShift : 0);
}

void TEditorScreen::Type(std::string_view text) {
    // Without the cast a signed char would widen with its sign: 0xC3 would become key code 0xFFC3.
    for (char c : text) Key(static_cast<uint8_t>(c));
}

void TEditorScreen::Command(uint16_t command) {
    TEvent e = TEvent::Command(command);
    app->HandleEvent(e);
}

// Moves and release are queued before the press is handled, so they are there to be fetched while
// the press is being worked on. Without moves the release falls on the starting cell, which makes
// a click.
void TEditorScreen::Drag(TPoint from, std::vector<TPoint> moves, bool isDouble,
                         uint16_t shiftState) {
    for (TPoint m : moves) app->PutEvent(TEvent::MouseAt(evMouseMove, At(m.x, m.y), mbLeftButton));
    const TPoint end = moves.empty() ? from : moves.back();
    app->PutEvent(TEvent::MouseAt(evMouseUp, At(end.x, end.y), 0));
    TEvent down = TEvent::MouseAt(evMouseDown, At(from.x, from.y), mbLeftButton, isDouble);
    down.Mouse.ShiftState = shiftState;
    app->HandleEvent(down);
}

void TEditorScreen::Repaint() { app->Redraw(); }

TPoint TEditorScreen::At(int x, int y) const { return editor->MakeGlobal({x, y}); }

// One byte per cell keeps the index equal to the column; a character without a code reads as '?'.
std::string TEditorScreen::Row(int y) {
    std::string s;
    for (int x = 0; x < editor->Size.x; ++x) {
        TPoint p = At(x, y);
        // Back to the code page 437 code whose glyph the cell shows.
        const int code = UnicodeToCp437(app->Screen().At(p.x, p.y).Char);
        s.push_back(code < 0 ? '?' : static_cast<char>(code));
    }
    return s;
}

::testing::AssertionResult TEditorScreen::Shows(std::vector<std::string> rows) {
    auto result = ::testing::AssertionSuccess();
    bool ok = true;
    // Rows beyond the given ones are not checked. A picture wider than the editor can't match, as
    // only short ones are padded.
    for (size_t y = 0; y < rows.size(); ++y) {
        std::string want = GlyphCodes(rows[y]);
        if (want.size() < static_cast<size_t>(editor->Size.x))
            want.append(editor->Size.x - want.size(), ' ');
        const std::string shown = Row(static_cast<int>(y));
        if (shown != want) {
            // The result is replaced only at the first mismatch, so that the later rows add to the
            // same message.
            if (ok) result = ::testing::AssertionFailure();
            ok = false;
            result << "\nrow " << y << ": \"" << Glyphs(shown) << "\"\n  want: \"" << Glyphs(want)
                   << "\"";
        }
    }
    return result;
}

// The roles are found by mapping entries 1 to 7 and comparing the attributes; '?' marks a cell
// that matches none.
std::string TEditorScreen::Roles(int y) {
    std::string s;
    for (int x = 0; x < editor->Size.x; ++x) {
        TPoint p = At(x, y);
        const uint8_t attr = app->Screen().At(p.x, p.y).Attr;
        char role = '?';
        // Roles that share an attribute read as the lowest of them.
        for (uint8_t r = 7; r >= 1; --r)
            if (editor->MapColor(r) == attr) role = static_cast<char>('0' + r);
        s.push_back(role);
    }
    return s;
}

bool TEditorScreen::Enabled(uint16_t command) const { return app->Commands().Has(command); }
