// The sender taken from a message's "From:" line, and the "To: " line put at its top.
#include "mailtools/fromline.h"

#include "mailtools/toline.h"
#include "tests/editor/editortest.h"

namespace {

struct TSenderCase {
    const char* Line;
    const char* Name;
    const char* Address;
};

TEST(FromLine, SplitsNameAndAddress) {
    const TSenderCase cases[] = {
        {" host!jodoe (Jo Doe)", "Jo Doe", "host!jodoe"},
        {" Jo Doe <host!jodoe>", "Jo Doe", "host!jodoe"},
        {" jo@example.org", "", "jo@example.org"},
        {"   jo@example.org  ", "", "jo@example.org"},
        {" Jo Doe", "", ""},
        {"", "", ""},
        // The name between the brackets is taken as it stands.
        {" a@b.de ( Jo )", " Jo ", "a@b.de"},
        // Round brackets win over angle brackets.
        {" Jo <a@b.de> (Kommentar)", "Kommentar", "Jo <a@b.de>"},
        // A closing bracket before the opening one: nothing between, the rest is the other field.
        {" x) Jo (y", "", "x) Jo (y"},
        {" >a@b.de <", ">a@b.de <", ""},
    };
    for (const TSenderCase& c : cases) {
        TAddressEntry e = SenderFromLine(c.Line);
        EXPECT_EQ(e.Name, c.Name) << "«" << c.Line << "»";
        EXPECT_EQ(e.Address, c.Address) << "«" << c.Line << "»";
    }
}

TEST(FromLine, CutsBothFieldsTo50Characters) {
    const std::string name(60, 'n'), address(70, 'a');
    TAddressEntry e = SenderFromLine(" " + name + " <" + address + ">");
    EXPECT_EQ(e.Name, name.substr(0, 50));
    EXPECT_EQ(e.Address, address.substr(0, 50));
}

struct TFromCase {
    const char* Name;
    const char* Text;
    std::optional<std::string> Rest;
};

TEST(FromLine, FindsTheFirstFromExactlyAsWritten) {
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
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    for (const TFromCase& c : cases) {
        Load(ed, c.Text);
        EXPECT_EQ(FromLineText(ed), c.Rest) << c.Name;
    }
}

struct TToCase {
    const char* Name;
    const char* Text;
    const char* Result;
};

template <size_t N>
void RunToCases(const TToCase (&cases)[N]) {
    for (const TToCase& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        Load(ed, c.Text);
        ed.SetCurPtr(ed.BufLen, 0);
        InsertToLine(ed, "a@b");
        EXPECT_EQ(TextOf(ed), c.Result) << c.Name;
        EXPECT_TRUE(Invariants(ed)) << c.Name;
    }
}

TEST(ToLine, GoesBehindTheLeadingHeaderLines) {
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

TEST(ToLine, TheAddressGoesIntoTheTextAsUtf8) {
    TGrowingEditor ed(TRect(0, 0, 40, 10));
    Load(ed, "Hallo\r\n");
    InsertToLine(ed, "Jörg@b");
    EXPECT_EQ(TextOf(ed), "To: J\xC3\xB6rg@b\r\nHallo\r\n");
}

}  // namespace
