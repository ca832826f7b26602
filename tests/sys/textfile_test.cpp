/*
 * Checks the way of a text from bytes on disk to code page 437 in memory and back. A scan of the
 * bytes proposes a form (line ends, UTF-8 or single bytes, byte order mark), the answer about
 * missing characters settles it, the decoder produces the text, and SaveFormat and the encoder
 * turn it into bytes again. The same input is run whole and in small pieces, because scanner,
 * decoder and encoder carry state from one piece to the next. Random tests use fixed seeds, so a
 * failure can be repeated. Tests of loading and saving share a fixture with a temporary directory.
 */
#include "sys/textfile.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "sys/cp437.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_io.h"
#include "tests/sys/faultyfiles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::PrintToString;

// Program text written readably: UTF-8 in the source, code page 437 in the test.
std::string Cp(std::string_view utf8) {
    std::string out;
    // The failure is recorded without stopping the test, since a function that returns a value
    // cannot use the ASSERT macros.
    if (!Utf8ToCp437(utf8, out)) ADD_FAILURE() << "no code page 437 form: " << utf8;
    return out;
}

TTextScan ScanInPieces(std::string_view bytes, size_t piece) {
    TTextScanner scanner;
    // piece must be above 0 or the loop makes no headway. substr shortens the last piece by
    // itself.
    for (size_t at = 0; at < bytes.size(); at += piece) scanner.Feed(bytes.substr(at, piece));
    return scanner.Finish();
}

// Feeds the pieces through a buffer of the given room, as a caller filling a fixed block would.
std::string DecodeInPieces(std::string_view bytes, const TTextFormat& format, size_t piece,
                           size_t room, bool* faithful = nullptr) {
    // One decoder serves all pieces, since it may hold the first bytes of a character until the
    // rest arrives.
    TTextDecoder decoder(format);
    std::string text;
    std::vector<char> buffer(room);
    for (size_t at = 0; at < bytes.size(); at += piece) {
        std::string_view rest = bytes.substr(at, piece);
        while (!rest.empty()) {
            // A step may read less than it was offered when the buffer is full, so the rest is
            // offered again until it is used up.
            const TTextStep step = decoder.Decode(rest, buffer.data(), room);
            EXPECT_TRUE(step.Read > 0 || step.Written > 0) << "no progress";
            // A step that neither reads nor writes would repeat for ever; the failure is already
            // recorded, so give up.
            if (step.Read == 0 && step.Written == 0) return text;
            text.append(buffer.data(), step.Written);
            rest.remove_prefix(step.Read);
        }
    }
    // Finish hands out what is still held, such as the lone lead byte of a text cut off inside a
    // character.
    text.append(buffer.data(), decoder.Finish(buffer.data(), room));
    // Asked after Finish, because a character cut off at the end is known to be broken only then.
    if (faithful != nullptr) *faithful = decoder.Faithful();
    return text;
}

std::string EncodeInPieces(std::string_view text, const TTextFormat& format, size_t piece,
                           size_t room) {
    // The mirror image of DecodeInPieces. The state carried here is a CR at the end of a piece,
    // which may turn out to be half of a CR LF.
    TTextEncoder encoder(format);
    std::string bytes;
    std::vector<char> buffer(room);
    for (size_t at = 0; at < text.size(); at += piece) {
        std::string_view rest = text.substr(at, piece);
        while (!rest.empty()) {
            const TTextStep step = encoder.Encode(rest, buffer.data(), room);
            EXPECT_TRUE(step.Read > 0 || step.Written > 0) << "no progress";
            if (step.Read == 0 && step.Written == 0) return bytes;
            bytes.append(buffer.data(), step.Written);
            rest.remove_prefix(step.Read);
        }
    }
    // A CR held at the very end has no LF to come and is written now.
    bytes.append(buffer.data(), encoder.Finish(buffer.data(), room));
    return bytes;
}

// Forms are compared as words so that a failure can be read. Utf8 is tested before Windows, so a
// form with both set would be shown as UTF-8.
std::string Describe(const TTextFormat& f) {
    std::ostringstream s;
    s << (f.LfOnly ? "LF" : "as-is")
      << (f.Utf8      ? " UTF-8"
          : f.Windows ? " Windows"
                      : " bytes")
      << (f.Bom ? " BOM" : "");
    return s.str();
}

// Sizes 1 to 3 cut characters and CR LF pairs apart, 16 and 17 lie at and just past a block of
// sixteen bytes, and 32768 takes each text of the round trips in one piece.
constexpr size_t kPieces[] = {1, 2, 3, 5, 16, 17, 32768};
// From the least room a decoder accepts to more than these texts can need, so both the stop at a
// full buffer and the run without one are covered.
constexpr size_t kRooms[] = {TTextDecoder::kMinRoom, 17, 1 << 20};

// Loads the file as the user answers, checks the text against the scan and saves it again,
// through every piece size and room size: the saved bytes must be the expected ones.
void ExpectRoundTrip(const std::string& name, std::string_view bytes, bool agree,
                     std::string_view saved) {
    SCOPED_TRACE(name);
    const TTextScan whole = ScanText(bytes);
    const TTextFormat format = whole.FormatFor(agree);
    const std::string text = DecodeText(bytes, format);
    // The length is worked out by the scan alone, before anything is decoded; a caller can reserve
    // room by it, so it must be exact.
    EXPECT_EQ(text.size(), whole.TextLength(agree));
    EXPECT_EQ(EncodeText(text, SaveFormat(format, text)), saved);
    for (size_t piece : kPieces) {
        // The form must not depend on how the bytes were cut, so each scan in pieces is held
        // against the scan of the whole.
        const TTextScan scan = ScanInPieces(bytes, piece);
        EXPECT_EQ(scan.Format, whole.Format) << "piece " << piece;
        EXPECT_EQ(scan.Missing, whole.Missing) << "piece " << piece;
        for (size_t room : kRooms) {
            // Starts as false so that a decoding given up early, which leaves the flag alone,
            // fails the check below.
            bool faithful = false;
            EXPECT_EQ(DecodeInPieces(bytes, format, piece, room, &faithful), text)
                << "piece " << piece << ", room " << room;
            // Agreed replacements do not count as unfaithful: the flag is expected to be true in
            // those cases too.
            EXPECT_TRUE(faithful);
            // Takes the loaded form without SaveFormat, since a text nobody has changed must go
            // back in the form it came in.
            EXPECT_EQ(EncodeInPieces(text, format, piece, room), saved)
                << "piece " << piece << ", room " << room;
        }
    }
}

