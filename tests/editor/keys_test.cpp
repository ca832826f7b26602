// Keys and commands of an editor inside a program on the memory screen.
#include "editor/keytables.h"
#include "tests/editor/editortest.h"
#include "tv/driver/keydecoder.h"

namespace {

// A control code is the letter's code less 0x40, so 'K' (0x4B) gives 0x0B. The high byte, where a
// scan code would be, stays 0.
constexpr uint16_t kCtrlK = 0x0B, kCtrlQ = 0x11, kCtrlU = 0x15, kCtrlW = 0x17, kCtrlY = 0x19,
                   kCtrlZ = 0x1A;

// A key word holds the scan code in its high byte and the character in its low byte. ScanKeyTable
// gives the command, 0 if nothing matches, or kbPrefixTable with the number of the table for the
// next key.
TEST(KeyTables, PairsWithoutScanCodeMatchAnyScanCode) {
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], kbBack), cmBackSpace);
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], 0x0008), cmBackSpace) << "Ctrl+H";
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], kbEnter), cmNewLine);
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], kbCtrlPgDn), cmTextEnd);
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], 0x1100), 0) << "an exact pair needs its scan code";
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[0], kCtrlQ), kbPrefixTable | 1);
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[1], 'C'), cmTextEnd);
    EXPECT_EQ(ScanKeyTable(EditorKeyTables[2], 'Y'), cmCut);
}

// "Das ist ein langer " takes 19 columns, so "Satz" would cross column 20. The whole word moves
// down, including the letter already typed.
TEST(EditorKeys, TypingWrapsTheWordAtTheMargin) {
    TEditorScreen s;
    s.editor->SetRightMargin(20);
    s.Type("Das ist ein langer Satz mit Worten");
    EXPECT_TRUE(s.Shows({
        "Das ist ein langer ",
        "Satz mit Worten",
    }));
    EXPECT_TRUE(Invariants(*s.editor));
}

// In the first case "Ein " and 26 letters fill the 30 columns, and the word is broken there
// although a space stands before it. In the second there is no space to break at. In the third the
// space typed at the margin turns into the line break, so "ghi" starts at column 0.
TEST(EditorKeys, WrapBreaksAtTheCursorWhenTheWordCannotMove) {
    struct {
        const char* name;
        uint16_t margin;
        const char* typed;
        std::vector<std::string> rows;
    } cases[] = {
        {"a word of 25 characters",
         30,
         "Ein abcdefghijklmnopqrstuvwxyz0123",
         {"Ein abcdefghijklmnopqrstuvwxyz", "0123"}},
        {"a word filling the line", 10, "abcdefghijklmno", {"abcdefghij", "klmno"}},
        {"a space at the margin only breaks", 7, "abc def ghi", {"abc def", "ghi"}},
    };
    for (const auto& c : cases) {
        TEditorScreen s(40, 10);
        s.editor->SetRightMargin(c.margin);
        s.Type(c.typed);
        EXPECT_TRUE(s.Shows(c.rows)) << c.name;
    }
}

// The new line takes over the four spaces of "    abc", which puts the cursor at column 4. A line
// that starts with tabs has no leading spaces, so its successor starts at column 0.
TEST(EditorKeys, EnterIndentsWithTheLeadingSpacesOnly) {
    TEditorScreen s(32, 10, "    abc\r\n\t\txyz");
    s.editor->SetAutoIndent(true);
    s.Key(kbEnd);
    s.Key(kbEnter);
    EXPECT_EQ(s.editor->CurPos(), (TTextPoint{4, 1}));
    s.Type("d");
    s.Key(kbDown);
    s.Key(kbEnd);
    s.Key(kbEnter);
    s.Type("e");
    EXPECT_TRUE(s.Shows({"    abc", "    d", "\t\txyz", "e"})) << "tabs are not copied";
    s.editor->SetAutoIndent(false);
    s.Key(kbEnter);
    EXPECT_EQ(s.editor->CurPos(), (TTextPoint{0, 4}));
}

