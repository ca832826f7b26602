// Paragraph formatting: quote prefixes, paragraph ends, collecting and breaking lines, and the
// whole command on a selection.
#include "editor/formattext.h"

#include <cstring>

#include "editor/quotedline.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tests/editor/editortest.h"

namespace {

// Each test gets a fresh editor, but the cases inside a test share it: loading replaces the text,
// while the right margin stays until it is set again.
class FormatTest : public ::testing::Test {
protected:
    TGrowingEditor ed{TRect(0, 0, 40, 10)};
    void Set(std::string_view marked, bool cursorAtStart = false) {
        LoadMarked(ed, marked, cursorAtStart);
    }
};

// The limit counts characters of the line: in "1234567> Text" the sign is the eighth and counts,
// in "12345678> Text" it is the ninth and does not. Letters between signs belong to the prefix, so
// "> a > b" gives "> a >".
TEST_F(FormatTest, QuotePrefixIsTheTextUpToTheLastGreaterSignOfTheFirstEight) {
    const struct {
        const char* line;
        const char* prefix;
    } cases[] = {
        {"> Text", ">"},
        {"> > Text", "> >"},
        {">> Text", ">>"},
        {"XY> Text", "XY>"},
        {"> a > b", "> a >"},
        {"1234567> Text", "1234567>"},
        {"12345678> Text", ""},
        {"Text ohne", ""},
        {">", ">"},
        {"a>", "a>"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // "vorher" and its CR LF take 8 bytes, so the line under test starts at offset 8. The
        // lines around it show that the prefix comes from this line alone.
        Load(ed, std::string("vorher\r\n") + c.line + "\r\nnachher >");
        EXPECT_EQ(QuotePrefix(ed, 8), c.prefix) << c.line;
        // Any position in the line must give the same prefix, up to the one just before its CR:
        // for ">" these are offsets 8 and 9.
        EXPECT_EQ(QuotePrefix(ed, 8 + static_cast<uint32_t>(std::strlen(c.line))), c.prefix)
            << c.line << " (from its end)";
    }
}

// The end lies before the line break of the paragraph's last line: in the first case "eins", CR LF
// and "zwei" make it 10. An empty line ends a paragraph only after its first line, so a start on
// an empty line runs on into the lines below.
TEST_F(FormatTest, ParagraphEndsBeforeAnEmptyLineOrAnotherPrefix) {
    const struct {
        const char* name;
        const char* text;  // '{' marks the paragraph's start, '}' its expected end
    } cases[] = {
        {"before an empty line", "{eins\nzwei}\n\ndrei"},
        {"before another prefix", "{> eins\n> zwei}\n>> drei"},
        {"the last line of the text belongs", "{> eins\n> zwei}"},
        {"an empty last line does not", "{eins\nzwei}\n"},
        {"a last line with another prefix does not", "{eins}\n> zwei"},
        {"a start inside a line", "ei{ns\nzwei}\n\n"},
        {"the first line alone", "{eins}\n\nzwei"},
        {"on an empty last line", "eins\n{}"},
        {"on an empty line, the next lines join it", "{\nzwei\ndrei}\n> vier"},
    };
    for (const auto& c : cases) {
        const TMarked m = ParseMarked(c.text);
        Load(ed, m.Text);
        EXPECT_EQ(FindParagraphEnd(ed, m.SelStart), m.SelEnd) << c.name;
    }
}

// A line break becomes one space and then shrinks with the spaces next to it: "> eins" and ">
// zwei" give " eins zwei ", not two spaces in the middle. The prefix is taken from the whole line
// even when the start lies inside it, so only the rest of it is skipped there.
TEST_F(FormatTest, CollectJoinsLinesWithoutPrefixesTabsAndDoubleSpaces) {
    const struct {
        const char* name;
        const char* text;  // '{' first, '}' after last
        const char* prefix;
        const char* words;
    } cases[] = {
        {"line breaks become spaces", "{eins\nzwei\n}", "", "eins zwei "},
        {"prefixes are left out", "{> eins\n> zwei\n}", ">", " eins zwei "},
        {"tab and lone LF vanish", "{a\tb~c\n}", "", "abc "},
        {"runs of spaces shrink", "{a  b   c}", "", "a b c"},
        {"a start inside the prefix", ">{> x}", ">>", " x"},
        {"a start after the prefix", "> a{b c}", ">", "b c"},
        {"a line of only the prefix", "{> a\n>\n> b\n}", ">", " a b "},
        {"nothing left after the prefix", "{>}", ">", " "},
    };
    for (const auto& c : cases) {
        const TMarked m = ParseMarked(c.text);
        Load(ed, m.Text);
        TParagraph rec;
        TFormatMemory memory{1 << 20};
        // The last position is inclusive, hence SelEnd - 1. Size counts the bytes taken from the
        // text, not those kept: "eins" and "zwei" with their breaks are 12 bytes, the words
        // collected from them 10.
        ASSERT_TRUE(CollectParagraph(ed, rec, m.SelStart, m.SelEnd - 1, memory)) << c.name;
        EXPECT_EQ(rec.Prefix, c.prefix) << c.name;
        EXPECT_EQ(std::string(rec.Words.get(), rec.Count), c.words) << c.name;
        EXPECT_EQ(rec.Size, m.SelEnd - m.SelStart) << c.name;
    }
}

// One run of the command. Both texts write a line break as "\n", though the editor holds CR LF;
// "{}" in before is a bare cursor without a selection.
struct TFormatCase {
    const char* name;
    uint16_t margin;
    const char* before;  // '{' … '}' selected
    const char* after;   // '|' the cursor
};

// Spaces at a break stay at the end of the line. At margin 20 "> Das ist ein " has 14 cells, and
// "zitierter" with 9 more would pass the margin, so it opens the next line. Where the selection
// ends inside a line, the rest moves to a line of its own behind the same prefix.
TEST_F(FormatTest, FormatsTheSelection) {
    // Some breaks come early on purpose. At margin 16 "Viele Wörter, z." would just fit, but "z.
    // B." must stay together, so the line ends before it. At margin 15 three times "Wort " would
    // fill the line, but the next would then start with ">" and read as a quote, so the third word
    // moves down too. Links may pass the margin; other long words are cut, as in "> abcdefgh",
    // which is 2 cells of prefix and 8 of text at margin 10.
    const TFormatCase cases[] = {
        {"quoted text at margin 20", 20,
         "{> Das ist ein zitierter Text, der\n> formatiert werden soll.\n}Rest",
         "> Das ist ein \n> zitierter Text, \n> der formatiert \n> werden soll.|\nRest"},
        {"quote levels are paragraphs of their own", 20,
         "{> eins zwei\n> drei\n> > vier fünf\n> > sechs sieben acht\n>> neun\n}",
         "> eins zwei drei\n> > vier fünf sechs \n> > sieben acht\n>> neun|\n"},
        {"a line of only the prefix separates paragraphs and stays", 70, "{> a\n>\n> b\n}",
         "> a\n>\n> b|\n"},
        {"a quote with separator lines", 70,
         "{> Das ist der erste Absatz\n> mit zwei Zeilen.\n>\n> Der zweite Absatz.\n> \n"
         "> > Zitat im\n> > Zitat\n> >  \n> > Ende.\n}",
         "> Das ist der erste Absatz mit zwei Zeilen.\n>\n> Der zweite Absatz.\n> \n"
         "> > Zitat im Zitat\n> >  \n> > Ende.|\n"},
        {"a mixed two-level quote", 20,
         "{> eins\n> > zwei drei vier fünf\n> > sechs\n> >\n> > sieben\n>\n> acht\n>> neun\n}",
         "> eins\n> > zwei drei vier \n> > fünf sechs\n> >\n> > sieben\n>\n> acht\n>> neun|\n"},
        {"a start inside a line", 70, "Hallo {Welt und\nmehr}", "Hallo \nWelt und mehr|"},
        {"an end inside a line", 70, "{> eins zwei\n> drei} vier", "> eins zwei drei\n>| vier"},
        {"a word longer than the line is cut at full length", 20,
         "{abcdefghijklmnopqrstuvwxyz0123456789\n}", "abcdefghijklmnopqrst\nuvwxyz0123456789|\n"},
        {"a quoted long word is cut with its prefix", 10, "{> abcdefghijkl\n}",
         "> abcdefgh\n> ijkl|\n"},
        {"breaks after punctuation", 20, "{eins,zwei;drei:vier!fünf?sechs.sieben+acht\n}",
         "eins,zwei;drei:vier!\nfünf?sechs.sieben+\nacht|\n"},
        {"never at a hyphen", 20, "{Haus-Tür-Schlüssel-Anhänger\n}",
         "Haus-Tür-Schlüssel-A\nnhänger|\n"},
        {"tab and double spaces", 70, "{a\tb  c\n}", "ab c|\n"},
        {"one character inside a line", 70, "ab{c}de", "ab\nc\n|de"},
        {"a last line with another prefix up to the end", 70, "{> eins\n> zwei\n>> drei}",
         "> eins zwei\n>> drei|"},
        {"empty lines between paragraphs stay", 70, "{eins\nzwei\n\ndrei\n\n\n> vier\n\n> fünf\n}",
         "eins zwei\n\ndrei\n\n\n> vier\n\n> fünf|\n"},
        {"a selection starting on an empty line", 70, "{\neins\nzwei\n}", "\neins zwei|\n"},
        {"only the final line break left makes no line", 20, "{> aaaaaaaaaaaaaaaaa.\n}",
         "> aaaaaaaaaaaaaaaaa.|\n"},
        {"a break character too close to the line start does not count", 8, "{> a bcdefghij\n}",
         "> a bcde\n> fghij|\n"},
        {"the whole text", 12, "{Ein kurzer Satz.}", "Ein kurzer \nSatz.|"},
        {"a link is never broken at its dots", 20, "{Siehe https://example.org/a.b/c,d mehr\n}",
         "Siehe \nhttps://example.org/a.b/c,d \nmehr|\n"},
        {"a link longer than the line stays whole", 12, "{ab www.example.org/pfad cd\n}",
         "ab \nwww.example.org/pfad \ncd|\n"},
        {"an abbreviation of single letters stays on one line", 16, "{Viele Wörter, z. B. Haus\n}",
         "Viele Wörter, \nz. B. Haus|\n"},
        {"no line starts with a greater sign", 15, "{Wort Wort Wort > 500 Euro\n}",
         "Wort Wort \nWort > 500 \nEuro|\n"},
    };
    for (const TFormatCase& c : cases) {
        // Which end of the selection holds the cursor must not matter: text and final cursor are
        // the same for both.
        for (bool cursorAtStart : {false, true}) {
            Set(c.before, cursorAtStart);
            const std::string before = TextOf(ed);
            ed.SetRightMargin(c.margin);
            FormatText(ed);
            EXPECT_EQ(Picture(ed), c.after)
                << c.name << (cursorAtStart ? " (cursor at start)" : "");
            EXPECT_FALSE(ed.HasSelection()) << c.name;
            // Text already in form is left as it was.
            EXPECT_EQ(ed.Modified(), TextOf(ed) != before) << c.name;
            // Formatting replaces text and moves the cursor, so the line counts, the drawing
            // position and the gap are recounted after each run.
            EXPECT_TRUE(Invariants(ed)) << c.name;
        }
    }
}

// The header block (and the marked lines before it) is never reflowed; a selection reaching into
// one of its lines takes that line whole, and the cursor's paragraph is none inside it.
TEST_F(FormatTest, LeavesTheHeaderBlockAsItStands) {
    // The block counts only at the top of the text: after "Hallo" and an empty line, "Subject:
    // eins" is an ordinary line and is joined with the next. A selection ending inside a field
    // line leaves the cursor at that line's end without adding a break, unlike one ending inside a
    // body line. With the bare cursor in the block, text and cursor stay put.
    const TFormatCase cases[] = {
        {"the body below the block", 20,
         "{From: Anna <a@b.de>\nTo: Bert <b@c.de>\nSubject: Re: Kasse\n\n"
         "Das ist ein langer Satz mit vielen Wörtern.\n}",
         "From: Anna <a@b.de>\nTo: Bert <b@c.de>\nSubject: Re: Kasse\n\n"
         "Das ist ein langer \nSatz mit vielen \nWörtern.|\n"},
        {"a start inside a field line", 70, "From: a\nSub{ject: Re: x\n\neins\nzwei\n}",
         "From: a\nSubject: Re: x\n\neins zwei|\n"},
        {"an end inside a field line", 70, "{To: a,\n b\nSubject: x}yz\n\nText",
         "To: a,\n b\nSubject: xyz|\n\nText"},
        {"continuation lines", 10, "{To: Anna Schäfer,\n Bert Maier\nSubject: x\n\ny z\n}",
         "To: Anna Schäfer,\n Bert Maier\nSubject: x\n\ny z|\n"},
        {"marked lines before the text", 70, "{\x01Marke eins\n\x01Marke zwei\neins\nzwei\n}",
         "\x01Marke eins\n\x01Marke zwei\neins zwei|\n"},
        {"field lines inside the body are text", 70, "Hallo\n\n{Subject: eins\nzwei\n}",
         "Hallo\n\nSubject: eins zwei|\n"},
        {"the cursor in the block", 70, "From: a\nSub{}ject: x\n\nText\nmehr",
         "From: a\nSub|ject: x\n\nText\nmehr"},
        {"the cursor below the block", 70, "From: a\nSubject: x\n\nText{}\nmehr",
         "From: a\nSubject: x\n\nText mehr|"},
    };
    for (const TFormatCase& c : cases) {
        Set(c.before);
        const std::string before = TextOf(ed);
        ed.SetRightMargin(c.margin);
        FormatText(ed);
        EXPECT_EQ(Picture(ed), c.after) << c.name;
        // Most of these cases mix untouched and reflowed lines; the flag must follow the text as a
        // whole, so a run that changes nothing leaves it clear.
        EXPECT_EQ(ed.Modified(), TextOf(ed) != before) << c.name;
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
}

// A line of 300 words scrolls the 40-column view far to the right; reflowed, its lines show
// from their first column again.
TEST_F(FormatTest, AReflowedLongLineShowsFromItsFirstColumn) {
    std::string line;
    // 300 words of 5 cells and "Ende" make 1504 columns, far more than the view's 40.
    for (int i = 0; i < 300; ++i) line += "Wort ";
    Load(ed, line + "Ende");
    ed.SetCurPtr(ed.BufLen(), 0);
    ed.TrackCursor(false);
    // A precondition: if the view were not scrolled here, a Delta.X of 0 at the end would prove
    // nothing.
    ASSERT_GT(ed.Delta().X, 1000);
    ed.SetRightMargin(30);
    // There is no selection, so the cursor chooses the paragraph, here the single long line.
    ed.SetCurPtr(0, 0);
    FormatText(ed);
    EXPECT_EQ(ed.Delta().X, 0);
    EXPECT_LT(ed.CurPos().X, 30u);
}

// Runs of lines the caller keeps: they end the paragraph before them and come out unchanged.
TEST_F(FormatTest, KeptLinesEndTheParagraphBeforeThem) {
    // "eins" and "zwei" with their CR LF take 6 bytes each, so the kept lines start at 12; at 8
    // bytes each they end at 28.
    Load(ed, "eins\r\nzwei\r\nfest 1\r\nfest 2\r\ndrei\r\nvier\r\n");
    ed.SetSelect(0, ed.BufLen(), false);
    ed.SetRightMargin(70);
    // The range is given in offsets of the text before formatting, from the first kept byte to the
    // one after the last. Without it all six lines would be one paragraph, as they share the empty
    // prefix.
    FormatText(ed, std::vector<TKeptLines>{{12, 28}});
    EXPECT_EQ(Picture(ed), "eins zwei\nfest 1\nfest 2\ndrei vier|\n");
}

TEST_F(FormatTest, NoLineIsLongerThanTheMargin) {
    std::string text = "{";
    // No line breaks are added here, so these 200 pieces form one line with "> > " repeated inside
    // it. Only the first is the prefix; the other signs are text that has to be wrapped like
    // words.
    for (int i = 0; i < 200; ++i) text += (i % 7 == 0 ? "> > Wort, " : "> > lang ");
    for (int i = 0; i < 30; ++i) text += "\n> > noch eine Zeile mit Text";
    text += "\n}";
    for (uint16_t margin : {20, 33, 70, 200}) {
        Set(text);
        ed.SetRightMargin(margin);
        FormatText(ed);
        const std::string out = TextOf(ed);
        size_t start = 0;
        // The text ends with a line break, so looking at the stretches before each CR LF covers
        // all lines. It is plain ASCII, which lets bytes stand for cells.
        for (size_t end; (end = out.find("\r\n", start)) != std::string::npos; start = end + 2) {
            EXPECT_LE(end - start, margin) << out.substr(start, end - start);
            // The prefix has to be on each new line, including those made out of the one long
            // line.
            EXPECT_EQ(out.compare(start, 4, "> > "), 0) << out.substr(start, end - start);
        }
    }
}

// Line lengths count cells; no line break falls inside a character, also where a word longer
// than the line is cut.
TEST_F(FormatTest, EmojiAndUmlautsStayWholeAndLinesCountCells) {
    // Every fifth piece brings a space to break at; the others run together into words that the
    // small margins must cut.
    std::string words;
    for (int i = 0; i < 30; ++i) words += i % 5 == 4 ? "Grüße " : "👍ä";
    // Each "e" with its combining accent is a literal of its own, because a hex escape takes all
    // hex digits that follow and would swallow the next "e".
    words +=
        "東京東京東京東京東京東京 e\xCC\x81"
        "e\xCC\x81"
        "e\xCC\x81";
    for (uint16_t margin : {1, 2, 3, 7, 10, 33}) {
        Set("{" + words + "}");
        ed.SetRightMargin(margin);
        FormatText(ed);
        const std::string out = TextOf(ed);
        std::string joined;
        size_t start = 0;
        // The last line has no break after it; there end becomes the text's size, and the next
        // start lies beyond it and ends the loop.
        for (size_t end = 0; start <= out.size(); start = end + 2) {
            end = out.find("\r\n", start);
            if (end == std::string::npos) end = out.size();
            const std::string line = out.substr(start, end - start);
            // A line of one wide character is as short as a line can be.
            EXPECT_LE(TextWidth(line), std::max<int>(margin, 2)) << margin << ": " << line;
            EXPECT_EQ(CountChars(line), CountChars(line.c_str())) << line;
            joined += line;
        }
        // Breaks are left out of joined, and spaces are erased on both sides, so the comparison
        // shows that no other character was lost, doubled or moved.
        std::string expected = words;
        std::erase(expected, ' ');
        std::erase(joined, ' ');
        EXPECT_EQ(joined, expected) << "margin " << margin;
        // Every line break lies between two clusters: each line holds whole characters only.
        for (size_t at = 0; (at = out.find("\r\n", at)) != std::string::npos; at += 2) {
            // A byte from 0x80 to 0xBF after a break would mean a cut inside a UTF-8 sequence. The
            // check below finds a cut between a letter and its combining accent, where both halves
            // are still valid UTF-8.
            EXPECT_NE(static_cast<uint8_t>(out[at + 2]) & 0xC0, 0x80) << "margin " << margin;
            EXPECT_NE(out.compare(at + 2, 2, "\xCC\x81"), 0) << "margin " << margin;
        }
    }
}

// A selection starting inside a line splits it there, but a bare cursor takes in its paragraph
// from the first line: with the cursor after "drei" the text from "> eins zwei" on is reflowed.
// The cursor ends behind the last word, before the line break.
TEST_F(FormatTest, WithoutASelectionTheCursorsParagraphIsFormatted) {
    const TFormatCase cases[] = {
        {"in the middle of a quoted paragraph", 70,
         "Vorher\n\n> eins zwei\n> drei{} vier\n> fünf\n>\n> sechs\n",
         "Vorher\n\n> eins zwei drei vier fünf|\n>\n> sechs\n"},
        {"its first line", 70, "{}eins\nzwei\n\ndrei", "eins zwei|\n\ndrei"},
        {"up to the end of the text", 70, "eins\n\nzwei{}\ndrei", "eins\n\nzwei drei|"},
        {"bounded by another prefix", 70, "> a\n>> b{}\n>> c\n> d", "> a\n>> b c|\n> d"},
        {"broken at the margin", 12, "ab{}c def ghi jkl", "abc def ghi \njkl|"},
    };
    for (const TFormatCase& c : cases) {
        Set(c.before);
        ed.SetRightMargin(c.margin);
        FormatText(ed);
        EXPECT_EQ(Picture(ed), c.after) << c.name;
        EXPECT_FALSE(ed.HasSelection()) << c.name;
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
    // On a separator line there is nothing to format.
    for (const char* text : {"eins\n{}\nzwei", "> eins\n>{}\n> zwei", "> eins\n> {} \n> zwei"}) {
        // A line holding nothing but its prefix and blanks separates paragraphs, so a cursor on it
        // has none to format and the text is not even marked as changed.
        Set(text);
        const std::string before = TextOf(ed);
        FormatText(ed);
        EXPECT_EQ(TextOf(ed), before) << text;
        EXPECT_FALSE(ed.Modified()) << text;
    }
}

// The word deleted first gives the undo record something to merge with. The first Undo must take
// back the formatting alone and entirely, the second the deletion; were the two joined, "weg "
// would return too early.
TEST_F(FormatTest, IsOneUndoStepAfterTheChangesBeforeIt) {
    TEditorScreen screen(40, 10, "weg hier\r\n> a\r\n> b\r\n");
    screen.Command(cmDelWord);
    // "hier" and its CR LF take 6 bytes, so the selection starts at the first quoted line.
    screen.editor->SetSelect(6, screen.editor->BufLen(), false);
    screen.editor->SetRightMargin(70);
    FormatText(*screen.editor);
    EXPECT_EQ(TextOf(*screen.editor), "hier\r\n> a b\r\n");
    screen.editor->Undo();
    EXPECT_EQ(TextOf(*screen.editor), "hier\r\n> a\r\n> b\r\n");
    screen.editor->Undo();
    EXPECT_EQ(TextOf(*screen.editor), "weg hier\r\n> a\r\n> b\r\n");
}

// The counters are globals because the functions handed to TFormatMemory are plain ones with no
// state of their own; each run has to reset them.
int reports = 0;
void CountReport() { ++reports; }
int allocations = 0;
// Gives the first two blocks, then none.
void* TwoBlocks(size_t size) { return ++allocations <= 2 ? std::malloc(size) : nullptr; }

// The selection holds three paragraphs, since each line's prefix differs from that of its
// neighbour. Running short at a later one must not leave the earlier ones changed.
TEST_F(FormatTest, ShortMemoryLeavesTheTextAsItWas) {
    const char* text = "{> eins\n>> zwei\n> drei\n}Rest";
    const std::string original = ParseMarked(text).Text;
    // The first three cases raise the amount of free memory, so that each fails at a later stage.
    // The last has plenty but gets a null pointer at the third request, when earlier blocks are
    // already held.
    struct {
        const char* name;
        TFormatMemory memory;
    } cases[] = {
        {"too little free for the first store", {4, std::malloc, CountReport}},
        {"too little free for the later stores", {12, std::malloc, CountReport}},
        {"too little free for the new text", {27, std::malloc, CountReport}},
        {"a store that cannot be had", {1 << 20, TwoBlocks, CountReport}},
    };
    for (auto& c : cases) {
        reports = allocations = 0;
        Set(text);
        ed.SetRightMargin(70);
        FormatText(ed, c.memory);
        EXPECT_EQ(TextOf(ed), original) << c.name;
        // Exactly one report per run, however many paragraphs were still to come.
        EXPECT_EQ(reports, 1) << c.name;
        EXPECT_FALSE(ed.Modified()) << c.name;
    }
    // Enough of everything.
    reports = 0;
    Set(text);
    ed.SetRightMargin(70);
    // The same text with ample memory succeeds without a report, which shows that the limits above
    // caused the failures.
    FormatText(ed, {1 << 20, std::malloc, CountReport});
    EXPECT_EQ(Picture(ed), "> eins\n>> zwei\n> drei|\nRest");
    EXPECT_EQ(reports, 0);
}

TEST_F(FormatTest, NoRoomForTheNewTextReportsAndKeepsTheText) {
    // Declared before the editor, so it is destroyed after it.
    TDialogRecorder recorder;
    // The plain base class is used here with a block of 16 bytes, not the growing editor of the
    // other tests.
    TTextEditor fixed(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 16, recorder);
    // 13 characters and CR LF are 15 bytes, which just fit. Formatted, there are three lines of 6
    // characters plus CR LF, 24 bytes in all.
    ASSERT_TRUE(fixed.InsertText(std::string_view("> a b c d e f\r\n"), false));
    fixed.SetSelect(0, fixed.BufLen(), false);
    fixed.SetRightMargin(6);  // "> a b \r\n> c d \r\n> e f " needs more than 16
    FormatText(fixed);
    // The old text must still be whole, so the lack of room may not show up halfway through
    // replacing it.
    EXPECT_EQ(TextOf(fixed), "> a b c d e f\r\n");
    EXPECT_EQ(recorder.Codes, (std::vector<int>{edOutOfMemory}));
    EXPECT_TRUE(Invariants(fixed));
}

}  // namespace