TEST(TextFileRoundTrip, EveryKindOfFileIsSavedBackByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        bool agree = false;  // the answer to the question about missing characters
    };
    const Case cases[] = {
        {"ASCII with LF", "Hallo Welt,\nzweite Zeile.\n"},
        {"UTF-8 with LF, umlauts and a signature",
         "Grüße aus Köln!\n> Ärger über Öl, Übel, Maß\n\n-- \nJürgen\n"},
        {"code page 437 with CR LF",
         "Gr\x81\xE1"
         "e\r\nK\x94ln\r\n"},
        {"mixed CR LF and LF", "eins\r\nzwei\ndrei\r\n"},
        {"lone CR", "alt\rneu\r"},
        {"LF with a last line without LF", "a\nb\nohne Ende"},
        {"only line ends", "\n\n\n"},
        {"empty", ""},
        {"Latin-1 bytes",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\n"},
        {"UTF-8 with euro sign, refused", "Preis: 5 €\n„Zitat“\n", false},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFHallo\n"},
        {"byte order mark, umlaut, CR LF", "\xEF\xBB\xBF\xC3\x84rger\r\n"},
        {"byte order mark alone", "\xEF\xBB\xBF"},
        {"NUL bytes", std::string("a\0b\n\0", 5)},
        {"raw 0x14 and 0x15", "\x14 Absatz \x15 5\n"},
        {"pilcrow and section sign in UTF-8", "§ 5 ¶ 2\n"},
        {"tab and control codes", "\tTab\x01Kopf\x7F\x1B\n"},
        {"box drawing in UTF-8", "┌──┐\n│ä │\n└──┘\n"},
        {"no-break space", "5\u00A0kg\n"},
        {"UTF-8 cut off at the end", "Gr\xC3"},
        {"overlong UTF-8", "a\xC0\xAF\n"},
        {"CR LF at every piece boundary", "a\r\nb\r\nc\r\n"},
    };
    // The file's own bytes are the expected result. With the question refused, even a file with a
    // euro sign has to come back unchanged, which it does as plain bytes.
    for (const Case& c : cases) ExpectRoundTrip(c.name, c.bytes, c.agree, c.bytes);
}

TEST(TextFileRoundTrip, AgreedReplacementsAreSavedAndNothingElseChanges) {
    // The three bytes of the euro sign become "EUR", and quotes, dash and ellipsis their plain
    // forms. The file is then saved with the replacements in it.
    ExpectRoundTrip("euro sign, agreed", "Preis: 5 €\n„Zitat“ – Ende…\n", true,
                    "Preis: 5 EUR\n\"Zitat\" - Ende...\n");
    // The byte order mark, the umlaut and the CR LF must come through although two characters
    // beside them are replaced.
    ExpectRoundTrip("byte order mark and quotes, agreed", "\xEF\xBB\xBF‚ja‘ äh\r\n", true,
                    "\xEF\xBB\xBF'ja' äh\r\n");
}

TEST(TextFileScan, DecidesTheFormFromTheWholeFile) {
    struct Case {
        const char* name;
        std::string bytes;
        bool lfOnly, utf8, bom, missing;
    };
    // Long enough that the byte which decides against UTF-8 comes 100000 bytes after the start, so
    // an early guess would be wrong.
    const std::string longUtf8(100000, 'x');
    const Case cases[] = {
        {"empty file", "", true, true, false, false},
        {"one line without line end", "Hallo", true, true, false, false},
        {"LF only", "a\nb\n", true, true, false, false},
        {"CR LF", "a\r\nb\r\n", false, true, false, false},
        {"one CR among LF", "a\nb\r\nc\n", false, true, false, false},
        {"lone CR", "a\rb", false, true, false, false},
        {"UTF-8 umlauts", "Grüße\n", true, true, false, false},
        {"Latin-1 umlauts",
         "Gr\xFC\xDF"
         "e\n",
         true, false, false, false},
        {"code page 437 umlauts",
         "Gr\x81\xE1"
         "e\r\n",
         false, false, false, false},
        {"byte order mark", "\xEF\xBB\xBFHallo\n", true, true, true, false},
        {"byte order mark then Latin-1", "\xEF\xBB\xBF\xFC\n", true, false, false, false},
        {"zero-width no-break space later", "a\xEF\xBB\xBF", true, true, false, true},
        {"raw 0x14", "Absatz\x14\n", true, false, false, false},
        {"raw 0x15 with UTF-8 §", "§\x15\n", true, false, false, false},
        {"pilcrow and section sign", "¶ §\n", true, true, false, false},
        {"euro sign", "5 €\n", true, true, false, true},
        {"picture of a control code", "☺\n", true, true, false, true},
        {"house sign (picture of 0x7F)", "⌂", true, true, false, true},
        {"no-break space has a code", "a\u00A0b", true, true, false, false},
        {"C1 control", "a\xC2\x85", true, true, false, true},
        {"UTF-8 cut off at the end", "Gr\xC3", true, false, false, false},
        {"surrogate", "\xED\xA0\x80", true, false, false, false},
        {"valid until the last byte", longUtf8 + "ä\xFF", true, false, false, false},
        {"missing character, then invalid", "€ \xFF", true, false, false, false},
    };
    for (const Case& c : cases) {
        // A single CR anywhere makes lfOnly false, and a single invalid byte makes utf8 false. In
        // the second case the byte order mark is no longer a mark but three ordinary bytes, so bom
        // is false too.
        const TTextScan scan = ScanText(c.bytes);
        const TTextFormat expected{.LfOnly = c.lfOnly, .Utf8 = c.utf8, .Bom = c.bom};
        EXPECT_EQ(Describe(scan.Format), Describe(expected)) << c.name;
        // Missing characters are reported only for a UTF-8 file. "€ \xFF" has one, but the invalid
        // byte after it turns the file into plain bytes, where there is nothing to replace.
        EXPECT_EQ(!scan.Missing.empty(), c.missing) << c.name;
        EXPECT_EQ(scan.Bytes, c.bytes.size()) << c.name;
    }
}

TEST(TextFileScan, ListsMissingCharactersWithTheirReplacements) {
    // The list follows first appearance, and repeats raise the count: the opening and closing
    // quotes stand there twice and are listed once each.
    const TTextScan scan = ScanText("„Zitat“ – … € und „noch“ eins\n");
    EXPECT_THAT(scan.Missing, ElementsAre(TMissingChar{U'„', "\"", 2}, TMissingChar{U'“', "\"", 2},
                                          TMissingChar{U'–', "-", 1}, TMissingChar{U'…', "...", 1},
                                          TMissingChar{U'€', "EUR", 1}));
    EXPECT_EQ(Describe(scan.FormatFor(true)), "LF UTF-8");
    // Refusing means giving up the conversion as a whole: the text keeps its UTF-8 bytes, so
    // nothing is lost when it is saved.
    EXPECT_EQ(Describe(scan.FormatFor(false)), "LF bytes");
}

TEST(TextFileScan, ProposedReplacements) {
    struct Case {
        char32_t c;
        std::string text;
    };
    const Case cases[] = {
        {U'„', "\""},     {U'“', "\""},    {U'”', "\""},    {U'‚', "'"},     {U'‘', "'"},
        {U'’', "'"},      {U'–', "-"},     {U'—', "-"},     {U'…', "..."},   {U'€', "EUR"},
        {U'\u202F', " "}, {U'\u200B', ""}, {U'\u00AD', ""}, {U'Ő', Cp("Ö")}, {U'Š', "S"},
        {U'Ø', "O"},      {U'™', "(TM)"},  {U'•', "*"},     {U'☺', "?"},     {U'中', "?"},
        {0x1F600, "?"},
    };
    // The expected text is in code page 437, which is why Ő is compared with the single byte of Ö.
    // Invisible characters such as the soft hyphen become nothing, and what has no likeness
    // becomes a question mark.
    for (const Case& c : cases) {
        EXPECT_EQ(ProposedReplacement(c.c), c.text) << "U+" << std::hex << uint32_t(c.c);
    }
}

