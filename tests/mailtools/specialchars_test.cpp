// Finding and replacing ä ö ü Ä Ö Ü ß, with and without the lines holding '>'.
#include "mailtools/specialchars.h"

#include "sys/cp437.h"
#include "tests/editor/editortest.h"

namespace {

TEST(SpecialChars, TheSevenCharactersAndNoOthers) {
    std::string replaced;
    for (char32_t c = 0; c < 0x800; ++c) {
        const std::string_view r = SpecialCharReplacement(c);
        EXPECT_EQ(IsSpecialChar(c), !r.empty());
        if (!r.empty()) {
            AppendUtf8(replaced, c);
            replaced += "=" + std::string(r) + " ";
        }
    }
    EXPECT_EQ(replaced, "Ä=Ae Ö=Oe Ü=Ue ß=ss ä=ae ö=oe ü=ue ");
}

TEST(SpecialChars, FindAndReplace) {
    const struct {
        const char* name;
        const char* before;  // '|' is not used here: the cursor starts at the text's start
        bool skipQuotes;
        bool found;
        const char* after;  // '|' the cursor
    } cases[] = {
        {"a word", "Grüße", false, true, "Gruess|e"},
        {"accented letters and others stay", "Café € Łódź ä", false, true, "Café € Łódź ae|"},
        {"capitals become a capital and a small letter", "ÄÖÜ", false, true, "AeOeUe|"},
        {"quoted lines are left out", "> Grüße\na -> ä\nGrüße\n", true, true,
         "> Grüße\na -> ä\nGruess|e\n"},
        {"and replaced without the option", "> Grüße\na -> ä\nGrüße\n", false, true,
         "> Gruesse\na -> ae\nGruess|e\n"},
        {"only quoted lines hold any", "> Grüße\n>ä", true, false, "|> Grüße\n>ä"},
        {"a line of one character is no quote", "ä\n>\nö", true, true, "ae\n>\noe|"},
        {"the last line without a line end", "abc\nxyz ß", false, true, "abc\nxyz ss|"},
        {"an empty text", "", false, false, "|"},
        {"none at all", "Hallo\n\nWelt\n", true, false, "|Hallo\n\nWelt\n"},
        {"a lone LF is part of its line", "> a~ä\nü", true, true, "> a\nä\nue|"},
    };
    for (const auto& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        Load(ed, ParseMarked(c.before).Text);
        EXPECT_EQ(FindSpecialChars(ed, c.skipQuotes), c.found) << c.name;
        ASSERT_TRUE(ReplaceSpecialChars(ed, c.skipQuotes)) << c.name;
        EXPECT_EQ(Picture(ed), c.after) << c.name;
        EXPECT_EQ(ed.Modified, c.found) << c.name;
        EXPECT_FALSE(FindSpecialChars(ed, c.skipQuotes)) << c.name << " (afterwards)";
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
}

TEST(SpecialChars, NothingToReplaceKeepsCursorAndSelection) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    LoadMarked(ed, "> Gr{üß}e");
    ASSERT_TRUE(ReplaceSpecialChars(ed, true));
    EXPECT_EQ(ed.SelStart, 4u);
    EXPECT_EQ(ed.SelEnd, 8u);
    EXPECT_FALSE(ed.Modified);
}

TEST(SpecialChars, UndoPutsTheCharactersBack) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, "Schöne Grüße\r\n> aus Köln\r\nÄrger");
    const std::string original = TextOf(ed);
    ASSERT_TRUE(ReplaceSpecialChars(ed, true));
    EXPECT_EQ(TextOf(ed), "Schoene Gruesse\r\n> aus Köln\r\nAerger");
    ed.Undo();
    EXPECT_EQ(TextOf(ed), original);
    EXPECT_TRUE(Invariants(ed));
}

// Each of the seven takes two bytes, as its two letters do: a full block takes the replacement.
TEST(SpecialChars, ReplacingNeedsNoMoreRoom) {
    TDialogRecorder recorder;
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 6, &recorder);
    ASSERT_TRUE(fixed.InsertText("äöü", false));
    EXPECT_TRUE(ReplaceSpecialChars(fixed, false));
    EXPECT_EQ(TextOf(fixed), "aeoeue");
    EXPECT_TRUE(recorder.Codes.empty());
}

}  // namespace
