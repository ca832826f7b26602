// Single controls inside running dialogs: the input line's editing and scrolling, clusters with
// disabled items, the list box over many items, and the static text's layout.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/tv/tvharness.h"
#include "tv/button.h"
#include "tv/cluster.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/listbox.h"
#include "tv/listviewer.h"
#include "tv/shortstr.h"
#include "tv/statictext.h"

namespace {

// What ui.Attr is expected to report for a cell, by control and state. These tell focus, selection
// and disabling apart where the characters alone look the same.
constexpr uint8_t kClusterNormal = 47;
constexpr uint8_t kClusterSelected = 48;
constexpr uint8_t kInputNormal = 50;
constexpr uint8_t kInputSelected = 51;
constexpr uint8_t kInputArrow = 52;
constexpr uint8_t kListFocused = 58;
constexpr uint8_t kClusterDisabled = 62;

// A dialog of the given size, centred, with an OK button at its bottom-left corner.
std::unique_ptr<TDialog> MakeDialog(int width, int height) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, width, height), "Test");
    // Centring replaces the position (0, 0): 26 columns on a 30-column screen leave 2 on either
    // side. The fixed screen coordinates in the tests rest on this.
    d->Options |= ofCentered;
    return d;
}

void AddOk(TDialog* d) {
    // Placed from the dialog's height: in a height of 7 it covers rows 4 and 5, just above the
    // frame. bfDefault lets Enter press it while another control has the focus, which is how the
    // tests close the dialog.
    d->Insert(std::make_unique<TButton>(TRect(2, d->Size.y - 3, 12, d->Size.y - 1), "O~K~", cmOK,
                                        bfDefault));
}

// An input line 12 cells wide for 12 characters; the dialog stands at (2, 2) on a 30 × 11
// screen, the line at (4, 4).
struct TInputFixture {
    TTvHarness ui{30, 11};
    TShortStr<12> rec{};
    uint16_t result = 0;

    void Open(const std::string& text) {
        rec.Set(text);
        // Run returns while the dialog is still open, so a test can send keys next. The job
        // captures this and uses rec and result until the dialog closes, so the fixture has to
        // outlive it.
        ui.Run([this] {
            auto d = MakeDialog(26, 7);
            d->Insert(std::make_unique<TInputLine>(TRect(2, 2, 14, 3), 12));
            AddOk(d.get());
            result = ui.app->ExecuteDialog(std::move(d), rec);
        });
    }
    std::string Line() { return ui.Box(4, 4, 12, 1)[0]; }
};

// The first and last of the 12 cells are kept for the arrows, which leaves 10 for text. With 11
// characters typed and the cursor behind them, the view scrolls by one, and the cursor lands at 4
// + 1 + 11 - 1 = 15, the right arrow's cell.
TEST(InputLine, ScrollsLongTextsAndShowsArrowsAtTheEnds) {
    TInputFixture f;
    f.Open("");
    f.ui.Type("Sehr geehrt");
    EXPECT_EQ(f.Line(), "◄ehr geehrt ");
    EXPECT_EQ(f.ui.Cursor(), (TPoint{15, 4}));
    EXPECT_EQ(f.ui.Attr(4, 4), kInputArrow);
    f.ui.Key(kbHome);
    EXPECT_EQ(f.Line(), " Sehr geehr►");
    EXPECT_EQ(f.ui.Cursor(), (TPoint{5, 4}));
    f.ui.Key(kbEnd, kbShift);  // selects to the end and scrolls along
    EXPECT_EQ(f.Line(), "◄ehr geehrt ");
    EXPECT_EQ(f.ui.Attr(5, 4), kInputSelected);
    f.ui.Type("ä");  // replaces the selection
    EXPECT_EQ(f.Line(), " ä          ");
    EXPECT_EQ(f.ui.Attr(5, 4), kInputNormal);
    f.ui.Key(kbEnter);
    EXPECT_EQ(f.rec.Str(), "ä");
}