// The room a decoder promises for a whole piece holds only while no replacement is longer than
// twice the bytes of its character.
TEST(TextFileScan, NoReplacementOutgrowsTwiceItsCharacter) {
    for (char32_t c = 0x80; c < 0x110000; ++c) {
        // Surrogates, U+D800 to U+DFFF, have no valid UTF-8 form and so cannot come out of a
        // decoded file.
        if (c >= 0xD800 && c < 0xE000) continue;
        std::string utf8;
        AppendUtf8(utf8, c);
        // The trade mark sign takes three bytes and becomes "(TM)", four bytes where six are
        // allowed. A line feed that becomes CR LF reaches the same factor of two.
        ASSERT_LE(ProposedReplacement(c).size(), 2 * utf8.size())
            << "U+" << std::hex << uint32_t(c);
    }
}

TEST(TextFileDecode, TextOfEachForm) {
    struct Case {
        const char* name;
        std::string bytes;
        bool agree;
        std::string text;
    };
    const Case cases[] = {
        {"UTF-8 with LF", "Grüße\nKöln\n", false, Cp("Grüße\r\nKöln\r\n")},
        {"CR LF stays", "a\r\nb\r\n", false, "a\r\nb\r\n"},
        {"lone LF in a file with CR stays a character", "a\r\nb\nc", false, "a\r\nb\nc"},
        {"Latin-1 bytes stay, LF becomes CR LF",
         "Gr\xFC\xDF"
         "e\n",
         false,
         "Gr\xFC\xDF"
         "e\r\n"},
        {"byte order mark is left out", "\xEF\xBB\xBF\xC3\x84\n", false, Cp("Ä\r\n")},
        {"pilcrow and section sign", "§ 5 ¶", false, "\x15 5 \x14"},
        {"quotes and euro, agreed", "„Zitat“ – … €", true, "\"Zitat\" - ... EUR"},
        {"quotes and euro, refused", "„Zitat“ €", false, "„Zitat“ €"},
        {"no-break space", "5\u00A0kg", false,
         "5\xFF"
         "kg"},
        {"picture of a control code, agreed", "☺\n", true, "?\r\n"},
        {"Hungarian ő, agreed", "Fő", true, Cp("Fö")},
        {"box drawing", "┌─┐", false, "\xDA\xC4\xBF"},
        {"tab and NUL stay control codes", std::string("\t\0", 2), false, std::string("\t\0", 2)},
    };
    for (const Case& c : cases) {
        const TTextScan scan = ScanText(c.bytes);
        const std::string text = DecodeText(c.bytes, scan.FormatFor(c.agree));
        // PrintToString shows control codes and bytes above 0x7F as escapes, which makes a
        // difference visible in the failure message.
        EXPECT_EQ(PrintToString(text), PrintToString(c.text)) << c.name;
        // Holds for both answers: a refused text keeps its UTF-8 bytes and is longer than the
        // converted one.
        EXPECT_EQ(text.size(), scan.TextLength(c.agree)) << c.name;
    }
}

TEST(TextFilePieces, SequencesSplitBetweenPieces) {
    // The defaults of TTextFormat are LF line ends and UTF-8 without a byte order mark.
    const TTextFormat lfUtf8;
    {
        SCOPED_TRACE("ä split between two pieces");
        TTextDecoder decoder(lfUtf8);
        std::string text;
        // The lead byte 0xC3 is held back; the 0xA4 of the next piece completes the ä.
        decoder.Decode("Gr\xC3", text);
        decoder.Decode("\xA4n\n", text);
        decoder.Finish(text);
        EXPECT_EQ(text, Cp("Grän\r\n"));
        EXPECT_TRUE(decoder.Faithful());
        TTextScanner scanner;
        scanner.Feed("Gr\xC3");
        scanner.Feed("\xA4n\n");
        const TTextScan scan = scanner.Finish();
        EXPECT_EQ(Describe(scan.Format), "LF UTF-8");
        // Six bytes of text: G, r, one byte for ä, n, and two for the line end, although the file
        // has six bytes in another split, two for ä and one for LF.
        EXPECT_EQ(scan.TextLength(false), 6u);
    }
    {
        SCOPED_TRACE("euro sign over three pieces, agreed");
        TTextDecoder decoder(lfUtf8);
        std::string text;
        // The decoder itself replaces a missing character when the form is UTF-8; a refusal is
        // expressed by handing it a form without Utf8.
        for (std::string_view piece : {"5 \xE2", "\x82", "\xAC!"}) decoder.Decode(piece, text);
        decoder.Finish(text);
        EXPECT_EQ(text, "5 EUR!");
    }
    {
        SCOPED_TRACE("byte order mark split");
        TTextScanner scanner;
        // Each byte of the mark comes alone, so the scanner cannot decide about it before the
        // third piece.
        for (std::string_view piece : {"\xEF", "\xBB", "\xBFx"}) scanner.Feed(piece);
        const TTextScan scan = scanner.Finish();
        EXPECT_EQ(Describe(scan.Format), "LF UTF-8 BOM");
        EXPECT_EQ(DecodeInPieces("\xEF\xBB\xBFx", scan.Format, 1, 8), "x");
    }
    {
        SCOPED_TRACE("CR at the end of a piece, LF at the start of the next");
        const TTextFormat crlf{.LfOnly = false, .Utf8 = true, .Bom = false};
        TTextDecoder decoder(crlf);
        std::string text;
        decoder.Decode("a\r", text);
        decoder.Decode("\nb", text);
        // In a form that keeps line ends the decoder passes a CR on at once, so the text is
        // complete without Finish.
        EXPECT_EQ(text, "a\r\nb");
        TTextEncoder encoder(lfUtf8);
        std::string bytes;
        // Each CR waits for the byte after it. The first meets LF and both become one LF, the
        // second meets c and stays a CR, and the third is written by Finish.
        encoder.Encode("a\r", bytes);
        encoder.Encode("\nb\r", bytes);
        encoder.Encode("c\r", bytes);
        encoder.Finish(bytes);
        EXPECT_EQ(bytes, "a\nb\rc\r");
    }
}