// Tab fills with spaces up to the next multiple of the tab size: column 3 with size 8 gets five.
// At column 32 with margin 40 nothing is inserted. Size 0 has no stops and must not lead to a
// division.
TEST(EditorKeys, TabInsertsSpacesUpToTheNextStop) {
    struct {
        const char* name;
        uint16_t tabSize, margin;
        std::string text;
        std::string after;
    } cases[] = {
        {"column 3 to 8", 8, 40, "abc", "abc     "},
        {"from a stop to the next", 4, 40, "abcd", "abcd    "},
        {"nothing within a tab of the margin", 8, 40, std::string(32, 'x'), std::string(32, 'x')},
        {"a tab wider than the margin still stops at the tab", 8, 4, "ab", "ab      "},
        {"tab width 0 inserts nothing", 0, 40, "ab", "ab"},
    };
    for (const auto& c : cases) {
        TEditorScreen s(50, 8, c.text);
        s.editor->SetTabSize(c.tabSize);
        s.editor->SetRightMargin(c.margin);
        s.Key(kbEnd);
        s.Key(kbTab);
        EXPECT_EQ(TextOf(*s.editor), c.after) << c.name;
    }
}

// Ctrl+Y removes the whole line with its break, even with the cursor inside it. After the undo the
// cursor stands at 12, as "eins" and "zwei" take six characters each with their breaks. With
// nothing left to undo, the command is switched off.
TEST(EditorKeys, CtrlYThenCtrlURestoresTheLine) {
    TEditorScreen s(32, 10, "eins\r\nzwei\r\ndrei");
    s.Key(kbDown);
    s.Key(kbRight);
    s.Keys({kCtrlY});
    EXPECT_EQ(TextOf(*s.editor), "eins\r\ndrei");
    EXPECT_TRUE(s.Enabled(cmUndo));
    s.Keys({kCtrlU});
    EXPECT_EQ(TextOf(*s.editor), "eins\r\nzwei\r\ndrei");
    EXPECT_EQ(s.editor->CurPtr(), 12u) << "behind the restored line";
    EXPECT_FALSE(s.Enabled(cmUndo));
    s.Keys({kCtrlU});
    EXPECT_EQ(TextOf(*s.editor), "eins\r\nzwei\r\ndrei") << "a second undo does nothing";
    EXPECT_TRUE(Invariants(*s.editor));
}

// Each case deletes "zwei", presses one more key and then undoes twice. Backspace and 'x' are
// changes of their own, so they use up the first undo; a cursor move is not recorded, so there the
// first undo already restores the line and the second finds nothing.
TEST(EditorKeys, EachUndoKeyTakesBackTheChangesInTurnAndCtrlWRedoes) {
    struct {
        const char* name;
        uint16_t between;
        uint16_t undoKey;
        // The text after the first undo; after the second it is the starting text in each case.
        std::string afterOne;
    } cases[] = {
        {"a cursor move changes nothing", kbRight, kCtrlU, "eins\r\nzwei\r\ndrei"},
        {"Backspace goes first", kbBack, kCtrlZ, "eins\r\ndrei"},
        {"typing goes first", 'x', kbAltBack, "eins\r\ndrei"},
    };
    for (const auto& c : cases) {
        TEditorScreen s(32, 10, "eins\r\nzwei\r\ndrei");
        s.Key(kbDown);
        s.Keys({kCtrlY});
        s.Key(c.between);
        // Takes the cursor back to the start of "drei".
        if (c.between == kbRight) s.Key(kbLeft);
        s.Keys({c.undoKey});
        EXPECT_EQ(TextOf(*s.editor), c.afterOne) << c.name;
        s.Keys({c.undoKey});
        EXPECT_EQ(TextOf(*s.editor), "eins\r\nzwei\r\ndrei") << c.name;
        // One redo repeats the oldest change, the deletion of the line, whatever key came after
        // it.
        s.Keys({kCtrlW});
        EXPECT_EQ(TextOf(*s.editor), "eins\r\ndrei") << c.name;
        EXPECT_TRUE(Invariants(*s.editor));
    }
}

TEST(EditorKeys, UndoOfAHugeDeletionRestoresAllOfIt) {
    std::string text;
    for (int i = 0; i < 7000; ++i) text += "abcdefgh\r\n";
    TEditorScreen s(32, 10, text);
    s.editor->SetSelect(0, 70000, false);
    s.Key(kbCtrlDel);
    EXPECT_EQ(s.editor->BufLen(), 0u);
    s.Keys({kCtrlU});
    EXPECT_EQ(TextOf(*s.editor), text);
    EXPECT_EQ(s.editor->CurPos().Y, 7000u);
    EXPECT_TRUE(Invariants(*s.editor));
}