TEST(InputLine, EditingKeys) {
    struct TCase {
        const char* Name;
        std::vector<std::pair<uint16_t, uint16_t>> Keys;  // key code and shift state
        std::string Expected;
    };
    // The whole text is selected when the dialog opens, so a case that edits inside it starts with
    // Home or End to drop the selection. Ctrl+Right from 0 stops at 6, before "Welt"; Shift+End
    // then marks 6 to 10, and Del leaves "Hallo " with its space.
    const std::vector<TCase> cases = {
        {"typing replaces the selected text", {{'x', 0}}, "x"},
        {"Backspace at the end", {{kbEnd, 0}, {kbBack, 0}}, "Hallo Wel"},
        {"Del at the start", {{kbHome, 0}, {kbDel, 0}}, "allo Welt"},
        {"Left at the start stays", {{kbHome, 0}, {kbLeft, 0}, {'>', 0}}, ">Hallo Welt"},
        {"Ctrl+Right, Shift+End, Del",
         {{kbHome, 0}, {kbCtrlRight, 0}, {kbEnd, kbShift}, {kbDel, 0}},
         "Hallo "},
        {"Shift+Ctrl+Left, typing", {{kbEnd, 0}, {kbCtrlLeft, kbShift}, {'X', 0}}, "Hallo X"},
        {"Shift+Left twice, Backspace",
         {{kbEnd, 0}, {kbLeft, kbShift}, {kbLeft, kbShift}, {kbBack, 0}},
         "Hallo We"},
        {"Ctrl+Y clears", {{kbEnd, 0}, {0x0019, kbCtrlShift}, {'a', 0}}, "a"},
        {"Ins overwrites", {{kbHome, 0}, {kbIns, 0}, {'J', 0}, {'e', 0}}, "Jello Welt"},
        // ü takes two of the 12 bytes.
        {"no more than 12", {{kbEnd, 0}, {0x81, 0}, {'x', 0}, {'y', 0}}, "Hallo Weltü"},
    };
    for (const TCase& c : cases) {
        // A fresh dialog per case, so that overwrite mode, selection and cursor don't carry over.
        TInputFixture f;
        f.Open("Hallo Welt");
        for (auto [key, shift] : c.Keys) f.ui.Key(key, shift);
        f.ui.Key(kbEnter);
        ASSERT_TRUE(f.ui.JobDone()) << c.Name;
        EXPECT_EQ(f.rec.Str(), c.Expected) << c.Name;
    }
}

// The text starts one cell inside the line, at x = 5, so x = 7 is position 2 and x = 10 is
// position 5. The drag selects "llo" and stops before position 5, which is why the cell at x = 10
// stays normal.
TEST(InputLine, MousePlacesTheCursorAndDragsASelection) {
    TInputFixture f;
    f.Open("Hallo Welt");
    f.ui.MouseDown(7, 4);  // on the first 'l': the cursor goes before it
    f.ui.MouseMove(10, 4);
    f.ui.MouseUp(10, 4);
    EXPECT_EQ(f.ui.Attr(7, 4), kInputSelected);
    EXPECT_EQ(f.ui.Attr(10, 4), kInputNormal);
    f.ui.Type("-");
    f.ui.Key(kbEnter);
    EXPECT_EQ(f.rec.Str(), "Ha- Welt");
}

// The clusters' values in the order Open inserts them, each the index of the chosen item.
// Inserting the clusters in another order would swap the fields.
struct TPrintRecord {
    uint16_t Port;
    uint16_t Range;
};
static_assert(sizeof(TPrintRecord) == 4);

// The print dialog's two clusters, with "~M~arkierter Text" disabled when asked. 34 × 10 on a
// 38 × 14 screen: it stands at (2, 2).
struct TPrintFixture {
    TTvHarness ui{38, 14};
    TPrintRecord rec{0, 1};
    uint16_t result = 0;

    void Open(bool selection) {
        ui.Run([this, selection] {
            auto d = MakeDialog(34, 10);
            d->Insert(std::make_unique<TRadioButtons>(
                TRect(3, 2, 31, 3), std::vector<std::string>{"LPT~1~", "LPT~2~"}));
            auto* range = static_cast<TRadioButtons*>(d->Insert(std::make_unique<TRadioButtons>(
                TRect(3, 4, 31, 6),
                std::vector<std::string>{"~M~arkierter Text", "~G~esamtes Dokument"})));
            // The mask has one bit per item, and 0x0001 is the first. It is set before the dialog
            // runs, so the item is grey from the start.
            if (!selection) range->SetButtonState(0x0001, false);
            d->Insert(std::make_unique<TButton>(TRect(5, 7, 15, 9), "O~K~", cmOK, bfDefault));
            d->Insert(
                std::make_unique<TButton>(TRect(19, 7, 29, 9), "Abbruch", cmCancel, bfNormal));
            result = ui.app->ExecuteDialog(std::move(d), rec);
        });
    }
};

