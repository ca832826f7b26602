// The sender taken from a message's "From:" line, and the "To: " line put at its top.
#include "mailtools/fromline.h"

#include "mailtools/toline.h"
#include "tests/editor/editortest.h"

namespace {

// Line is what stands behind "From:", which is why most cases start with a space.
struct TSenderCase {
    const char* Line;
    const char* Name;
    const char* Address;
};

TEST(FromLine, SplitsNameAndAddress) {
    // Both notations are covered: the address first with the name in parentheses, and the name
    // first with the address in angle brackets. A bare text without an address gives two empty
    // fields rather than a name alone. An opening bracket that is never closed takes the rest of
    // the line as the address.
    const TSenderCase cases[] = {
        {" host!jodoe (Jo Doe)", "Jo Doe", "host!jodoe"},
        {" Jo Doe <host!jodoe>", "Jo Doe", "host!jodoe"},
        {" jo@example.org", "", "jo@example.org"},
        {"   jo@example.org  ", "", "jo@example.org"},
        {" Jo Doe", "", ""},
        {"", "", ""},
        {" a@b.de ( Jo )", "Jo", "a@b.de"},
        // The angle brackets hold the address; a comment names only a mailbox without a name.
        {" Jo <a@b.de> (Kommentar)", "Jo", "a@b.de"},
        {" <a@b.de> (Jo Doe)", "Jo Doe", "a@b.de"},
        {" Jo <a@b.de", "Jo", "a@b.de"},
        {" Anna Schäfer <anna@example.org>", "Anna Schäfer", "anna@example.org"},
        {" \"Schäfer, Anna\" <anna@example.org>", "Schäfer, Anna", "anna@example.org"},
    };
    for (const TSenderCase& c : cases) {
        TAddressEntry e = SenderFromLine(c.Line);
        EXPECT_EQ(e.Name, c.Name) << "«" << c.Line << "»";
        EXPECT_EQ(e.Address, c.Address) << "«" << c.Line << "»";
    }
}

// The limit counts bytes, not characters. Behind 49 letters an "ä" fills bytes 50 and 51, so a
// plain cut at 50 would leave half of it; the name ends after 49 bytes instead.
TEST(FromLine, CutsBothFieldsTo50BytesBetweenCharacters) {
    const std::string name(60, 'n'), address(70, 'a');
    TAddressEntry e = SenderFromLine(" " + name + " <" + address + ">");
    EXPECT_EQ(e.Name, name.substr(0, 50));
    EXPECT_EQ(e.Address, address.substr(0, 50));
    // An umlaut across the 50th byte is left out whole.
    e = SenderFromLine(" " + std::string(49, 'n') + "ä <a@b>");
    EXPECT_EQ(e.Name, std::string(49, 'n'));
}

// Rest is the text behind "From:" up to the line end. An empty string means the line was found
// with nothing behind it, nullopt that there is no such line.
struct TFromCase {
    const char* Name;
    const char* Text;
    std::optional<std::string> Rest;
};

TEST(FromLine, FindsTheFirstFromExactlyAsWritten) {
    // The search looks for the bare characters "From:" anywhere, not only at the start of a line,
    // and the first hit wins. The F at the very end is the edge where a match begins but the text
    // stops before it can be completed.
    const TFromCase cases[] = {
        {"a line with CR LF", "Subject: x\r\nFrom: Jo <a@b>\r\nTo: y\r\n", " Jo <a@b>"},
        {"a line without line end", "From: a@b", " a@b"},
        {"a LF ends the line too", "From: a@b\nweiter", " a@b"},
        {"a quoted line counts", "> From: alt@b\r\nFrom: neu@b\r\n", " alt@b"},
        {"anywhere in a line", "xFrom:y\r\n", "y"},
        {"nothing behind it", "From:\r\n", ""},
        {"lower case is not found", "from: a@b\r\n", std::nullopt},
        {"no From line", "Hallo\r\n", std::nullopt},
        {"an F at the very end", "Hallo F", std::nullopt},
        {"an empty text", "", std::nullopt},
    };
    // One editor serves all the cases, so Load has to replace the previous text completely.
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    for (const TFromCase& c : cases) {
        Load(ed, c.Text);
        EXPECT_EQ(FromLineText(ed), c.Rest) << c.Name;
    }
}

// Text is the message before the insertion, Result the whole message after it.
struct TToCase {
    const char* Name;
    const char* Text;
    const char* Result;
};

// Taking the array by reference lets the compiler work out N, so the tables need no count. With
// the default empty name only the address is inserted.
template <size_t N>
void RunToCases(const TToCase (&cases)[N], const char* name = "") {
    for (const TToCase& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        Load(ed, c.Text);
        // The cursor goes to the end of the text, so that a line put at the cursor instead of at
        // the top would show up in the result.
        ed.SetCurPtr(ed.BufLen(), 0);
        InsertToLine(ed, name, "a@b");
        EXPECT_EQ(TextOf(ed), c.Result) << c.Name;
        EXPECT_TRUE(Invariants(ed)) << c.Name;
    }
}

TEST(ToLine, GoesBehindTheLeadingHeaderLines) {
    // Lines beginning with the byte 1 count as header lines here, and the new line goes behind the
    // last of them. If that one has no line end, it gets one first. The literals are split after
    // \x01 because A and B are hex digits and would otherwise become part of the escape.
    const TToCase cases[] = {
        {"two header lines",
         "\x01"
         "A\r\n\x01"
         "B\r\nHallo\r\n",
         "\x01"
         "A\r\n\x01"
         "B\r\nTo: a@b\r\nHallo\r\n"},
        {"no header line", "Hallo\r\n", "To: a@b\r\nHallo\r\n"},
        {"an empty text", "", "To: a@b\r\n"},
        {"a header line without line end",
         "\x01"
         "A",
         "\x01"
         "A\r\nTo: a@b\r\n"},
    };
    RunToCases(cases);
}

TEST(ToLine, JoinsTheToFieldOfAMailHeader) {
    // A mail header is a block of fields closed by an empty line. An existing To: field is
    // extended, whatever its case, and a comma is added only if the field has content not already
    // ending in one. A folded field continues on lines starting with a space, so the address goes
    // to the end of the last of these. The search stops at the empty line: a "To:" in the body is
    // left alone, and the new line goes to the top.
    const TToCase cases[] = {
        {"a named field gets a comma", "From: x@y\r\nTo: c@d\r\nSubject: s\r\n\r\nHallo\r\n",
         "From: x@y\r\nTo: c@d, a@b\r\nSubject: s\r\n\r\nHallo\r\n"},
        {"an empty field gets the address alone", "To: \r\nSubject: s\r\n\r\nHallo\r\n",
         "To: a@b\r\nSubject: s\r\n\r\nHallo\r\n"},
        {"an empty field without a space", "to:\r\nSubject: s\r\n\r\n",
         "to: a@b\r\nSubject: s\r\n\r\n"},
        {"a folded field grows at its last line", "To: c@d,\r\n e@f\r\nSubject: s\r\n\r\nx\r\n",
         "To: c@d,\r\n e@f, a@b\r\nSubject: s\r\n\r\nx\r\n"},
        {"a field ending in a comma", "To: c@d,\r\nSubject: s\r\n\r\n",
         "To: c@d, a@b\r\nSubject: s\r\n\r\n"},
        {"a block without To: gets a line of its own", "Subject: s\r\n\r\nTo: im Text\r\n",
         "To: a@b\r\nSubject: s\r\n\r\nTo: im Text\r\n"},
        {"Cc: is no To:", "Cc: c@d\r\nSubject: s\r\n\r\n",
         "To: a@b\r\nCc: c@d\r\nSubject: s\r\n\r\n"},
    };
    RunToCases(cases);
}

// A header block gets name and address as mail programs read them; a plain text the address.
TEST(ToLine, AHeaderBlockGetsTheNameWithTheAddress) {
    // The last two cases are given the name as well, but without a header block only the address
    // is written.
    const TToCase named[] = {
        {"an empty field", "To: \r\nSubject: s\r\n\r\nHallo\r\n",
         "To: Anna Schäfer <a@b>\r\nSubject: s\r\n\r\nHallo\r\n"},
        {"a named field", "To: c@d\r\nSubject: s\r\n\r\n",
         "To: c@d, Anna Schäfer <a@b>\r\nSubject: s\r\n\r\n"},
        {"a block without To:", "Subject: s\r\n\r\nx\r\n",
         "To: Anna Schäfer <a@b>\r\nSubject: s\r\n\r\nx\r\n"},
        {"no block", "Hallo\r\n", "To: a@b\r\nHallo\r\n"},
        {"marked lines are no block",
         "\x01"
         "A\r\nHallo\r\n",
         "\x01"
         "A\r\nTo: a@b\r\nHallo\r\n"},
    };
    RunToCases(named, "Anna Schäfer");
    // Without the quotes the comma would read as a separator between two recipients.
    const TToCase quoted[] = {
        {"a name with a comma is quoted", "To:\r\nSubject: s\r\n\r\n",
         "To: \"Schäfer, Anna\" <a@b>\r\nSubject: s\r\n\r\n"},
    };
    RunToCases(quoted, "Schäfer, Anna");
}

TEST(ToLine, TheAddressGoesIntoTheTextAsUtf8) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, "Hallo\r\n");
    // The text has no header block, so the name is dropped and only the address appears, its "ö"
    // as the two bytes C3 B6.
    InsertToLine(ed, "Jörg", "Jörg@b");
    EXPECT_EQ(TextOf(ed), "To: J\xC3\xB6rg@b\r\nHallo\r\n");
}

}  // namespace
