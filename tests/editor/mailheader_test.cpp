// The header block of a message as mail and news clients hand it over.
#include "editor/mailheader.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/editor/editortest.h"

namespace {

// The message sits in a std::string and is read through callbacks that capture s by reference, so
// the TMailHeaderText must not outlive this call. A read at or past the end gives a space instead
// of touching memory outside the string.
TMailHeader Scan(const std::string& s) {
    TMailHeaderText t{[&](uint32_t p) { return p < s.size() ? uint8_t(s[p]) : uint8_t(' '); },
                      static_cast<uint32_t>(s.size()),
                      [&](uint32_t p) {
                          // A line ends at the next CR at or after p, or at the end of the text
                          // when none follows. A lone LF therefore does not end a line here.
                          size_t e = s.find('\r', p);
                          return static_cast<uint32_t>(e == std::string::npos ? s.size() : e);
                      }};
    return ScanMailHeader(t);
}

TEST(MailHeader, BlocksAndTextsThatOnlyLookLikeOne) {
    struct Case {
        const char* name;
        std::string text;
        uint32_t end, body;
    };
    const std::string mutt =
        "From: Erika <e@example.org>\r\nTo: max@example.org\r\nSubject: Re: Treffen\r\n\r\n"
        "Hallo Max,\r\n";
    // end is the offset just behind the last header line and body the offset behind the empty
    // line. In the mutt text the three lines take 29, 21 and 22 bytes with their CR LF, so the
    // block ends at 72 and the body starts at 74. Without an empty line both are the text length,
    // as in 21 + 10 = 31. Both are 0 when there is no block.
    const Case cases[] = {
        {"a reply from mutt", mutt, 72, 74},
        {"folded field",
         "Subject: ein sehr\r\n  langer Betreff\r\nTo: a@b\r\n\r\nText: kein Feld\r\n", 46, 48},
        {"header lines alone", "Newsgroups: de.test\r\nSubject: x", 31, 31},
        {"empty header value", "To:\r\nSubject: \r\n\r\nText", 16, 18},
        {"a body line after the empty line is body", "To: a\r\n\r\nTo: b\r\n", 7, 9},
        {"starts with an empty line", "\r\nFrom: a\r\n\r\n", 0, 0},
        {"no usual field", "Hinweis: bitte lesen\r\n\r\nText\r\n", 0, 0},
        {"a prose line inside", "From: a\r\nHallo Max,\r\n\r\n", 0, 0},
        {"a space in the name", "Lieber Max: hallo\r\n\r\n", 0, 0},
        {"continuation first", " From: a\r\n\r\n", 0, 0},
        {"empty text", "", 0, 0},
        {"umlaut in the name", "Betreff\x84: x\r\nTo: a\r\n\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        TMailHeader h = Scan(c.text);
        EXPECT_EQ(h.End, c.end) << c.name;
        EXPECT_EQ(h.BodyStart, c.body) << c.name;
    }
}

// The first line, "Hallo Max," with its CR LF, is 12 bytes long and is no field, so the scan has
// to stop there although a mebibyte without any line end follows.
TEST(MailHeader, ALongTextWithoutBlockIsDecidedByItsFirstLines) {
    std::string text = "Hallo Max,\r\n" + std::string(1 << 20, 'x');
    TMailHeader h = Scan(text);
    EXPECT_EQ(h.End, 0u);
    EXPECT_LE(h.Looked, 12u);  // edits further on need no new scan
}

TEST(MailHeader, TheBodyBeginsBehindMarkedLinesAndAHeaderBlock) {
    // The literal "\x01" stands apart from "AREA" because a hex escape would swallow the A as
    // another digit.
    const struct {
        const char* name;
        const char* text;  // '{' where the message proper begins
    } cases[] = {
        {"lines marked with 0x01",
         "\x01"
         "AREA:X\n\x01MSGID: 1\n{Text"},
        {"a header block with a continuation", "From: a\nTo: b,\n  c\nSubject: x\n\n{Hallo"},
        {"marked lines, then a header block", "\x01X\nFrom: a\n\n{Text"},
        {"a line that is no field", "{From: a\nkein Kopf\n\nText"},
        {"no empty line ends it", "{Betreff: x\nText"},
        {"a continuation first", "{ weiter: x\n\nText"},
        {"a name with a space", "{Kein Feld: x\n\nText"},
        {"an empty text", "{"},
        {"only marked lines", "\x01X\n\x01Y{"},
        {"a block ending the text", "Subject: x\n\n{"},
        {"plain text", "{Hallo Max,\n\nText"},
        {"an empty first line", "{\nFrom: a\n\nText"},
    };
    for (const auto& c : cases) {
        TGrowingEditor ed(TRect(0, 0, 40, 10));
        // Only SelStart is used: ParseMarked turns the '{' into an offset in the CR LF text, so
        // the expected body start needs no counting by hand.
        const TMarked m = ParseMarked(c.text);
        Load(ed, m.Text);
        EXPECT_EQ(ed.MailHeader().Body(), m.SelStart) << c.name;
    }
}

}  // namespace