TEST(EditorKeys, CopyTwiceThenPasteInsertsTheSecondCopy) {
    TEditorScreen s(32, 10, "erste zweite\r\n");
    for (int i = 0; i < 5; ++i) s.Key(kbRight, kbShift);
    s.Key(kbCtrlIns);
    // Without Shift the arrow drops the selection and steps over the space, so the next six
    // characters are "zweite". The second copy replaces the first in the clipboard.
    s.Key(kbRight);
    for (int i = 0; i < 6; ++i) s.Key(kbRight, kbShift);
    s.Key(kbCtrlIns);
    EXPECT_EQ(TextOf(*s.clipboard), "zweite");
    s.Key(kbCtrlPgDn);
    s.Key(kbShiftIns);
    EXPECT_EQ(TextOf(*s.editor), "erste zweite\r\nzweite");
    EXPECT_EQ(s.editor->CurPtr(), s.editor->BufLen());
    EXPECT_FALSE(s.clipboard->Modified());
    // Home goes to the start of the pasted line, so the cut takes "zwe" and overwrites the
    // clipboard once more.
    s.Key(kbHome);
    for (int i = 0; i < 3; ++i) s.Key(kbRight, kbShift);
    s.Key(kbShiftDel);
    EXPECT_EQ(TextOf(*s.editor), "erste zweite\r\nite");
    EXPECT_EQ(TextOf(*s.clipboard), "zwe");
}

// Shift extends the selection key by key, while Ctrl+K B starts one that plain cursor keys then
// extend.
TEST(EditorKeys, ShiftAndCtrlKBExtendTheSelection) {
    TEditorScreen s(32, 10, "abcdef\r\nghij");
    s.Key(kbRight);
    s.Key(kbRight, kbShift);
    s.Key(kbRight, kbShift);
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(1u, 3u));
    // The low byte is the digit '6', the high byte the scan code of the right arrow. With Shift
    // held the scan code decides, so no digit reaches the text.
    s.Key(0x4D36, kbShift);  // keypad 6 with NumLock on
    EXPECT_EQ(s.editor->SelEnd(), 4u) << "Shift with a keypad key moves instead of typing";
    EXPECT_EQ(TextOf(*s.editor), "abcdef\r\nghij");
    s.Key(kbLeft);
    EXPECT_FALSE(s.editor->HasSelection());
    s.Keys({kCtrlK, 'b'});
    // The selection starts at 3. One line down at the same column is 11, since "abcdef" and its
    // break take 8 characters.
    s.Key(kbDown);
    EXPECT_EQ(std::pair(s.editor->SelStart(), s.editor->SelEnd()), std::pair(3u, 11u));
    s.Keys({kCtrlK, 'h'});
    EXPECT_FALSE(s.editor->HasSelection());
    // Ctrl+K H must also end the extending, or this arrow would select again.
    s.Key(kbRight);
    EXPECT_FALSE(s.editor->HasSelection());
}

TEST(EditorKeys, DeletingKeysWithASelection) {
    TEditorScreen s(32, 10, "Hallo Welt");
    s.Key(kbEnd);
    for (int i = 0; i < 4; ++i) s.Key(kbLeft, kbShift);
    // The selection is "Welt" and the cursor stands before it at 6, so Backspace takes the space
    // on its left and only drops the selection. Ctrl+Del, further down, removes the selected text
    // itself.
    s.Key(kbBack);
    EXPECT_EQ(TextOf(*s.editor), "HalloWelt") << "Backspace takes one character";
    EXPECT_FALSE(s.editor->HasSelection());
    for (int i = 0; i < 4; ++i) s.Key(kbRight, kbShift);
    s.Key(kbCtrlDel);
    EXPECT_EQ(TextOf(*s.editor), "Hallo");
}

