// Rot13 of the selection: letters only, in place, both ways, across the buffer's gap.
#include "mailtools/rot13.h"

#include "tests/editor/editortest.h"

namespace {

TEST(Rot13, TurnsTheSelectedLettersOnly) {
    const struct {
        const char* name;
        const char* before;  // '{' … '}' selected
        const char* after;   // '|' the cursor
    } cases[] = {
        {"words and punctuation", "{Hallo, Welt!}", "Unyyb, Jryg!|"},
        {"the ends of the alphabet", "{Nz}", "Am|"},
        {"umlauts and digits stay", "{Grüße 123}", "Teüßr 123|"},
        {"the character after the selection stays", "a{b}c", "ao|c"},
        {"line breaks stay", "{ab\ncd}\nef", "no\npq|\nef"},
    };
    for (const auto& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        LoadMarked(ed, c.before);
        Rot13Selection(ed);
        EXPECT_EQ(Picture(ed), c.after) << c.name;
        EXPECT_FALSE(ed.HasSelection()) << c.name;
        EXPECT_TRUE(ed.Modified()) << c.name;
        EXPECT_TRUE(Invariants(ed)) << c.name;
        const std::string turned = TextOf(ed);

        // Selected backwards: the same characters, and the cursor stays at the start.
        LoadMarked(ed, c.before, true);
        const uint32_t start = ed.SelStart();
        Rot13Selection(ed);
        EXPECT_EQ(TextOf(ed), turned) << c.name << " (backwards)";
        EXPECT_EQ(ed.CurPtr(), start) << c.name << " (backwards)";
    }
}

TEST(Rot13, TwiceGivesTheTextBackAlsoAcrossTheGap) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, "Zeile eins\r\nZeile zwei\r\nZeile drei");
    // An insertion in the middle leaves the gap there, inside the later selection.
    ed.SetCurPtr(12, 0);
    ASSERT_TRUE(ed.InsertText(std::string_view("Mitte "), false));
    ASSERT_GT(ed.GapLen(), 0u);
    const std::string original = TextOf(ed);
    ed.SetSelect(3, ed.BufLen() - 3, false);
    Rot13Selection(ed);
    EXPECT_EQ(TextOf(ed), "Zeiyr rvaf\r\nZvggr Mrvyr mjrv\r\nMrvyr qrei");
    ed.SetSelect(3, ed.BufLen() - 3, false);
    Rot13Selection(ed);
    EXPECT_EQ(TextOf(ed), original);
    EXPECT_TRUE(Invariants(ed));
}

TEST(Rot13, WithoutASelectionNothingChanges) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    LoadMarked(ed, "ab{}c");
    Rot13Selection(ed);
    EXPECT_EQ(Picture(ed), "ab|c");
    EXPECT_FALSE(ed.Modified());
}

// Rot13 on a text in memory with its gap at every place, a letter of a multi-byte character
// beside it: the same letters turn, in one step to take back.
TEST(Rot13, TurnsATextWithoutAViewWhereverItsGapStands) {
    const struct {
        const char* name;
        const char* before;  // '{' … '}' selected
        const char* after;   // '|' the cursor
    } cases[] = {
        {"letters and punctuation", "x{Hallo, Welt!}y", "xUnyyb, Jryg!|y"},
        {"umlauts between letters", "{Grüße}", "Teüßr|"},
        {"across a line break", "a{b\nc}d", "ao\np|d"},
    };
    for (const auto& c : cases) {
        const std::string text = ParseMarked(c.before).Text;
        for (uint32_t gap = 0; gap <= text.size(); ++gap) {
            TMemoryText t;
            t.LoadMarked(c.before);
            t.MoveGap(gap);
            Rot13Selection(t);
            EXPECT_EQ(t.Picture(), c.after) << c.name << ", gap at " << gap;
            EXPECT_FALSE(t.HasSelection()) << c.name;
            EXPECT_TRUE(t.Modified()) << c.name;
            ASSERT_EQ(t.UndoSteps(), 1u) << c.name;
            t.Undo();
            EXPECT_EQ(t.Text(), text) << c.name;

            // Selected backwards, the cursor stays at the start.
            t.LoadMarked(c.before, true);
            t.MoveGap(gap);
            const uint32_t start = t.SelStart();
            Rot13Selection(t);
            EXPECT_EQ(t.CurPtr(), start) << c.name << " (backwards)";
        }
    }
}

}  // namespace