TEST(Cluster, DisabledItemIsGreyedAndCannotBeChosen) {
    TPrintFixture f;
    f.Open(false);
    EXPECT_EQ(f.ui.Box(2, 4, 34, 4), (std::vector<std::string>{
                                         "║   (•) LPT1  ( ) LPT2           ║",
                                         "║                                ║",
                                         "║   ( ) Markierter Text          ║",
                                         "║   (•) Gesamtes Dokument        ║",
                                     }));
    EXPECT_EQ(f.ui.Attr(6, 4), kClusterSelected);  // the focused item of the focused cluster
    EXPECT_EQ(f.ui.Attr(14, 4), kClusterNormal);
    EXPECT_EQ(f.ui.Attr(10, 6), kClusterDisabled);
    f.ui.Key(kbRight);  // LPT2 in the second column
    f.ui.Key(kbTab);
    f.ui.Key(kbUp);  // the only other item is disabled
    // After the arrow, the plain letter and the Alt shortcut try to reach the disabled item; Range
    // must stay 1 through them.
    f.ui.Key('m');
    f.ui.Key(GetAltCode('M'));
    f.ui.Key(kbEnter);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.rec.Port, 1);
    EXPECT_EQ(f.rec.Range, 1);

    // The same dialog with the item enabled. Alt+G goes from the port cluster to the other one and
    // picks item 1; the plain 'm' then brings the choice back to 0, while the port stays as it
    // was.
    TPrintFixture g;
    g.rec.Range = 0;
    g.Open(true);
    g.ui.Key(GetAltCode('G'));
    g.ui.Key('m');  // the focused cluster takes its own letters
    g.ui.Key(kbEnter);
    EXPECT_EQ(g.rec.Range, 0);
    EXPECT_EQ(g.rec.Port, 0);
}

// 2000 items in a list of five rows with its scroll bar, on a 30 × 12 screen: the dialog stands
// at (2, 1), the list at (4, 3).
struct TListFixture {
    TTvHarness ui{30, 12};
    std::vector<std::string> items;
    TListBoxRec rec;
    uint16_t result = 0;

    TListFixture() {
        for (int i = 0; i < 2000; ++i) items.push_back("Eintrag " + std::to_string(i));
        // The record points at the fixture's own vector instead of holding the texts, so the
        // vector must live as long as the dialog.
        rec.List = &items;
        rec.Selection = 0;
    }
    void Open() {
        ui.Run([this] {
            auto d = MakeDialog(26, 10);
            // The bar comes first because the list takes a pointer to it. It stands right beside
            // the list's 18 columns, over the same five rows; together they make the 19 columns
            // that Rows reads.
            auto* bar = static_cast<TScrollBar*>(
                d->Insert(std::make_unique<TScrollBar>(TRect(20, 2, 21, 7))));
            d->Insert(std::make_unique<TListBox>(TRect(2, 2, 20, 7), 1, bar));
            AddOk(d.get());
            result = ui.app->ExecuteDialog(std::move(d), rec);
        });
    }
    std::vector<std::string> Rows() { return ui.Box(4, 3, 19, 5); }
};