// The letter after the prefix counts in either case and also with Ctrl held. A letter its table
// does not know is typed as usual, so 'x' lands in the text.
TEST(EditorKeys, PrefixKeysTakeTheNextKeyFromTheirTable) {
    struct {
        const char* name;
        std::vector<std::pair<uint16_t, uint16_t>> keys;
        uint32_t cursor;
        std::string text;
    } cases[] = {
        {"Ctrl+Q C", {{kCtrlQ, kbCtrlShift}, {'c', 0}}, 10, "eins\r\nzwei"},
        {"Ctrl+Q Ctrl+C", {{kCtrlQ, kbCtrlShift}, {0x03, kbCtrlShift}}, 10, "eins\r\nzwei"},
        {"Ctrl+Q D", {{kCtrlQ, kbCtrlShift}, {'D', 0}}, 4, "eins\r\nzwei"},
        {"Ctrl+Q x types x", {{kCtrlQ, kbCtrlShift}, {'x', 0}}, 1, "xeins\r\nzwei"},
        {"Ctrl+Q Y deletes to the line end", {{kCtrlQ, kbCtrlShift}, {'y', 0}}, 0, "\r\nzwei"},
    };
    for (const auto& c : cases) {
        TEditorScreen s(32, 10, "eins\r\nzwei");
        for (auto [key, shift] : c.keys) s.Key(key, shift);
        EXPECT_EQ(s.editor->CurPtr(), c.cursor) << c.name;
        EXPECT_EQ(TextOf(*s.editor), c.text) << c.name;
        // The prefix applies to one key only; a state left over would misread the next one.
        EXPECT_EQ(s.editor->KeyState(), 0) << c.name;
    }
}

TEST(EditorKeys, CharactersWithControlCodesAreTypedNotObeyed) {
    TEditorScreen s(32, 10, "ab");
    s.Key(kbEnd);
    // The low byte is the code of Ctrl+U, which is an undo key without this mark. The scan code
    // kbGlyphScan says that the character itself is meant.
    s.Key(static_cast<uint16_t>(kbGlyphScan << 8 | 0x15));  // §
    s.Key(static_cast<uint16_t>(kbGlyphScan << 8 | 0x01));  // ☺
    s.Key(0x7F);
    s.Type(Cp437("äß"));
    EXPECT_EQ(TextOf(*s.editor), "ab\x15\x01äß");
    EXPECT_TRUE(s.Shows({"ab§☺äß"}));
}

// Three of the five digits replace "abc", and the other two are inserted before the break. The
// second Ins switches back, so "6" is inserted.
TEST(EditorKeys, OverwriteReplacesWithinTheLineAndShowsABlockCursor) {
    TEditorScreen s(32, 10, "abc\r\nxyz");
    s.Key(kbIns);
    EXPECT_TRUE(s.editor->Overwrite());
    EXPECT_TRUE(s.editor->GetState(sfCursorIns));
    s.Type("12345");
    EXPECT_EQ(TextOf(*s.editor), "12345\r\nxyz") << "the line break is not overwritten";
    s.Key(kbIns);
    EXPECT_FALSE(s.editor->GetState(sfCursorIns));
    s.Type("6");
    EXPECT_EQ(TextOf(*s.editor), "123456\r\nxyz");
}

TEST(EditorKeys, CursorKeysMoveByCharactersWordsLinesAndPages) {
    std::string text;
    for (int i = 1; i <= 20; ++i) text += "Zeile " + std::to_string(i) + "\r\n";
    TEditorScreen s(32, 10, text);
    struct {
        uint16_t key;
        TTextPoint pos;
    } steps[] = {
        // Digits are no word characters, so a word step goes from "Zeile" to "Zeile".
        {kbCtrlRight, {0, 1}}, {kbRight, {1, 1}},    {kbCtrlLeft, {0, 1}}, {kbCtrlLeft, {0, 0}},
        {kbEnd, {7, 0}},       {kbRight, {0, 1}},    {kbLeft, {7, 0}},     {kbPgDn, {7, 5}},
        {kbPgDn, {7, 10}},     {kbPgUp, {7, 5}},     {kbHome, {0, 5}},     {kbCtrlPgDn, {0, 20}},
        {kbUp, {0, 19}},       {kbCtrlPgUp, {0, 0}}, {kbCtrlEnd, {0, 20}}, {kbCtrlHome, {0, 0}},
    };
    int n = 0;
    for (const auto& step : steps) {
        s.Key(step.key);
        EXPECT_EQ(s.editor->CurPos(), step.pos) << "step " << n++;
    }
}

