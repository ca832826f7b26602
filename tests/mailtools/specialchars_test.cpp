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
        EXPECT_EQ(ed.Modified(), c.found) << c.name;
        EXPECT_FALSE(FindSpecialChars(ed, c.skipQuotes)) << c.name << " (afterwards)";
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
}

// The search looks at the text as stored, in two parts around the cursor: wherever the cursor
// stands, a quoted line with umlauts is left out and an umlaut after it is found.
TEST(SpecialChars, FoundWhereverTheCursorSplitsTheText) {
    const std::string texts[] = {"> Grüße\r\nHallo ä", "> Grüße\r\n>ä x"};
    for (const std::string& text : texts) {
        for (uint32_t at = 0; at <= text.size(); ++at) {
            TGrowingEditor ed(TRect(0, 0, 40, 10));
            Load(ed, text);
            ed.SetCurPtr(at, 0);
            if (text.substr(0, at).ends_with('\r')) continue;
            // Typing goes between characters, never into one.
            if (at < text.size() && (static_cast<uint8_t>(text[at]) & 0xC0) == 0x80) continue;
            ASSERT_TRUE(ed.InsertText("x", false));  // the gap now stands here
            ASSERT_EQ(ed.TextBeforeGap().size(), at + 1);
            const bool umlautOutsideQuotes = text.ends_with("ä");
            EXPECT_EQ(FindSpecialChars(ed, true), umlautOutsideQuotes) << at;
            EXPECT_TRUE(FindSpecialChars(ed, false)) << at;
        }
    }
}

TEST(SpecialChars, NothingToReplaceKeepsCursorAndSelection) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    LoadMarked(ed, "> Gr{üß}e");
    ASSERT_TRUE(ReplaceSpecialChars(ed, true));
    EXPECT_EQ(ed.SelStart(), 4u);
    EXPECT_EQ(ed.SelEnd(), 8u);
    EXPECT_FALSE(ed.Modified());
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
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 6, recorder);
    ASSERT_TRUE(fixed.InsertText("äöü", false));
    EXPECT_TRUE(ReplaceSpecialChars(fixed, false));
    EXPECT_EQ(TextOf(fixed), "aeoeue");
    EXPECT_TRUE(recorder.Codes.empty());
}

}  // namespace