TEST(TextFileDecode, BytesTheFormDoesNotAllowAreKeptAndReported) {
    struct Case {
        const char* name;
        std::string bytes;
        TTextFormat format;
        std::string text;
    };
    const TTextFormat lfUtf8;
    const TTextFormat lfBytes{.LfOnly = true, .Utf8 = false, .Bom = false};
    const Case cases[] = {
        {"invalid byte in UTF-8",
         "a\xFF"
         "b\n",
         lfUtf8,
         "a\xFF"
         "b\r\n"},
        {"lead byte before ASCII",
         "\xC3"
         "A",
         lfUtf8,
         "\xC3"
         "A"},
        {"UTF-8 cut off at the end", "Gr\xC3", lfUtf8, "Gr\xC3"},
        {"three-byte lead cut off by ASCII", "\xE2\x82x", lfUtf8, "\xE2\x82x"},
        {"CR in a LF file", "a\rb\n", lfUtf8, "a\rb\r\n"},
        {"CR in a LF byte file", "a\rb\n", lfBytes, "a\rb\r\n"},
        {"raw 0x14 in UTF-8", "\x14", lfUtf8, "\x14"},
        {"byte order mark the form does not expect", "\xEF\xBB\xBFx", lfUtf8, "x"},
    };
    for (const Case& c : cases) {
        // The report has to be the same wherever the broken sequence is cut, so single bytes,
        // pairs and the whole text are tried.
        for (size_t piece : {size_t{1}, size_t{2}, size_t{64}}) {
            // Starts as true, so the false expected below can only come from the decoder.
            bool faithful = true;
            EXPECT_EQ(PrintToString(DecodeInPieces(c.bytes, c.format, piece, 8, &faithful)),
                      PrintToString(c.text))
                << c.name << ", piece " << piece;
            // These texts would not give the file back. A raw 0x14, for example, would be saved as
            // the UTF-8 pilcrow, and a dropped byte order mark would be missing.
            EXPECT_FALSE(faithful) << c.name << ", piece " << piece;
        }
    }
}

TEST(TextFileSave, FormForSavingLosesNoLineEnd) {
    struct Case {
        const char* name;
        std::string text;
        std::string more;
        std::string file;  // written from a LF UTF-8 file
    };
    const Case cases[] = {
        {"CR LF pairs become LF", "a\r\nb\r\n", "", "a\nb\n"},
        {"umlauts typed into a new text", Cp("Grüße\r\n"), "", "Grüße\n"},
        {"lone CR keeps all line ends as they are", "a\rb\r\n", "", "a\rb\r\n"},
        {"lone LF keeps all line ends as they are", "a\r\nb\nc", "", "a\r\nb\nc"},
        {"CR at the very end", "a\r\nb\r", "", "a\r\nb\r"},
        {"CR before CR LF", "a\r\r\n", "", "a\r\r\n"},
        {"pair split between the two parts", "a\r", "\nb", "a\nb"},
        {"lone CR at the end of the first part", "a\r", "b", "a\rb"},
        {"lone LF at the start of the second part", "a", "\nb", "a\nb"},
        {"no line end at all", "abc", "", "abc"},
        {"0x14 and 0x15 become ¶ and §", "\x14\x15", "", "¶§"},
    };
    const TTextFormat lfUtf8;
    for (const Case& c : cases) {
        // The two parts are judged as one text: "a\r" followed by "\nb" holds a pair and no lone
        // CR.
        const TTextFormat f = SaveFormat(lfUtf8, c.text, c.more);
        // One lone CR or LF is enough to keep the pairs as well. Writing "a\r\nb\nc" with LF
        // throughout would make both line ends look alike, and the lone LF would load as CR LF.
        EXPECT_EQ(PrintToString(EncodeText(c.text + c.more, f)), PrintToString(c.file)) << c.name;
    }
    const TTextFormat crlfBytes{.LfOnly = false, .Utf8 = false, .Bom = false};
    // A form that already keeps line ends loses nothing and is returned as it is.
    EXPECT_EQ(SaveFormat(crlfBytes, "a\rb"), crlfBytes);
}

// A random file of fragments that stress the rules: umlauts, missing characters, invalid bytes,
// line ends of every kind and byte order marks.
std::string RandomFile(std::mt19937& rng) {
    static const std::vector<std::string> fragments = {
        "Hallo ",
        "> ",
        "\n",
        "\r\n",
        "\r",
        "\xC3\xA4",
        "\xC3\x9F",
        "€",
        "„",
        "\xEF\xBB\xBF",
        "\xFC",
        "\xC3",
        "\x14",
        "\xA7",
        "\xC2\xA7",
        "┌",
        std::string(1, '\0'),
        "\t",
        "\xF0\x9F\x98\x80",
    };
    // Up to 40 fragments are joined, and an empty file can come up too. Neighbours may form
    // something new: "\xC3" followed by "\xA7" is a valid ç.
    std::uniform_int_distribution<size_t> length(0, 40);
    std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
    std::string file;
    for (size_t n = length(rng); n > 0; --n) file += fragments[pick(rng)];
    return file;
}

// Piece and room sizes small enough to split every sequence and large enough for the runs that
// are checked sixteen bytes at a time.
size_t RandomSize(std::mt19937& rng) {
    static const size_t sizes[] = {1, 2, 3, 5, 8, 9, 16, 31, 64, 1 << 16};
    return sizes[std::uniform_int_distribution<size_t>(0, std::size(sizes) - 1)(rng)];
}

TEST(TextFileRoundTrip, RandomFilesComeBackUnchanged) {
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = RandomFile(rng);
        const size_t piece = RandomSize(rng);
        // The room must not fall below what the decoder needs for one step, whereas a piece may be
        // a single byte.
        const size_t room = std::max(RandomSize(rng), TTextDecoder::kMinRoom);
        const TTextScan scan = ScanInPieces(bytes, piece);
        const TTextFormat format = scan.FormatFor(false);
        bool faithful = false;
        // The form comes from a refused question, so no character is replaced and each file must
        // come back byte for byte.
        const std::string text = DecodeInPieces(bytes, format, piece, room, &faithful);
        ASSERT_TRUE(faithful) << PrintToString(bytes);
        ASSERT_EQ(text.size(), scan.TextLength(false)) << PrintToString(bytes);
        ASSERT_EQ(PrintToString(EncodeInPieces(text, SaveFormat(format, text), piece, room)),
                  PrintToString(bytes));
        if (!scan.Missing.empty()) {
            // With replacements the saved bytes differ from the file, so only the length foretold
            // by the scan is checked.
            ASSERT_EQ(DecodeText(bytes, scan.FormatFor(true)).size(), scan.TextLength(true))
                << PrintToString(bytes);
        }
    }
}