TEST(ListBox, KeysMoveTheFocusAndScrollOnlyAsFarAsNeeded) {
    TListFixture f;
    f.rec.Selection = 998;
    f.Open();
    // The focused item is scrolled into sight, no further.
    EXPECT_EQ(f.Rows(), (std::vector<std::string>{
                            " Eintrag 994      ▲",
                            " Eintrag 995      ▒",
                            " Eintrag 996      ■",
                            " Eintrag 997      ▒",
                            " Eintrag 998      ▼",
                        }));
    EXPECT_EQ(f.ui.Attr(5, 7), kListFocused);
    struct TStep {
        const char* Key;
        uint16_t Code;
        const char* TopRow;
    };
    // Each step starts where the one before ended, so their order matters. A page is four items,
    // one less than the rows: from 997, PgDn goes to 1001, which becomes the last row with 997 on
    // top. Ctrl+PgDn reaches item 1999, with 1999 - 4 = 1995 on top.
    const TStep steps[] = {
        {"Up", kbUp, " Eintrag 994      ▲"},
        {"PgDn to 1001", kbPgDn, " Eintrag 997      ▲"},
        {"PgDn to 1005", kbPgDn, " Eintrag 1001     ▲"},
        {"End: the last row", kbEnd, " Eintrag 1001     ▲"},
        {"Ctrl+PgDn", kbCtrlPgDn, " Eintrag 1995     ▲"},
        {"Down at the end", kbDown, " Eintrag 1995     ▲"},
        {"Ctrl+PgUp", kbCtrlPgUp, " Eintrag 0        ▲"},
        {"Home: the first row", kbHome, " Eintrag 0        ▲"},
    };
    for (const TStep& s : steps) {
        f.ui.Key(s.Code);
        EXPECT_EQ(f.Rows()[0], s.TopRow) << s.Key;
    }
    f.ui.Key(kbDown);
    f.ui.Key(kbEnter);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.rec.List, &f.items);
    EXPECT_EQ(f.rec.Selection, 1);
}

TEST(ListBox, ClickFocusesAndTheScrollBarMovesTheFocus) {
    TListFixture f;
    f.Open();
    f.ui.Click(6, 5);  // the third row
    EXPECT_EQ(f.ui.Attr(5, 5), kListFocused);
    // The click at y = 5 focused item 2, as the list starts at y = 3. The arrow adds one to the
    // bar and the list follows, which gives 3.
    f.ui.Click(22, 7);  // the scroll bar's down arrow
    f.ui.Key(kbEnter);
    EXPECT_EQ(f.rec.Selection, 3);
}

// A focused list without an owner; SelectItem is counted.
class TCountingList : public TListViewer {
public:
    TCountingList(int width, int height, int numCols)
        : TListViewer(TRect(0, 0, width, height), numCols, nullptr, nullptr) {
        SetState(sfFocused, true);
    }
    std::string GetText(int item, int) override { return std::to_string(item); }
    // Only records the item, so a test can tell selecting from merely moving the focus.
    void SelectItem(int item) override { selected.push_back(item); }
    std::vector<int> selected;
};

