// Unicode on the screen: cells of clusters and wide characters, their cut at a view's edge and
// under a window in front, an input line over such characters, and the terminal's character set.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/drawbuffer.h"
#include "tv/driver/localecharset.h"
#include "tv/inputline.h"
#include "tv/shortstr.h"

namespace {

// „nur“ € Ł 👍 é (e + U+0301) 日本
const std::string kMixed = "„nur“ € Ł 👍 e\u0301 日本";

TEST(ScreenCells, ClustersTakeTheirCells) {
    const struct {
        const char* Text;
        int Cells;
    } cases[] = {
        {"„“", 2}, {"€", 1}, {"Ł", 1}, {"👍", 2}, {"e\u0301", 1}, {"日本", 4}, {"\x01", 1},
    };
    for (const auto& c : cases) {
        TDrawBuffer b(10);
        EXPECT_EQ(b.MoveStr(0, c.Text, 0x07), c.Cells) << c.Text;
        EXPECT_EQ(CStrLen(c.Text), c.Cells) << c.Text;
    }
    TDrawBuffer b(24);
    b.MoveChar(0, ' ', 0x07, 24);
    EXPECT_EQ(b.MoveStr(0, kMixed, 0x07), 19);
    TScreenBuffer screen(24, 1);
    for (int x = 0; x < 24; ++x) screen.At(x, 0) = b[x];
    EXPECT_EQ(screen.RowText(0), kMixed + "     ");
    EXPECT_EQ(b[10].Char, U'👍');
    EXPECT_EQ(b[11].Char, kWideTail);
    EXPECT_EQ(screen.RowText(0, 13, 1), "e\u0301");
}

TEST(ScreenCells, ControlsEscapesAndBidiControlsShowAsGlyphs) {
    const struct {
        std::string Text;
        const char* Shown;
    } cases[] = {
        {"\x01", "☺"},          {"\x15", "§"},        {"\x7F", "⌂"},
        {"\xED\xB2\x84", "ä"},  // the escape of byte 0x84
        {"\xC2\x85", "\uFFFD"}, {"\u202E", "\uFFFD"}, {"\u2066", "\uFFFD"},
    };
    for (const auto& c : cases) {
        TDrawBuffer b(2);
        b.MoveStr(0, c.Text, 0x07);
        TScreenBuffer screen(1, 1);
        screen.At(0, 0) = b[0];
        EXPECT_EQ(screen.RowText(0), c.Shown) << c.Text;
    }
}

TEST(ScreenCells, HalfAWideCharacterBecomesASpace) {
    TDrawBuffer b(5);
    b.MoveStr(0, "日本語", 0x07);  // the third does not fit at the last cell
    TScreenBuffer screen(5, 1);
    for (int x = 0; x < 5; ++x) screen.At(x, 0) = b[x];
    EXPECT_EQ(screen.RowText(0), "日本 ");
    b.PutChar(1, U'x');  // over the second half of 日
    EXPECT_EQ(b[0].Char, U' ');
    EXPECT_EQ(b.PutCluster(4, "👍", 0), 1);
    EXPECT_EQ(b.PutCluster(5, "👍", 0), 0);
}

// A view that shows one text from its first cell.
class TTextView : public TView {
public:
    TTextView(const TRect& r, std::string text) : TView(r), text_(std::move(text)) {}
    void Draw() override {
        TDrawBuffer b(Size.x);
        b.MoveChar(0, ' ', 0x07, Size.x);
        b.MoveStr(0, text_, 0x07);
        WriteLine(0, 0, Size.x, Size.y, b);
    }

private:
    std::string text_;
};

TEST(ScreenCells, WideCharactersCutByAViewEdgeOrAViewInFront) {
    TTvHarness ui(20, 4);
    ui.Run([&] {
        // 5 cells wide: the third CJK character is cut by the right edge.
        ui.app->Insert(std::make_unique<TTextView>(TRect(0, 1, 5, 2), "日本語"));
        ui.app->Insert(std::make_unique<TTextView>(TRect(5, 1, 11, 2), "👍👍👍"));
        // In front, from the second half of the second 👍 to the first half of the third.
        ui.app->Insert(std::make_unique<TTextView>(TRect(8, 1, 10, 2), "ab"));
    });
    EXPECT_EQ(ui.console.Screen().RowText(1, 0, 11), "日本 👍 ab ");
}

struct TInputFixture {
    TTvHarness ui{30, 11};
    TShortStr<40> rec{};