// Counters that run over many blocks of sixteen bytes must not wrap, also where every block
// holds a line feed or a continuation byte in the same place.
TEST(TextFileScan, CountsOfLargeFilesAreExact) {
    std::string mail;
    uint64_t quotes = 0;
    for (int line = 0; mail.size() < 1500000; ++line) {
        mail +=
            line % 3 == 0 ? "> Grüße aus Köln\n" : "Hallo, das ist eine längere Zeile ohne viel\n";
        if (line % 1000 == 0) {
            mail += "„x“ ";
            ++quotes;
        }
    }
    // 70000 line feeds fill 4375 blocks of sixteen, with a hit in each place of each block, far
    // more than a counter of one byte could hold.
    std::string dense(70000, '\n');
    // In a run of ä each second byte is a continuation byte, so the hits fall on the same places
    // of block after block.
    for (int i = 0; i < 50000; ++i) dense += "ä";
    for (const std::string* file : {&mail, &dense}) {
        SCOPED_TRACE(file == &mail ? "mail" : "dense");
        uint64_t lineFeeds = 0, chars = 0;
        for (unsigned char c : *file) {
            lineFeeds += c == '\n';
            // Characters are counted by the bytes that start one: those whose top two bits are not
            // 10.
            chars += (c & 0xC0) != 0x80;
        }
        const TTextScan scan = ScanText(*file);
        EXPECT_EQ(scan.LineFeeds, lineFeeds);
        EXPECT_EQ(scan.Chars, chars);
        EXPECT_EQ(Describe(scan.Format), "LF UTF-8");
        for (bool agree : {false, true}) {
            const std::string text = DecodeText(*file, scan.FormatFor(agree));
            EXPECT_EQ(text.size(), scan.TextLength(agree));
            // Agreed replacements change the mail on purpose, so it is compared with the file only
            // when they were refused.
            if (!agree) {
                EXPECT_EQ(EncodeText(text, SaveFormat(scan.FormatFor(agree), text)), *file);
            }
        }
    }
    EXPECT_THAT(ScanText(mail).Missing,
                ElementsAre(TMissingChar{U'„', "\"", quotes}, TMissingChar{U'“', "\"", quotes}));
}

// Bytes of any kind in any form, as when a file changes between the two passes: the decoder
// stays inside its room, and a text it calls faithful gives the same bytes back.
TEST(TextFileDecode, AnyBytesInAnyFormAreSafeAndFaithfulTextsEncodeBack) {
    std::mt19937 rng(5);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<int> coin(0, 1);
    for (int i = 0; i < 2000; ++i) {
        std::string bytes = RandomFile(rng);
        // Up to seven bytes of any value go in at random places.
        for (int n = anyByte(rng) % 8; n > 0; --n) {
            // Taking the remainder by size + 1 makes the end a possible place as well and keeps an
            // empty file from dividing by zero.
            bytes.insert(
                bytes.begin() + static_cast<std::ptrdiff_t>(static_cast<size_t>(anyByte(rng)) %
                                                            (bytes.size() + 1)),
                static_cast<char>(anyByte(rng)));
        }
        // A replacement counts as faithful but does not give the old bytes back, so files with
        // missing characters are left out of the comparison.
        const bool noneMissing = ScanText(bytes).Missing.empty();
        // The form is forced on the bytes, not taken from a scan. The members stand in the order
        // LfOnly, Utf8, Bom.
        for (const TTextFormat format :
             {TTextFormat{true, true, false}, TTextFormat{false, true, false},
              TTextFormat{true, false, false}, TTextFormat{false, false, false}}) {
            bool faithful = false;
            const size_t piece = RandomSize(rng);
            const std::string text =
                DecodeInPieces(bytes, format, piece, coin(rng) ? 8 : 1 << 16, &faithful);
            // An unfaithful text promises nothing about its bytes; for it the test only requires
            // that decoding makes progress and ends.
            if (faithful && noneMissing) {
                ASSERT_EQ(PrintToString(EncodeText(text, format)), PrintToString(bytes))
                    << Describe(format);
            }
        }
    }
}

// Any text saved in a UTF-8 form loads back as the same text; only a lone LF in a text without
// any CR comes back as a line end, since such a file is read as a LF file.
TEST(TextFileRoundTrip, RandomTextsSurviveSavingAndLoading) {
    std::mt19937 rng(99);
    std::uniform_int_distribution<int> length(0, 60);
    std::uniform_int_distribution<int> kind(0, 9);
    std::uniform_int_distribution<int> anyByte(0, 255);
    for (int i = 0; i < 3000; ++i) {
        std::string text;
        for (int n = length(rng); n > 0; --n) {
            const int k = kind(rng);
            // Three in ten are CR LF pairs, and lone CR, lone LF and x come one in ten each. The
            // remaining four in ten are single bytes of any value, which may be CR or LF again.
            text += k < 3    ? std::string("\r\n")
                    : k == 3 ? "\r"
                    : k == 4 ? "\n"
                    : k == 5 ? "x"
                             : std::string(1, static_cast<char>(anyByte(rng)));
        }
        // The remainders by 2 and by 3 run through all four combinations of line ends and byte
        // order mark within six rounds.
        const TTextFormat loaded{.LfOnly = i % 2 == 0, .Utf8 = true, .Bom = i % 3 == 0};
        const std::string file = EncodeText(text, SaveFormat(loaded, text));
        const TTextScan scan = ScanText(file);
        // The text is code page 437 to begin with, so whatever is saved from it has a code when it
        // is loaded.
        ASSERT_TRUE(scan.Missing.empty()) << PrintToString(text);
        std::string expected = text;
        // Without any CR, "x\n" is saved as it stands, scanned as a LF file and loaded as "x\r\n".
        // With a CR in the text the form for saving keeps pairs and lone characters apart.
        if (text.find('\r') == std::string::npos) {
            expected.clear();
            for (char ch : text) expected += ch == '\n' ? std::string("\r\n") : std::string(1, ch);
        }
        ASSERT_EQ(PrintToString(DecodeText(file, scan.Format)), PrintToString(expected))
            << "file " << PrintToString(file);
    }
}

// Lets LoadText write straight into a string. The span handed out points into that string, so it
// is good only until the string is resized again, and the string has to outlive the block.
class TStringBlockForTest : public TTextBlock {
public:
    explicit TStringBlockForTest(std::string& text) : text_(text) {}
    std::span<char> Reserve(uint64_t size) override {
        text_.resize(size);
        return {text_.data(), text_.size()};
    }

private:
    std::string& text_;
};