// Left and Right move by the column height, a page by the items shown: in two columns of four,
// Right goes from 1 to 5 and PgDn from 1 to 9. Targets outside the range are pulled back, so Right
// from 28 ends at 29, not 32. One column pages by its height less one, but by at least one item.
TEST(ListViewer, KeysMoveTheFocusWithinTheRangeAndColumns) {
    struct TCase {
        const char* Name;
        int NumCols;
        int Height;
        int Range;
        int Focused;
        int Top;
        uint16_t Key;
        int Want;       // the focused item after the key
        // Up on item 0 is still taken though the focus stays, while Left and Right in one column
        // are left for others to handle.
        bool Consumed;  // whether the list took the key
    };
    // Two columns of four rows show eight items; one column of four rows pages by three.
    const TCase cases[] = {
        {"Right: the next column", 2, 4, 30, 1, 0, kbRight, 5, true},
        {"Left: the column before", 2, 4, 30, 5, 0, kbLeft, 1, true},
        {"Left in the first column: the first item", 2, 4, 30, 1, 0, kbLeft, 0, true},
        {"Right in the last column: the last item", 2, 4, 30, 28, 24, kbRight, 29, true},
        {"PgDn in columns: a screenful", 2, 4, 30, 1, 0, kbPgDn, 9, true},
        {"PgUp in columns: a screenful", 2, 4, 30, 9, 8, kbPgUp, 1, true},
        {"PgUp near the start", 2, 4, 30, 3, 0, kbPgUp, 0, true},
        {"End in columns: the last item shown", 2, 4, 30, 1, 0, kbEnd, 7, true},
        {"Home: the first item shown", 2, 4, 30, 10, 8, kbHome, 8, true},
        {"End beyond the range", 2, 4, 5, 1, 0, kbEnd, 4, true},
        {"Ctrl+PgDn", 2, 4, 30, 1, 0, kbCtrlPgDn, 29, true},
        {"Ctrl+PgUp", 2, 4, 30, 17, 16, kbCtrlPgUp, 0, true},
        {"Right in one column is not a list key", 1, 4, 30, 5, 5, kbRight, 5, false},
        {"Left in one column is not a list key", 1, 4, 30, 5, 5, kbLeft, 5, false},
        {"PgDn in one column keeps a row", 1, 4, 30, 0, 0, kbPgDn, 3, true},
        {"PgUp in one column keeps a row", 1, 4, 30, 10, 7, kbPgUp, 7, true},
        {"PgDn in a list of one row", 1, 1, 30, 0, 0, kbPgDn, 1, true},
        {"Up at the first item", 1, 4, 30, 0, 0, kbUp, 0, true},
        {"Down at the last item", 1, 4, 30, 29, 26, kbDown, 29, true},
        {"an empty list takes no key", 1, 4, 0, 0, 0, kbDown, 0, false},
        {"a letter is not a list key", 1, 4, 30, 2, 0, 'x', 2, false},
    };
    for (const TCase& c : cases) {
        TCountingList list(20, c.Height, c.NumCols);
        // The range is set first, so that Focused and TopItem are then placed within it.
        list.SetRange(c.Range);
        list.Focused = c.Focused;
        list.TopItem = c.Top;
        TEvent e = TEvent::Key(c.Key);
        list.HandleEvent(e);
        EXPECT_EQ(list.Focused, c.Want) << c.Name;
        EXPECT_EQ(e.What == evNothing, c.Consumed) << c.Name;
        EXPECT_TRUE(list.selected.empty()) << c.Name;
    }
    // Space selects the focused item, in an empty list nothing.
    TCountingList list(20, 4, 1);
    list.SetRange(3);
    list.Focused = 2;
    TEvent space = TEvent::Key(' ');
    list.HandleEvent(space);
    EXPECT_EQ(list.selected, std::vector<int>{2});
    EXPECT_EQ(space.What, evNothing);
    list.SetRange(0);
    // The first Space was cleared to evNothing when handled, so a new event is needed. With no
    // items this one stays evKeyDown, and selected keeps the 2 from before.
    space = TEvent::Key(' ');
    list.HandleEvent(space);
    EXPECT_EQ(list.selected, std::vector<int>{2});
    EXPECT_EQ(space.What, evKeyDown);
}

TEST(StaticText, LayoutWrapsBetweenWordsCentresAndBreaks) {
    struct TCase {
        const char* Name;
        std::string Text;
        int Width;
        std::vector<std::string> Rows;  // each with its indent as spaces
    };
    // \x03 centres its line: "ab" in 6 cells gets (6 - 2) / 2 = 2 spaces. This lasts over wrapped
    // rows, so "drei" in 9 cells gets 2, rounded down from 2.5, and ends at \r, as "cd" shows. The
    // literals are split after \x03 because the next letter would be read as another hex digit.
    const std::vector<TCase> cases = {
        {"wrap at a space", "abc def ghi", 7, {"abc def", "ghi"}},
        {"centred line, then a plain one",
         "\x03"
         "ab\rcd",
         6,
         {"  ab", "cd"}},
        {"centring goes on in wrapped rows",
         "\x03"
         "eins zwei drei",
         9,
         {"eins zwei", "  drei"}},
        {"a word longer than the row is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"line feed after the break is skipped", "a\r\nb", 5, {"a", "b"}},
        {"spaces after a break stay", "a\r  b", 5, {"a", "  b"}},
        {"spaces at a wrap go", "abc    def", 4, {"abc", "def"}},
        {"no more rows than asked", "a\rb\rc\rd", 5, {"a", "b", "c"}},
    };
    for (const TCase& c : cases) {
        std::vector<std::string> rows;
        // The limit of three rows is what drops "d" in the last case. Start and Length refer to
        // the original text, so a row is cut from c.Text and its indent put in front.
        for (const TTextLine& l : LayoutText(c.Text, c.Width, 3))
            rows.push_back(std::string(static_cast<size_t>(l.Indent), ' ') +
                           c.Text.substr(l.Start, l.Length));
        EXPECT_EQ(rows, c.Rows) << c.Name;
    }
}

}  // namespace
