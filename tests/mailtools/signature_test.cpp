// Signatures in a mail text, and paragraph formatting that leaves them and the header block as
// they stand.
#include "mailtools/signature.h"

#include "tests/editor/editortest.h"

namespace {

TEST(Signature, SeparatorIsDashDashSpaceAloneOrBehindAQuotePrefix) {
    // One space after a '>' counts as part of the quote prefix, a second one does not: "> > -- "
    // is a separator, "> >  -- " is not. Without any '>' the dashes must open the line, and
    // exactly one space must follow them.
    const struct {
        const char* line;
        bool separator;
    } cases[] = {
        {"-- ", true},   {"> -- ", true},     {">-- ", true},  {"> > -- ", true},
        {"--", false},   {"-- x", false},     {"---", false},  {" -- ", false},
        {"--  ", false}, {"> >  -- ", false}, {"> --", false}, {"", false},
    };
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    for (const auto& c : cases) {
        Load(ed, std::string("Text\r\n") + c.line + "\r\nmehr");
        // "Text\r\n" is 6 bytes long, so 6 is the start of the tested line. For the empty line
        // that offset already holds the CR of its line break.
        EXPECT_EQ(IsSignatureSeparator(ed, 6), c.separator) << "«" << c.line << "»";
    }
}

struct TReflowCase {
    const char* name;
    const char* before;  // '{' … '}' selected, '{}' the cursor alone
    const char* after;   // '|' the cursor
};

// Alt+T around header blocks, signatures and quoted signatures: nothing is joined across them.
TEST(Signature, FormattingNeverJoinsOrReflowsASignature) {
    // The text's own signature runs to the end of the text, even past an empty line, so "lose
    // Zeile" and "noch eine" stay apart. A quoted one ends where the quote level drops: after "> >
    // Sig" the lines "> drei" and "> vier" are joined again.
    const TReflowCase cases[] = {
        {"the paragraph ends before the own signature",
         "{Viele Grüße\nAnna\n-- \nAnna Schäfer · Vereinskasse\nStraße des 17. Juni 1\n}",
         "Viele Grüße Anna\n-- \nAnna Schäfer · Vereinskasse\nStraße des 17. Juni 1|\n"},
        {"the cursor's paragraph ends before it", "eins\nzwei{}\n-- \nAnna\nKasse",
         "eins zwei|\n-- \nAnna\nKasse"},
        {"the cursor inside the signature", "Text\n\n-- \nAnna{} Schäfer\nKasse",
         "Text\n\n-- \nAnna| Schäfer\nKasse"},
        {"a selection starting inside it", "eins\nzwei\n-- \nAnna Sch{äfer\nKasse}",
         "eins\nzwei\n-- \nAnna Schäfer\nKasse|"},
        {"text after the own signature stays too", "{eins\n-- \nAnna\n\nlose Zeile\nnoch eine\n}",
         "eins\n-- \nAnna\n\nlose Zeile\nnoch eine|\n"},
        {"a quoted signature lasts as long as its quote level",
         "{> Das ist der Text\n> des Zitats.\n> -- \n> Anna Schäfer\n>\n> Kasse\n"
         "Meine Antwort\nin zwei Zeilen\n}",
         "> Das ist der Text des Zitats.\n> -- \n> Anna Schäfer\n>\n> Kasse\n"
         "Meine Antwort in zwei Zeilen|\n"},
        {"a signature quoted twice", "{> > eins\n> > zwei\n> > -- \n> > Sig\n> drei\n> vier\n}",
         "> > eins zwei\n> > -- \n> > Sig\n> drei vier|\n"},
        {"the cursor in a quoted signature", "> a\n> -- \n> Anna{}\n> Kasse\nb",
         "> a\n> -- \n> Anna|\n> Kasse\nb"},
        {"no separator without its space", "{eins\n--\nzwei\n}", "eins -- zwei|\n"},
        {"a whole mail",
         "{From: Anna <a@b.de>\nSubject: Re: Kasse\n\n> zitierter\n> Text\n> -- \n> Bert\n\n"
         "Antwort\nin Zeilen\n-- \nAnna\n}",
         "From: Anna <a@b.de>\nSubject: Re: Kasse\n\n> zitierter Text\n> -- \n> Bert\n\n"
         "Antwort in Zeilen\n-- \nAnna|\n"},
    };
    for (const TReflowCase& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        LoadMarked(ed, c.before);
        // Kept from the loaded editor because c.before still contains the markers and could not be
        // compared with the result.
        const std::string before = TextOf(ed);
        // Wide enough for the short lines of the cases to be joined: "Anna" and "Kasse" would fit
        // on one line, so a signature wrongly treated as a paragraph shows up in the picture.
        ed.SetRightMargin(40);
        FormatText(ed, SignatureLines(ed));
        EXPECT_EQ(Picture(ed), c.after) << c.name;
        // Where a signature keeps everything as it stands, formatting must not mark the text as
        // modified either; the case with the cursor inside "Anna Schäfer" checks that.
        EXPECT_EQ(ed.Modified(), TextOf(ed) != before) << c.name;
        EXPECT_TRUE(Invariants(ed)) << c.name;
    }
}

}  // namespace