class TextFileDisk : public ::testing::Test {
protected:
    void SetUp() override {
        std::string tmpl = (std::filesystem::temp_directory_path() / "textfileXXXXXX").string();
        ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
        dir_ = tmpl;
    }
    void TearDown() override {
        std::error_code ec;
        // The owner's rights are given back before the directory is removed. The error_code forms
        // keep a failed clean-up from throwing out of TearDown.
        std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const char* name) const { return (dir_ / name).string(); }
    void Write(const char* name, std::string_view bytes) const {
        std::ofstream(Path(name), std::ios::binary) << bytes;
    }
    std::string Read(const char* name) const {
        std::ifstream in(Path(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    std::filesystem::path dir_;
};

TEST_F(TextFileDisk, NewTextIsSavedAsUtf8WithLf) {
    std::string text = "unchanged";
    // Set to differ from what loading will give in all three members, so that a form left over
    // from before would be noticed.
    TTextFormat format{.LfOnly = false, .Utf8 = false, .Bom = true};
    EXPECT_EQ(LoadTextFile(Path("neu.txt"), text, format), ENOENT);
    // A failed load must leave the caller's text as it was.
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(SaveTextFile(Path("neu.txt"), Cp("Grüße\r\n-- \r\nJürgen"), TTextFormat{}), 0);
    // The trailing space in "-- " belongs to the signature mark and must survive; only the line
    // ends change.
    EXPECT_EQ(Read("neu.txt"), "Grüße\n-- \nJürgen");
    EXPECT_EQ(LoadTextFile(Path("neu.txt"), text, format), 0);
    EXPECT_EQ(text, Cp("Grüße\r\n-- \r\nJürgen"));
    EXPECT_EQ(Describe(format), "LF UTF-8");
}

TEST_F(TextFileDisk, AsksOnlyAboutMissingCharactersAndKeepsBytesWhenRefused) {
    Write("zitat.txt", "„Hallo“ €\n");
    std::vector<TMissingChar> asked;
    auto refuse = [&](const std::vector<TMissingChar>& missing) {
        asked = missing;
        return false;
    };
    std::string text;
    TTextFormat format;
    ASSERT_EQ(LoadTextFile(Path("zitat.txt"), text, format, refuse), 0);
    EXPECT_THAT(asked, ElementsAre(TMissingChar{U'„', "\"", 1}, TMissingChar{U'“', "\"", 1},
                                   TMissingChar{U'€', "EUR", 1}));
    // The text now holds the UTF-8 bytes as they are. Line ends are converted regardless, which is
    // why LF still becomes CR LF.
    EXPECT_EQ(text, "„Hallo“ €\r\n");
    EXPECT_EQ(Describe(format), "LF bytes");
    ASSERT_EQ(SaveTextFile(Path("zitat.txt"), text, format), 0);
    EXPECT_EQ(Read("zitat.txt"), "„Hallo“ €\n");

    // The file on disk is still the original, so the same question comes again and can be answered
    // the other way.
    ASSERT_EQ(LoadTextFile(Path("zitat.txt"), text, format,
                           [](const std::vector<TMissingChar>&) { return true; }),
              0);
    EXPECT_EQ(text, "\"Hallo\" EUR\r\n");
    EXPECT_EQ(Describe(format), "LF UTF-8");

    Write("ascii.txt", "Hallo\n");
    bool called = false;
    ASSERT_EQ(LoadTextFile(Path("ascii.txt"), text, format,
                           [&](const std::vector<TMissingChar>&) {
                               called = true;
                               return true;
                           }),
              0);
    // ASCII has no missing characters, so the user must not be bothered.
    EXPECT_FALSE(called);
}

TEST_F(TextFileDisk, DirectoryDeviceAndReadOnlyFileAreRefused) {
    std::string text;
    TTextFormat format;
    EXPECT_EQ(LoadTextFile(dir_.string(), text, format), EISDIR);
    // /dev/zero has no end, so anything but an early refusal would read for ever.
    EXPECT_EQ(LoadTextFile("/dev/zero", text, format), EINVAL);
    // Mode bits do not stop root from writing, so the check below would say nothing.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    Write("fest.txt", "alt\n");
    ASSERT_EQ(::chmod(Path("fest.txt").c_str(), 0444), 0);
    // Renaming a new file over this one would need rights on the directory only, so the write
    // protection of the file itself has to be respected separately.
    EXPECT_EQ(SaveTextFile(Path("fest.txt"), "neu\r\n", TTextFormat{}), EACCES);
    EXPECT_EQ(Read("fest.txt"), "alt\n");
}

// Long random files: runs of ASCII, umlauts and line ends long enough for the block-wise decoding,
// with random fragments in between, so that every kind of byte falls on every place of a block.
std::string RandomLongFile(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> length(0, 200);
    std::string file;
    for (int n = std::uniform_int_distribution<int>(1, 40)(rng); n > 0; --n) {
        // Kinds 3 to 5 share the default branch, so about half the stretches are random fragments
        // between the long runs.
        switch (kind(rng)) {
            case 0:
                file += std::string(static_cast<size_t>(length(rng)), 'x');
                break;
            case 1:
                for (int i = length(rng); i > 0; --i) file += i % 3 == 0 ? "ä" : i % 3 ? "\n" : "ß";
                break;
            case 2:
                for (int i = length(rng); i > 0; --i) file += i % 7 == 0 ? "\n" : "Grüße ";
                break;
            default:
                file += RandomFile(rng);
                break;
        }
    }
    return file;
}

// The block-wise loops that take the bulk of a large file must decode exactly as the decoder does
// byte by byte, and a strict decoder must stop at the same byte for the same reason.
TEST(TextFileDecode, BlockWiseDecodingMatchesByteByByte) {
    std::mt19937 rng(77);
    for (int i = 0; i < 1500; ++i) {
        const std::string bytes = RandomLongFile(rng);
        // The fourth member is Windows, so the last two forms read single bytes as Windows-1252.
        for (const TTextFormat format :
             {TTextFormat{true, true, false}, TTextFormat{false, true, false},
              TTextFormat{true, false, false}, TTextFormat{false, false, false},
              TTextFormat{true, false, false, true}, TTextFormat{false, false, false, true}}) {
            for (bool strict : {false, true}) {
                TTextDecoder whole(format, strict);
                // Room for the worst case, so one call can take the whole file and the block-wise
                // loops get long runs to work on.
                std::string big(TTextDecoder::MaxText(bytes.size()), '\0');
                const TTextStep step = whole.Decode(bytes, big.data(), big.size());
                big.resize(step.Written);
                TTextDecoder single(format, strict);
                std::string small;
                size_t read = 0;
                char out[TTextDecoder::kMinRoom];
                // A strict decoder stops at what breaks its form and would read no further, so the
                // loop ends there as well.
                while (read < bytes.size() && single.Broken() == TTextDecoder::TBreak::None) {
                    const TTextStep s =
                        single.Decode(std::string_view(bytes).substr(read, 1), out, sizeof out);
                    small.append(out, s.Written);
                    read += s.Read;
                    if (s.Read == 0) break;
                }
                ASSERT_EQ(PrintToString(big), PrintToString(small))
                    << Describe(format) << (strict ? " strict " : " ") << PrintToString(bytes);
                // A strict decoder may hold the first bytes of a broken character it was fed
                // one by one; it has read them, but written nothing of them.
                if (!strict) {
                    ASSERT_EQ(step.Read, read) << Describe(format) << PrintToString(bytes);
                }
                // Equal text is not enough: the reason for stopping and the list of missing
                // characters must agree too, since a loader can act on both.
                ASSERT_EQ(whole.Broken(), single.Broken()) << Describe(format);
                ASSERT_EQ(whole.Missing(), single.Missing()) << Describe(format);
            }
        }
    }
}

TEST(TextFileDecode, StrictDecoderNamesWhatBrokeItsForm) {
    using TBreak = TTextDecoder::TBreak;
    struct Case {
        const char* name;
        std::string bytes;
        TTextFormat format;
        TBreak broken;
        size_t read;
    };
    const TTextFormat lfUtf8{true, true, false};
    const TTextFormat lfBytes{true, false, false};
    const Case cases[] = {
        {"CR in a LF file", "ab\r\n", lfUtf8, TBreak::LineEnds, 2},
        {"CR in an 8-bit LF file", "ab\r\n", lfBytes, TBreak::LineEnds, 2},
        {"Latin-1 umlaut", "Gr\xFC\xDF", lfUtf8, TBreak::Characters, 2},
        {"raw 0x14", "a\x14", lfUtf8, TBreak::Characters, 1},
        {"cut off at the end", "Gr\xC3", lfUtf8, TBreak::Characters, 3},
        {"valid", "Grüße\n", lfUtf8, TBreak::None, 8},
        {"8-bit without CR", "Gr\x81\n", lfBytes, TBreak::None, 4},
    };
    // The count read stops before the byte that breaks the form: 2 for "ab\r\n". "Gr\xC3" is read
    // in full, 3 bytes, because only Finish can tell that the rest of the character will not come.
    for (const Case& c : cases) {
        TTextDecoder decoder(c.format, true);
        char out[64];
        const TTextStep step = decoder.Decode(c.bytes, out, sizeof out);
        const size_t tail = decoder.Finish(out + step.Written, sizeof out - step.Written);
        EXPECT_EQ(decoder.Broken(), c.broken) << c.name;
        EXPECT_EQ(step.Read, c.read) << c.name;
        // Even for a text cut off inside a character, a strict decoder hands out nothing of the
        // broken part.
        EXPECT_EQ(tail, 0u) << c.name;
    }
    TTextDecoder bom(lfUtf8, true);
    char out[16];
    static_cast<void>(bom.Decode("\xEF\xBB\xBFja\n", out, sizeof out));
    // The decoder was started with a form without the mark and meets one at the start, so its own
    // form has to name it afterwards.
    EXPECT_EQ(Describe(bom.Format()), "LF UTF-8 BOM");
}

TEST(TextFileTyping, HoldsUtf8BytesOnlyForUnconvertedMostlyUtf8Texts) {
    struct Case {
        const char* name;
        TTextFormat format;
        std::string text;
        bool utf8;
    };
    const TTextFormat bytes{true, false, false};
    std::string fewBroken;
    // 80 umlauts and ß in valid UTF-8 stand against the one broken byte added below.
    for (int i = 0; i < 40; ++i) fewBroken += "Grüße ";
    fewBroken += "\xFC";
    std::string cp437Letter;
    // In each word 0x81 has no lead byte before it and 0xE1 is followed by ASCII, so not one valid
    // UTF-8 character turns up.
    for (int i = 0; i < 100; ++i)
        cp437Letter +=
            "Gr\x81\xE1"
            "e ";
    const Case cases[] = {
        {"converted UTF-8", TTextFormat{}, Cp("Grüße"), false},
        {"declined conversion", bytes, "„Hallo“ €", true},
        {"UTF-8 with one broken byte", bytes, fewBroken, true},
        {"code page 437 text", bytes, cp437Letter, false},
        {"Latin-1 text", bytes,
         "Gr\xFC\xDF"
         "e",
         false},
        {"ASCII with a raw 0x14", bytes, "a\x14 b", true},
    };
    // A converted text is code page 437 by its form, whatever its bytes look like. For an
    // unconverted one the bytes decide; a raw 0x14 keeps a file from being converted but is still
    // valid UTF-8.
    for (const Case& c : cases) EXPECT_EQ(HoldsUtf8Bytes(c.format, c.text), c.utf8) << c.name;
}

// Loading a file gives the text and form the scan and the decoder give, whatever the file holds
// and wherever the byte that decides its form stands (also far behind the first piece read).
TEST_F(TextFileDisk, LoadingGivesWhatScanAndDecodeGive) {
    // 300000 bytes of valid UTF-8 with LF, so a deciding byte added at the end contradicts all
    // that was read before it.
    const std::string mail = [] {
        std::string m;
        while (m.size() < 300000) m += "> Grüße aus Köln, schrieb Jürgen\n";
        return m;
    }();
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"UTF-8 mail", mail},
        {"Latin-1 byte at the end", mail + "Gr\xFC\xDF"
                                           "e\n"},
        {"CR at the end", mail + "Ende\r\n"},
        {"euro sign at the end", mail + "5 €\n"},
        {"byte order mark", "\xEF\xBB\xBF" + mail},
        {"cut off at the end", mail + "\xC3"},
        {"code page 437 with CR LF",
         "Gr\x81\xE1"
         "e\r\n" +
             std::string(200000, 'x') + "\r\n"},
        {"empty", ""},
    };
    std::mt19937 rng(3);
    std::vector<Case> all(std::begin(cases), std::end(cases));
    // Long random files join the fixed cases and go through the same checks.
    for (int i = 0; i < 40; ++i) all.push_back({"random", RandomLongFile(rng)});
    for (const Case& c : all) {
        Write("f.txt", c.bytes);
        const TTextScan scan = ScanText(c.bytes);
        for (bool agree : {false, true}) {
            std::string text;
            TTextFormat format;
            bool asked = false;
            ASSERT_EQ(LoadTextFile(Path("f.txt"), text, format,
                                   [&](const std::vector<TMissingChar>& missing) {
                                       asked = true;
                                       // The question must carry the full list with final counts,
                                       // as a scan of the whole file gives it, and not what the
                                       // first piece held.
                                       EXPECT_EQ(missing, scan.Missing);
                                       return agree;
                                   }),
                      0)
                << c.name;
            EXPECT_EQ(asked, !scan.Missing.empty()) << c.name;
            EXPECT_EQ(Describe(format), Describe(scan.FormatFor(agree))) << c.name;
            // Decoding anew with the form that was reported shows that text and form belong
            // together, also where the form had to change late in the file.
            ASSERT_EQ(PrintToString(text), PrintToString(DecodeText(c.bytes, format))) << c.name;
        }
    }
}

TEST_F(TextFileDisk, ReadErrorWhileLoadingIsReportedAndNothingIsTaken) {
    Write("brief.txt", std::string(500000, 'a'));
    TFaultyFiles files;
    // 300000 of the 500000 bytes are read without trouble, so the error comes when part of the
    // text is already there.
    files.Fail({.Call = TFaultyFiles::TCall::Read,
                .Error = EIO,
                .PathPart = Path("brief.txt"),
                .AfterBytes = 300000});
    std::string text = "bleibt";
    TTextFormat format{.LfOnly = false, .Utf8 = false, .Bom = false};
    EXPECT_EQ(LoadTextFile(Path("brief.txt"), text, format, TLoadOptions{}, files), EIO);
    // Neither text nor form may be touched by a load that fails halfway.
    EXPECT_EQ(text, "bleibt");
    EXPECT_EQ(Describe(format), "as-is bytes");
}

TEST_F(TextFileDisk, FilesWhoseSizeReadsAsZeroAreReadToTheirEnd) {
    std::string text;
    TTextFormat format;
    if (::access("/proc/cpuinfo", R_OK) != 0) GTEST_SKIP() << "no /proc/cpuinfo";
    // Files in /proc report a size of 0 but have content, so the loader has to read until the end
    // and not rely on the size.
    ASSERT_EQ(LoadTextFile("/proc/cpuinfo", text, format), 0);
    EXPECT_NE(text.find("processor"), std::string::npos);
}

TEST_F(TextFileDisk, LinesAreCountedOnTheWay) {
    struct Case {
        std::string bytes;
        uint64_t lines;
    };
    // The count is that of the CRs in the loaded text. "a\nb\r\n" has a CR and keeps its line
    // ends, so its lone LF is a character and only one line is counted.
    const Case cases[] = {{"a\nb\nc", 2},
                          {"a\r\nb\r", 2},
                          {"a\nb\r\n", 1},
                          {"", 0},
                          {std::string(400000, '\n'), 400000}};
    for (const Case& c : cases) {
        Write("z.txt", c.bytes);
        std::string text;
        TStringBlockForTest block(text);
        const TLoadResult r = LoadText(Path("z.txt"), block, {});
        ASSERT_TRUE(r.Ok());
        // The block may have been reserved larger than the text turned out to be; Length says how
        // much of it counts.
        text.resize(r.Length);
        EXPECT_EQ(r.Lines, static_cast<uint64_t>(std::count(text.begin(), text.end(), '\r')));
        EXPECT_EQ(r.Lines, c.lines);
    }
}

// Windows-1252 files, read as such when the caller asks: every character Windows-1252 and code
// page 437 share comes back as the same byte.
TEST(TextFileWindows, TablesGiveEveryByteBack) {
    const TWindowsChar* chars = WindowsChars();
    const int16_t* bytes = WindowsBytes();
    int shared = 0;
    // The first table starts at byte 0x80, hence the offset; the second is indexed by the code
    // page 437 code itself.
    for (int b = 0x80; b < 0x100; ++b) {
        const TWindowsChar c = chars[b - 0x80];
        // A negative code marks a byte without a counterpart in code page 437.
        if (c.Code < 0) continue;
        ++shared;
        EXPECT_EQ(bytes[c.Code], b) << std::hex << b;
    }
    EXPECT_EQ(shared, 56);  // ƒ, the umlauts, accented letters, signs such as § ¶ ° ½
    const std::string umlauts = Cp("äöüßÄÖÜ");
    const std::string windows = "\xE4\xF6\xFC\xDF\xC4\xD6\xDC";
    for (size_t i = 0; i < umlauts.size(); ++i) {
        // The loop above would also accept two tables that are wrong in the same way, so known
        // letters are checked as well: 0xE4 must give 0x84, the ä of code page 437.
        EXPECT_EQ(chars[static_cast<uint8_t>(windows[i]) - 0x80].Code,
                  static_cast<uint8_t>(umlauts[i]));
    }
}

TEST_F(TextFileDisk, WindowsTextsAreHeldDecodedAndSavedBackByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        bool windows;  // the caller's answer: a Windows text?
        bool agree;    // to replacing characters code page 437 lacks
        const char* form;
        std::string text;
    };
    const Case cases[] = {
        {"greeting",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\r\n",
         true, false, "as-is Windows", Cp("Grüße aus Köln\r\n")},
        {"not a Windows text",
         "Gr\xFC\xDF"
         "e\n",
         false, false, "LF bytes",
         "Gr\xFC\xDF"
         "e\r\n"},
        {"only umlaut is the last byte", "Tsch\xFC", true, false, "LF Windows", Cp("Tschü")},
        {"pound sign", "5 \xA3\n", true, false, "LF Windows", Cp("5 £\r\n")},
        {"undefined byte", "f\xFCr \x81\n", true, false, "LF bytes", "f\xFCr \x81\r\n"},
        {"raw 0x14", "\x14 f\xFCr\n", true, false, "LF bytes", "\x14 f\xFCr\r\n"},
        {"quotes kept as bytes",
         "\x84"
         "f\xFCr\x93\n",
         true, false, "LF bytes",
         "\x84"
         "f\xFCr\x93\r\n"},
        {"quotes replaced",
         "\x84"
         "f\xFCr\x93 5 \x80\n",
         true, true, "LF Windows", Cp("\"für\" 5 EUR\r\n")},
        {"pilcrow and section", "\xA7 5 \xB6 2 f\xFCr\n", true, false, "LF Windows",
         Cp("§ 5 ¶ 2 für\r\n")},
        {"UTF-8 is not asked about", "für\n", true, false, "LF UTF-8", Cp("für\r\n")},
    };
    // The caller's yes is not enough for the Windows form. An undefined byte such as 0x81, a raw
    // 0x14 or a refused replacement leaves the text as plain bytes, since it could not be saved
    // back unchanged otherwise.
    for (const Case& c : cases) {
        Write("w.txt", c.bytes);
        // Stays empty if the question is not put, which is what a valid UTF-8 file must lead to.
        std::string asked;
        TLoadOptions options;
        options.ReadAsWindows = [&](std::string_view bytes) {
            asked = bytes;
            return c.windows;
        };
        options.Agree = [&](const std::vector<TMissingChar>&) { return c.agree; };
        std::string text;
        TTextFormat format;
        ASSERT_EQ(LoadTextFile(Path("w.txt"), text, format, options), 0) << c.name;
        EXPECT_EQ(Describe(format), c.form) << c.name;
        EXPECT_EQ(PrintToString(text), PrintToString(c.text)) << c.name;
        if (Describe(format) != "LF UTF-8") {
            // The caller is shown the whole text with its bytes unconverted but its line ends
            // already turned into CR LF where the file is LF only.
            EXPECT_EQ(PrintToString(asked),
                      PrintToString(DecodeText(c.bytes, {.LfOnly = format.LfOnly, .Utf8 = false})))
                << c.name;
        } else {
            EXPECT_TRUE(asked.empty()) << c.name;
        }
        EXPECT_FALSE(HoldsUtf8Bytes(format, text)) << c.name;
        // Replaced characters do not come back, so only the cases without replacement must give
        // the file byte for byte.
        if (!c.agree) {
            ASSERT_EQ(SaveTextFile(Path("w.txt"), text, format), 0);
            EXPECT_EQ(PrintToString(Read("w.txt")), PrintToString(c.bytes)) << c.name;
        }
    }
}