// Cut, Copy and Clear need a selection, Paste a filled clipboard and Undo a recorded change. They
// also need the editor to be active.
TEST(EditorKeys, CommandStatesFollowSelectionClipboardUndoAndActivation) {
    TEditorScreen s(32, 10, "eins zwei");
    EXPECT_TRUE(s.Enabled(cmFind));
    EXPECT_TRUE(s.Enabled(cmSearchAgain));
    EXPECT_FALSE(s.Enabled(cmCut));
    EXPECT_FALSE(s.Enabled(cmPaste));
    EXPECT_FALSE(s.Enabled(cmUndo));
    s.Key(kbRight, kbShift);
    EXPECT_TRUE(s.Enabled(cmCut));
    EXPECT_TRUE(s.Enabled(cmCopy));
    EXPECT_TRUE(s.Enabled(cmClear));
    s.Key(kbCtrlIns);
    EXPECT_TRUE(s.Enabled(cmPaste));
    s.Keys({0x14});  // Ctrl+T
    EXPECT_TRUE(s.Enabled(cmUndo));

    auto other = std::make_unique<TWindow>(TRect(2, 2, 20, 6), "Andere", 2);
    // The unique_ptr gives the window away here, so the test goes on with the pointer that Insert
    // returns.
    TWindow* w = static_cast<TWindow*>(s.app->DeskTop->Insert(std::move(other)));
    w->Select();
    EXPECT_FALSE(s.editor->GetState(sfActive));
    EXPECT_FALSE(s.Enabled(cmFind));
    EXPECT_FALSE(s.Enabled(cmUndo));
    EXPECT_FALSE(s.hBar->GetState(sfVisible)) << "bars and indicator go with activity";
    s.window->Select();
    EXPECT_TRUE(s.Enabled(cmFind));
    // The undo record outlives the time in the background; only the command was switched off.
    EXPECT_TRUE(s.Enabled(cmUndo));
    EXPECT_TRUE(s.vBar->GetState(sfVisible));
}

}  // namespace

namespace {

// Backspace, Del and the arrows take a whole character (grapheme cluster): a multi-byte
// character, a letter with a combining mark, a wide character, an escaped byte.
TEST(EditorKeys, BackspaceDelAndArrowsTakeWholeCharacters) {
    struct TChar {
        std::string bytes;
        // Screen columns, which follow neither from the number of bytes nor of code points: the
        // last entry has eight bytes but takes one key press and two columns.
        int cells;
    };
    const std::vector<TChar> chars = {{"„", 1},
                                      {"“", 1},
                                      {"€", 1},
                                      {"Ł", 1},
                                      {"👍", 2},
                                      {"e\xCC\x81", 1},
                                      {"東", 2},
                                      {"京", 2},
                                      {"\xED\xB3\xBF", 1},
                                      {"x", 1},
                                      {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 2}};
    std::string text;
    for (const TChar& c : chars) text += c.bytes;
    TEditorScreen s(40, 10, text);
    // CurPtr counts bytes and CurPos().X counts cells, so the two sums run apart: "€" adds three
    // bytes and one column.
    uint32_t at = 0;
    int32_t column = 0;
    for (const TChar& c : chars) {
        s.Key(kbRight);
        at += static_cast<uint32_t>(c.bytes.size());
        column += c.cells;
        EXPECT_EQ(s.editor->CurPtr(), at) << c.bytes;
        EXPECT_EQ(s.editor->CurPos().X, column) << c.bytes;
    }
    // Left must stop at the same places as Right, which brings the cursor back to 0, where the Del
    // loop needs it.
    for (size_t i = chars.size(); i-- > 0;) {
        s.Key(kbLeft);
        at -= static_cast<uint32_t>(chars[i].bytes.size());
        EXPECT_EQ(s.editor->CurPtr(), at) << chars[i].bytes;
    }
    // Del from the start, then Backspace from the end, one character at a time.
    std::string rest = text;
    for (const TChar& c : chars) {
        s.Key(kbDel);
        rest.erase(0, c.bytes.size());
        EXPECT_EQ(TextOf(*s.editor), rest) << c.bytes;
    }
    // The first editor is empty by now, so Backspace gets a fresh one with the full text.
    TEditorScreen t(40, 10, text);
    t.Key(kbEnd);
    rest = text;
    for (size_t i = chars.size(); i-- > 0;) {
        t.Key(kbBack);
        rest.erase(rest.size() - chars[i].bytes.size());
        EXPECT_EQ(TextOf(*t.editor), rest) << chars[i].bytes;
    }
    // The column under a wide character's second cell is before it.
    TEditorScreen u(40, 10, "a東b\r\n12345");
    // Two steps right on the second line lead to column 2. Above it, the wide character covers
    // columns 1 and 2, so the cursor goes to its start, byte 1, and never into the middle of its
    // three bytes.
    u.Keys({kbDown, kbRight, kbRight, kbUp});
    EXPECT_EQ(u.editor->CurPtr(), 1u);
}

}  // namespace
