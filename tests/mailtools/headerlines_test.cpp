// Where the message proper begins behind header lines.
#include "mailtools/headerlines.h"

#include "tests/editor/editortest.h"

namespace {

// Each text carries a '{' that ParseMarked takes out and reports as SelStart, the offset HeaderEnd
// must return. Lines starting with 0x01 are skipped first, then a header block. The block counts
// only if it opens with a field, holds nothing but fields and continuations, and closes with an
// empty line.
TEST(HeaderLines, EndBehindMarkedLinesAndAMailHeaderBlock) {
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
        const TMarked m = ParseMarked(c.text);
        Load(ed, m.Text);
        // A block that fails any condition is not skipped in part: "{Betreff: x\nText" has a good
        // field but no empty line, so 0 is expected.
        EXPECT_EQ(HeaderEnd(ed), m.SelStart) << c.name;
    }
}

}  // namespace