TEST_F(TextFileDisk, WindowsTextWithATypedCharacterChangesOnlyThere) {
    const std::string file =
        "Gr\xFC\xDF"
        "e\r\nK\xF6ln\r\n";
    Write("w.txt", file);
    TLoadOptions options;
    options.ReadAsWindows = [](std::string_view) { return true; };
    std::string text;
    TTextFormat format;
    ASSERT_EQ(LoadTextFile(Path("w.txt"), text, format, options), 0);
    // Typed text is code page 437 like the rest; on saving, Ä has to become the Windows byte 0xC4.
    text.insert(text.find('K'), Cp("Ä"));
    ASSERT_EQ(SaveTextFile(Path("w.txt"), text, format), 0);
    EXPECT_EQ(PrintToString(Read("w.txt")), PrintToString("Gr\xFC\xDF"
                                                          "e\r\n\xC4K\xF6ln\r\n"));

    // A box character Windows-1252 lacks: the text is kept whole, as UTF-8.
    text += Cp("└─┘");
    // Only the characters change their form. The line ends stay as they are, so the file keeps its
    // CR LF.
    EXPECT_EQ(Describe(SaveFormat(format, text)), "as-is UTF-8");
    ASSERT_EQ(SaveTextFile(Path("w.txt"), text, format), 0);
    EXPECT_EQ(Read("w.txt"), "Grüße\r\nÄKöln\r\n└─┘");
}

}  // namespace
