// What the editor tests share: an editor whose block grows like a file editor's, an invariant
// checker, and a small program on the memory screen with one editor window.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "editor/editorcontext.h"
#include "editor/indicator.h"
#include "editor/longscrollbar.h"
#include "editor/texteditor.h"
#include "tests/editor/memorytext.h"
#include "tv/desktop.h"
#include "tv/driver/memoryconsole.h"
#include "tv/program.h"
#include "tv/window.h"

// Code page 437 form of a UTF-8 literal (so tests can spell ä, ö, ü, ß, ☺ …).
std::string Cp437(std::string_view utf8);

// Grows its block by the 4 KB re-fitting rule, as the file editor does. Given no context, it
// works with one of its own.
class TGrowingEditor : private TEditorContextHolder, public TTextEditor {
public:
    explicit TGrowingEditor(const TRect& bounds, TScrollBar* h = nullptr, TScrollBar* v = nullptr,
                            TPositionIndicator* indicator = nullptr,
                            TEditorContext* context = nullptr)
        : TTextEditor(bounds, h, v, indicator, 0, context ? *context : EditorContext) {}
    bool SetBufSize(uint32_t newSize) override { return Buffer.Refit(newSize); }
    TGapBuffer& Storage() { return Buffer; }
};

// Loads text the way a file editor does: block sized first, bytes put at its end, SetBufLen.
void Load(TTextEditor& editor, std::string_view text);
// The whole text.
std::string TextOf(const TTextEditor& editor);
// Loads a marked text and selects its marked stretch (the cursor at its start when asked).
void LoadMarked(TTextEditor& editor, std::string_view marked, bool cursorAtStart = false);
// The text as UTF-8 with "\n" for CR LF and '|' at the cursor.
std::string Picture(const TTextEditor& editor);
// Every invariant of the buffer interface, checked against a recount of the whole text.
::testing::AssertionResult Invariants(const TTextEditor& editor);

// The screen's picture of a row, each code as the glyph the screen shows, in UTF-8.
std::string Glyphs(std::string_view cells);
// The codes of a UTF-8 picture of screen glyphs (☼ is 0x0F, ═ is 0xCD …).
std::string GlyphCodes(std::string_view utf8);

// Window entries 1-8 as the framework's blue window, 9-13 the mail colours; tests may change
// the entries to try other colour schemes.
class TTestWindow : public TWindow {
public:
    using TWindow::TWindow;
    const TPalette& GetPalette() const override { return Colors; }
    TPalette Colors = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x80\x81\x82\x83\x84";
};

// An editor context that records the editor's dialog calls and answers as told. It must outlive
// the editors given it.
struct TDialogRecorder : TEditorContext {
    TDialogRecorder();
    TDialogRecorder(const TDialogRecorder&) = delete;
    TDialogRecorder& operator=(const TDialogRecorder&) = delete;
    std::vector<int> Codes;
    uint16_t Answer;
};

// A program on a memory screen with one editor window filling the desktop. The editor's colours
// map to distinct attributes, so a cell's attribute names its palette role.
class TEditorScreen {
public:
    // width × height screen: the desktop has rows 1 … height − 2, the editor sits inside the
    // window frame, so it has width − 2 columns and height − 4 rows.
    explicit TEditorScreen(int width = 32, int height = 10, std::string_view text = {});
    ~TEditorScreen();

    void Key(uint16_t keyCode, uint16_t shiftState = 0);
    void Keys(std::initializer_list<uint16_t> keys);
    // Types each byte as a key.
    void Type(std::string_view text);
    void Command(uint16_t command);
    // A press at editor cell from, moves over the given cells, the release where it ended.
    void Drag(TPoint from, std::vector<TPoint> moves, bool isDouble = false,
              uint16_t shiftState = 0);
    void Click(TPoint at, bool isDouble = false) { Drag(at, {}, isDouble); }
    // Repaints the whole screen, as after a dialog over the window closed.
    void Repaint();

    // Row y of the editor: its characters, and its palette roles as digits '1' … '7'.
    std::string Row(int y);
    // Compares the editor's rows from row 0 on with UTF-8 pictures (padded with blanks).
    ::testing::AssertionResult Shows(std::vector<std::string> rows);
    std::string Roles(int y);
    // The screen point of editor cell (x, y).
    TPoint At(int x, int y) const;
    bool Enabled(uint16_t command) const;

    // Shared by the editor and the clipboard; declared first, as it must outlive both.
    TEditorContext context;
    TMemoryConsole console;
    std::unique_ptr<TProgram> app;
    TTestWindow* window = nullptr;
    TGrowingEditor* editor = nullptr;
    TScrollBar* hBar = nullptr;
    TLongScrollBar* vBar = nullptr;
    TPositionIndicator* indicator = nullptr;
    std::unique_ptr<TGrowingEditor> clipboard;
};
