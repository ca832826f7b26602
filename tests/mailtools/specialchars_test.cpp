// Finding and replacing ä ö ü Ä Ö Ü ß, with and without the lines holding '>'.
#include "mailtools/specialchars.h"

#include "sys/cp437.h"
#include "tests/editor/editortest.h"

namespace {

TEST(SpecialChars, TheSevenCharactersAndNoOthers) {
    std::string replaced;
    for (int c = 0; c < 256; ++c) {
        const std::string_view r = SpecialCharReplacement(static_cast<uint8_t>(c));
        EXPECT_EQ(IsSpecialChar(static_cast<uint8_t>(c)), !r.empty());
        if (!r.empty())
            replaced +=
                Cp437ToUtf8(std::string(1, static_cast<char>(c))) + "=" + std::string(r) + " ";
    }
    EXPECT_EQ(replaced, "ü=ue ä=ae Ä=Ae ö=oe Ö=Oe Ü=Ue ß=ss ");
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

// The search looks at the text as stored, in two parts around the cursor: wherever the cursor
// stands, a quoted line with umlauts is left out and an umlaut after it is found.
TEST(SpecialChars, FoundWhereverTheCursorSplitsTheText) {
    const std::string texts[] = {
        "> Gr\x81\xE1"
        "e\r\nHallo \x84",
        "> Gr\x81\xE1"
        "e\r\n>\x84 x"};
    for (const std::string& text : texts) {
        for (uint32_t at = 0; at <= text.size(); ++at) {
            TGrowingEditor ed(TRect(0, 0, 40, 10));
            Load(ed, text);
            ed.SetCurPtr(at, 0);
            if (text.substr(0, at).ends_with('\r')) continue;
            ASSERT_TRUE(ed.InsertText("x", false));  // the gap now stands here
            ASSERT_EQ(ed.TextBeforeGap().size(), at + 1);
            const bool umlautOutsideQuotes = text.ends_with("\x84");
            EXPECT_EQ(FindSpecialChars(ed, true), umlautOutsideQuotes) << at;
            EXPECT_TRUE(FindSpecialChars(ed, false)) << at;
        }
    }
}

TEST(SpecialChars, NothingToReplaceKeepsCursorAndSelection) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    LoadMarked(ed, "> Gr{üß}e");
    ASSERT_TRUE(ReplaceSpecialChars(ed, true));
    EXPECT_EQ(ed.SelStart, 4u);
    EXPECT_EQ(ed.SelEnd, 6u);
    EXPECT_FALSE(ed.Modified);
}

TEST(SpecialChars, UndoPutsTheCharactersBack) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, Cp437("Schöne Grüße\r\n> aus Köln\r\nÄrger"));
    const std::string original = TextOf(ed);
    ASSERT_TRUE(ReplaceSpecialChars(ed, true));
    EXPECT_EQ(TextOf(ed), Cp437("Schoene Gruesse\r\n> aus Köln\r\nAerger"));
    ed.Undo();
    EXPECT_EQ(TextOf(ed), original);
    EXPECT_TRUE(Invariants(ed));
}

TEST(SpecialChars, NoRoomLeavesTheTextAsItWas) {
    TDialogRecorder recorder;
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 4, &recorder);
    const std::string text = Cp437("äöü");
    ASSERT_TRUE(fixed.InsertText(text, false));
    EXPECT_FALSE(ReplaceSpecialChars(fixed, false));
    EXPECT_EQ(TextOf(fixed), text);
    EXPECT_EQ(recorder.Codes, (std::vector<int>{edOutOfMemory}));
}

}  // namespace