    void Open(const std::string& text) {
        rec.Set(text);
        ui.Run([this] {
            auto d = std::make_unique<TDialog>(TRect(0, 0, 26, 7), "Test");
            d->Options |= ofCentered;
            d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 40));
            d->Insert(std::make_unique<TButton>(TRect(2, 4, 12, 6), "O~K~", cmOK, bfDefault));
            ui.app->ExecuteDialog(std::move(d), rec);
        });
    }
};

TEST(InputLine, MovesAndDeletesWholeCharacters) {
    // The line's first cell is at x 5 of the screen.
    const struct {
        const char* Name;
        std::vector<uint16_t> Keys;
        std::string Text;
        int CursorX;
    } cases[] = {
        {"End", {kbEnd}, "€👍e\u0301日", 5 + 6},
        {"End, Left over 日", {kbEnd, kbLeft}, "€👍e\u0301日", 5 + 4},
        {"End, Backspace", {kbEnd, kbBack}, "€👍e\u0301", 5 + 4},
        {"End, Left, Backspace takes e with its accent", {kbEnd, kbLeft, kbBack}, "€👍日", 5 + 3},
        {"Home, Right, Del takes 👍", {kbHome, kbRight, kbDel}, "€e\u0301日", 5 + 1},
        {"Home, Del", {kbHome, kbDel}, "👍e\u0301日", 5},
    };
    for (const auto& c : cases) {
        TInputFixture f;
        f.Open("");
        f.ui.Type("€👍e\u0301日");
        for (uint16_t k : c.Keys) f.ui.Key(k);
        EXPECT_EQ(f.ui.Cursor().x, c.CursorX) << c.Name;
        f.ui.Key(kbEnter);
        EXPECT_EQ(f.rec.Str(), c.Text) << c.Name;
    }
}

TEST(InputLine, ScrollsByCells) {
    TInputFixture f;
    f.Open("");
    f.ui.Type("日本語日本語x");  // 13 cells in a field of 10
    EXPECT_EQ(f.ui.console.Screen().RowText(4, 4, 12), "◄語日本語x  ");
    f.ui.Key(kbHome);
    EXPECT_EQ(f.ui.console.Screen().RowText(4, 4, 12), " 日本語日本►");
}

TEST(LocaleCharset, WhatShowsAndWhatTypedBytesBecome) {
    const struct {
        const char* Codeset;
        const char* Typed;
        const char* Arrives;
        bool ShowsUmlaut, ShowsEuro, ShowsThumb;
    } cases[] = {
        {"UTF-8", "\xC3\xA4", "ä", true, true, true},
        {"ISO-8859-1", "\xE4", "ä", true, false, false},
        {"ISO-8859-15", "\xA4", "€", true, true, false},
        // A terminal that sends UTF-8 under LANG=C still types what it sends.
        {"ANSI_X3.4-1968", "\xC3\xA4", "ä", false, false, false},
    };
    for (const auto& c : cases) {
        TLocaleCharset charset(c.Codeset);
        EXPECT_EQ(charset.InputToUtf8(c.Typed), c.Arrives) << c.Codeset;
        EXPECT_TRUE(charset.CanShow(U'a')) << c.Codeset;
        EXPECT_EQ(charset.CanShow(U'ä'), c.ShowsUmlaut) << c.Codeset;
        EXPECT_EQ(charset.CanShow(U'€'), c.ShowsEuro) << c.Codeset;
        EXPECT_EQ(charset.CanShow(U'👍'), c.ShowsThumb) << c.Codeset;
    }
    EXPECT_EQ(CharsetNote("ISO-8859-1"),
              "Das Terminal kann nicht alle Zeichen darstellen (Zeichensatz ISO-8859-1).");
}

}  // namespace
