/*
 * Checks how the bytes of a text file become the program's text and how saving gives them back.
 * Tests on disk go through the load and save functions; the others drive TTextDecoder and
 * TTextEncoder directly, in small pieces or whole against byte by byte. One TTextFormat links both
 * ways: loading finds it, and saving needs it to restore the bytes. Conversions of the whole text
 * serve as the measure for those in pieces, and random files from fixed seeds widen the tables of
 * cases.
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

#include "sys/textfile_io.h"
#include "sys/unicode.h"
#include "tests/sys/faultyfiles.h"

namespace {

using ::testing::ElementsAre;
using ::testing::PrintToString;

// Feeds the pieces through a buffer of the given room, as a caller filling a fixed block would.
std::string DecodeInPieces(std::string_view bytes, const TTextFormat& format, size_t piece,
                           size_t room, bool* faithful = nullptr) {
    TTextDecoder decoder(format);
    std::string text;
    std::vector<char> buffer(room);
    // A piece may end inside a character or a line end, so one decoder has to serve the whole text
    // and carry unfinished sequences over to the next call.
    for (size_t at = 0; at < bytes.size(); at += piece) {
        std::string_view rest = bytes.substr(at, piece);
        while (!rest.empty()) {
            const TTextStep step = decoder.Decode(rest, buffer.data(), room);
            EXPECT_TRUE(step.Read > 0 || step.Written > 0) << "no progress";
            // Without this return, a decoder that neither reads nor writes would keep the loop
            // going for ever. faithful then stays as the caller set it.
            if (step.Read == 0 && step.Written == 0) return text;
            text.append(buffer.data(), step.Written);
            rest.remove_prefix(step.Read);
        }
    }
    // Finish hands out what is still held back at the end, such as the lone \xC3 of a file cut off
    // inside a character.
    text.append(buffer.data(), decoder.Finish(buffer.data(), room));
    if (faithful != nullptr) *faithful = decoder.Faithful();
    return text;
}

// The way back for DecodeInPieces, with the same carrying over between pieces. With replace set,
// characters the form lacks are written as their substitutes.
std::string EncodeInPieces(std::string_view text, const TTextFormat& format, size_t piece,
                           size_t room, bool replace = false) {
    TTextEncoder encoder(format, replace);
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
    bytes.append(buffer.data(), encoder.Finish(buffer.data(), room));
    return bytes;
}

// A short name that the case tables can compare. Utf8 is looked at first, then Windows, then
// WindowsUmlauts, so a form with several set shows the first one.
std::string Describe(const TTextFormat& f) {
    std::ostringstream s;
    s << (f.LfOnly ? "LF" : "as-is")
      << (f.Utf8             ? " UTF-8"
          : f.Windows        ? " Windows"
          : f.WindowsUmlauts ? " 437+umlauts"
                             : " 437")
      << (f.Bom ? " BOM" : "");
    return s.str();
}

// Size 1 splits every longer sequence, 16 and 17 lie at and just past a block of sixteen, and
// 32768 takes any table entry in one go.
constexpr size_t kPieces[] = {1, 2, 3, 5, 16, 17, 32768};
constexpr size_t kRooms[] = {TTextDecoder::kMinRoom, 17, 1 << 20};

// Lends a string as the target of LoadText. Reserve may ask for more than the text needs, so the
// caller cuts the string to the reported length afterwards.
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
        // Gives the owner full rights again first, as a directory without them could not be
        // emptied; the error codes keep a failure here from throwing.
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

// Every kind of file: its form is found, its text is what the program holds (UTF-8, CR LF, bytes
// that are no UTF-8 as escapes), and saving gives its bytes back, through any pieces and rooms.
TEST_F(TextFileDisk, EveryKindOfFileIsHeldAsUnicodeAndSavedBackByteForByte) {
    // A byte that is no UTF-8 is held as the lone surrogate U+DC00 plus its value, in three bytes:
    // 0x80 becomes U+DC80, written ED B2 80, and 0xFF becomes U+DCFF, written ED B3 BF. The same
    // three bytes found in a file are no valid UTF-8 either, so each of them is escaped and three
    // bytes grow to nine.
    const std::string esc80 = "\xED\xB2\x80", escFF = "\xED\xB3\xBF", escC3 = "\xED\xB3\x83";
    struct Case {
        const char* name;
        std::string bytes;
        const char* form;
        std::string text;
    };
    // Some literals are split after an escape because a following e would be read as another hex
    // digit. The strings with NUL bytes give their length, as they would otherwise end at the
    // first NUL: five bytes in the file, six with the added CR.
    const Case cases[] = {
        {"ASCII with LF", "Hallo Welt,\nzweite Zeile.\n", "LF UTF-8",
         "Hallo Welt,\r\nzweite Zeile.\r\n"},
        {"UTF-8 mail", "„nur“ 12 € – Łukasz 👍\n> Grüße\n", "LF UTF-8",
         "„nur“ 12 € – Łukasz 👍\r\n> Grüße\r\n"},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBF\xC3\x84rger\r\n", "as-is UTF-8 BOM",
         "Ärger\r\n"},
        {"byte order mark alone", "\xEF\xBB\xBF", "LF UTF-8 BOM", ""},
        {"UTF-8 with a few invalid bytes", "Grüße, Jürgen \xFF und \x80\n", "LF UTF-8",
         "Grüße, Jürgen " + escFF + " und " + esc80 + "\r\n"},
        {"UTF-8 cut off at the end", "Grüße Grüße Gr\xC3", "LF UTF-8", "Grüße Grüße Gr" + escC3},
        {"the bytes of an escape in a file", "äöü\xED\xB2\x80", "LF UTF-8",
         "äöü\xED\xB3\xAD\xED\xB2\xB2" + esc80},
        {"mixed CR LF and LF", "eins\r\nzwei\ndrei\r\n", "as-is UTF-8", "eins\r\nzwei\ndrei\r\n"},
        {"lone CR", "alt\rneu\r", "as-is UTF-8", "alt\rneu\r"},
        {"code page 437 with CR LF",
         "Gr\x81\xE1"
         "e\r\nK\x94ln \xC4\xC4\r\n",
         "as-is 437", "Grüße\r\nKöln ──\r\n"},
        {"code page 437 with LF",
         "\x8E"
         "rger\n",
         "LF 437", "Ärger\r\n"},
        {"Latin-1 read as code page 437",
         "Gr\xFC\xDF"
         "e\n",
         "LF 437", "Grⁿ▀e\r\n"},
        {"control codes stay control codes", "\x14 5 \x15 2\t\x01\x1B\n", "LF UTF-8",
         "\x14 5 \x15 2\t\x01\x1B\r\n"},
        {"NUL bytes", std::string("a\0b\n\0", 5), "LF UTF-8", std::string("a\0b\r\n\0", 6)},
        {"only line ends", "\n\n", "LF UTF-8", "\r\n\r\n"},
        {"empty", "", "LF UTF-8", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("t.txt", c.bytes);
        std::string text;
        TTextFormat format;
        ASSERT_EQ(LoadTextFile(Path("t.txt"), text, format), 0);
        EXPECT_EQ(Describe(format), c.form);
        EXPECT_EQ(PrintToString(text), PrintToString(c.text));
        EXPECT_TRUE(UnstorableChars(format, text).empty());
        ASSERT_EQ(SaveTextFile(Path("t.txt"), text, format), 0);
        EXPECT_EQ(PrintToString(Read("t.txt")), PrintToString(c.bytes));
        for (size_t piece : kPieces) {
            for (size_t room : kRooms) {
                bool faithful = false;
                ASSERT_EQ(PrintToString(DecodeInPieces(c.bytes, format, piece, room, &faithful)),
                          PrintToString(text))
                    << "piece " << piece << ", room " << room;
                EXPECT_TRUE(faithful);
                ASSERT_EQ(PrintToString(EncodeInPieces(text, format, piece, room)),
                          PrintToString(c.bytes))
                    << "piece " << piece << ", room " << room;
            }
        }
    }
}

// What code page 437 and Windows-1252 cannot store is listed for the question before saving; with
// replacements it is written as those, nothing else changes.
TEST(TextFileSave, CharactersAFormLacksAreListedAndReplacedOnlyWhenAsked) {
    const TTextFormat cp437{.LfOnly = false, .Utf8 = false};
    const TTextFormat windows{.LfOnly = false, .Utf8 = false, .Windows = true};
    // The three bytes before the line end are the escape of 0x81, which the forms below write as
    // that raw byte, so it is not asked about.
    const std::string text = "„nur“ 12 € – Łukasz 👍 Grüße § \xED\xB2\x81\r\n€";
    EXPECT_TRUE(UnstorableChars(TTextFormat{}, text).empty());
    // Listed in order of first appearance with the count: € stands twice, so it has 2. The section
    // sign is not in the list because code page 437 stores it as 0x15.
    EXPECT_THAT(UnstorableChars(cp437, text),
                ElementsAre(TMissingChar{U'„', "\"", 1}, TMissingChar{U'“', "\"", 1},
                            TMissingChar{U'€', "EUR", 2}, TMissingChar{U'–', "-", 1},
                            TMissingChar{U'Ł', "L", 1}, TMissingChar{U'👍', "?", 1}));
    EXPECT_THAT(UnstorableChars(windows, text),
                ElementsAre(TMissingChar{U'Ł', "L", 1}, TMissingChar{U'👍', "?", 1}));
    // A character split by the gap is still one.
    const size_t euro = text.find("€");
    EXPECT_EQ(UnstorableChars(cp437, text.substr(0, euro + 1), text.substr(euro + 1)),
              UnstorableChars(cp437, text));
    // The places of those characters, for putting the replacements into the text, wherever the
    // gap splits it.
    const std::vector<TUnstorablePlace> places = UnstorablePlaces(cp437, text);
    // Six different characters but seven places, as € is there twice. Offsets and lengths are in
    // bytes of the UTF-8 text.
    ASSERT_EQ(places.size(), 7u);
    EXPECT_EQ(places.front(), (TUnstorablePlace{0, 3, U'„'}));
    EXPECT_EQ(places[5], (TUnstorablePlace{text.find("👍"), 4, U'👍'}));
    EXPECT_EQ(places.back(), (TUnstorablePlace{text.size() - 3, 3, U'€'}));
    // Cutting at each byte, both ends included, also splits inside the multi-byte characters and
    // leaves one side empty.
    for (size_t cut = 0; cut <= text.size(); ++cut)
        EXPECT_EQ(UnstorablePlaces(cp437, text.substr(0, cut), text.substr(cut)), places) << cut;
    EXPECT_TRUE(UnstorablePlaces(TTextFormat{}, text).empty());
    // A U+FFFD of the text is a character like any other and is asked about; only a lone byte
    // that starts no character is written as it is.
    EXPECT_THAT(UnstorableChars(cp437, "a \xEF\xBF\xBD b \xFF"),
                ElementsAre(TMissingChar{kReplacementChar, "?", 1}));

    // Both the ü and the escape of 0x81 end up as byte 0x81 here, since that byte is ü in code
    // page 437.
    EXPECT_EQ(PrintToString(EncodeText(text, cp437, true)),
              PrintToString("\"nur\" 12 EUR - Lukasz ? Gr\x81\xE1"
                            "e \x15 \x81\r\nEUR"));
    EXPECT_EQ(PrintToString(EncodeText(text, windows, true)),
              PrintToString("\x84nur\x93 12 \x80 \x96 Lukasz ? Gr\xFC\xDF"
                            "e \xA7 \x81\r\n\x80"));
    for (size_t piece : kPieces) {
        EXPECT_EQ(EncodeInPieces(text, cp437, piece, TTextEncoder::kMinRoom, true),
                  EncodeText(text, cp437, true))
            << piece;
    }
}

TEST_F(TextFileDisk, DirectoryDeviceAndReadOnlyFileAreRefused) {
    std::string text;
    TTextFormat format;
    EXPECT_EQ(LoadTextFile(dir_.string(), text, format), EISDIR);
    // This device never ends, so it has to be refused by its kind and not read to the end.
    EXPECT_EQ(LoadTextFile("/dev/zero", text, format), EINVAL);
    // Root passes the permission check, so the save below would succeed and tell nothing. The
    // checks above still count.
    if (::geteuid() == 0) GTEST_SKIP() << "root may write any file";
    Write("fest.txt", "alt\n");
    ASSERT_EQ(::chmod(Path("fest.txt").c_str(), 0444), 0);
    EXPECT_EQ(SaveTextFile(Path("fest.txt"), "neu\r\n", TTextFormat{}), EACCES);
    EXPECT_EQ(Read("fest.txt"), "alt\n");
}

TEST_F(TextFileDisk, WindowsTextsAreHeldDecodedAndSavedBackByteForByte) {
    struct Case {
        const char* name;
        std::string bytes;
        bool windows;  // the caller's answer: a Windows text?
        const char* form;
        std::string text;
        std::string saved;  // when not the file's bytes
    };
    // Byte 0x81 has no meaning in Windows-1252. It is held as ü, like the 0xFC before it, and both
    // are saved as 0x81, so Gr\xFC\xDF comes back as Gr\x81\xE1 and that file changes.
    const Case cases[] = {
        {"greeting",
         "Gr\xFC\xDF"
         "e aus K\xF6ln\r\n",
         true, "as-is Windows", "Grüße aus Köln\r\n", ""},
        {"not a Windows text",
         "Gr\xFC\xDF"
         "e\n",
         false, "LF 437", "Grⁿ▀e\r\n", ""},
        {"quotes and euro",
         "\x84"
         "f\xFCr\x93 5 \x80\n",
         true, "LF Windows", "„für“ 5 €\r\n", ""},
        {"raw 0x14", "\x14 f\xFCr\n", true, "LF Windows", "\x14 für\r\n", ""},
        // No valid Windows-1252: the seven umlaut codes still become umlauts, the rest is code
        // page 437, and saving writes code page 437.
        {"undefined byte",
         "Gr\xFC\xDF"
         "e \x81\n",
         true, "LF 437+umlauts", "Grüße ü\r\n",
         "Gr\x81\xE1"
         "e \x81\n"},
        {"UTF-8 is not asked about", "für\n", true, "LF UTF-8", "für\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("w.txt", c.bytes);
        std::string asked;
        TLoadOptions options;
        options.ReadAsWindows = [&](std::string_view bytes) {
            asked = bytes;
            return c.windows;
        };
        std::string text;
        TTextFormat format;
        ASSERT_EQ(LoadTextFile(Path("w.txt"), text, format, options), 0);
        EXPECT_EQ(Describe(format), c.form);
        EXPECT_EQ(PrintToString(text), PrintToString(c.text));
        // UTF-8 must be settled without the question; otherwise the callback has to see the whole
        // file.
        EXPECT_EQ(asked, format.Utf8 ? "" : c.bytes);
        ASSERT_EQ(SaveTextFile(Path("w.txt"), text, format), 0);
        EXPECT_EQ(PrintToString(Read("w.txt")), PrintToString(c.saved.empty() ? c.bytes : c.saved));
    }
}

// A random file of fragments that stress the rules: umlauts, missing characters, invalid bytes,
// line ends of every kind and byte order marks.
std::string RandomFile(std::mt19937& rng) {
    // Neighbours can join: \xC3 followed by \xA7 makes a valid character, while alone each is an
    // invalid byte. The NUL is built with its length, as a plain literal would be empty.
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
        "\xED\xB2\x80",
        "\x81",
    };
    std::uniform_int_distribution<size_t> length(0, 40);
    std::uniform_int_distribution<size_t> pick(0, fragments.size() - 1);
    std::string file;
    for (size_t n = length(rng); n > 0; --n) file += fragments[pick(rng)];
    return file;
}

// Piece and room sizes small enough to split every sequence and large enough for the runs that
// are checked sixteen bytes at a time.
size_t RandomSize(std::mt19937& rng) {
    // The longest random file has 40 fragments of at most 6 bytes, 240 in all, so 1 << 16 takes it
    // whole.
    static const size_t sizes[] = {1, 2, 3, 5, 8, 9, 16, 31, 64, 1 << 16};
    return sizes[std::uniform_int_distribution<size_t>(0, std::size(sizes) - 1)(rng)];
}

TEST(TextFileRoundTrip, RandomFilesComeBackUnchangedInEveryForm) {
    // The fixed seed makes a failure repeatable with the same standard library; the distributions
    // may differ in another.
    std::mt19937 rng(1234);
    for (int i = 0; i < 3000; ++i) {
        const std::string bytes = RandomFile(rng);
        const size_t piece = RandomSize(rng);
        // Sizes below kMinRoom are raised to it; in less room a step may be unable to write
        // anything.
        const size_t room = std::max(RandomSize(rng), TTextDecoder::kMinRoom);
        // The form is imposed, not found, so bytes of any kind must survive a form that does not
        // suit them. LfOnly is off because the files mix line ends, which then stay as they are.
        for (const TTextFormat format :
             {TTextFormat{.LfOnly = false}, TTextFormat{.LfOnly = false, .Utf8 = false},
              TTextFormat{.LfOnly = false, .Utf8 = false, .Windows = true}}) {
            bool faithful = false;
            const std::string text = DecodeInPieces(bytes, format, piece, room, &faithful);
            ASSERT_EQ(text, DecodeText(bytes, format)) << PrintToString(bytes);
            // Windows-1252 keeps its five undefined bytes only as escapes.
            ASSERT_TRUE(faithful || format.Windows) << PrintToString(bytes);
            ASSERT_EQ(PrintToString(EncodeInPieces(text, SaveFormat(format, text), piece, room)),
                      PrintToString(bytes))
                << Describe(format);
        }
    }
}

// Long random files: runs of ASCII, umlauts and line ends long enough for the block-wise decoding,
// with random fragments in between, so that every kind of byte falls on every place of a block.
std::string RandomLongFile(std::mt19937& rng) {
    std::uniform_int_distribution<int> kind(0, 5);
    std::uniform_int_distribution<int> length(0, 200);
    std::string file;
    for (int n = std::uniform_int_distribution<int>(1, 40)(rng); n > 0; --n) {
        switch (kind(rng)) {
            case 0:
                file += std::string(static_cast<size_t>(length(rng)), 'x');
                break;
            case 1:
                for (int i = length(rng); i > 0; --i) file += i % 3 == 0 ? "ä" : i % 3 ? "\n" : "ß";
                break;
            case 2:
                for (int i = length(rng); i > 0; --i) file += i % 7 == 0 ? "\n" : "Grüße ";
                // Six words of 8 bytes and one line end make 49 bytes, one more than three blocks
                // of sixteen, so each round moves the characters by one place in their block.
                break;
            default:
                file += RandomFile(rng);
                break;
        }
    }
    return file;
}

// The block-wise loops that take the bulk of a large file must decode exactly as the decoder does
// byte by byte, and a strict decoder must give up its form at the same place.
TEST(TextFileDecode, BlockWiseDecodingMatchesByteByByte) {
    std::mt19937 rng(77);
    for (int i = 0; i < 300; ++i) {
        const std::string bytes = RandomLongFile(rng);
        for (const TTextFormat format :
             {TTextFormat{true, true}, TTextFormat{false, true}, TTextFormat{true, false},
              TTextFormat{false, false}, TTextFormat{true, false, false, true}}) {
            // A strict decoder gives up a form the bytes do not fit, which Broken() reports; the
            // other kind is checked on the same bytes.
            for (bool strict : {false, true}) {
                TTextDecoder whole(format, strict);
                // MaxText is the upper limit for this many bytes, so a single Decode call is
                // enough.
                std::string big(TTextDecoder::MaxText(bytes.size()), '\0');
                const TTextStep step = whole.Decode(bytes, big.data(), big.size());
                big.resize(step.Written);
                // Cut to the written text above, now lengthened by kMinRoom so that Finish has
                // somewhere to write, then cut to the real end.
                big.resize(big.size() + TTextDecoder::kMinRoom);
                big.resize(step.Written +
                           whole.Finish(big.data() + step.Written, TTextDecoder::kMinRoom));
                TTextDecoder single(format, strict);
                std::string small;
                size_t read = 0;
                char out[TTextDecoder::kMinRoom];
                for (; read < bytes.size(); ++read) {
                    const TTextStep s =
                        single.Decode(std::string_view(bytes).substr(read, 1), out, sizeof out);
                    // A byte left unread means the decoder takes no more; going on would skip it
                    // and feed the next.
                    if (s.Read == 0) break;
                    small.append(out, s.Written);
                }
                small.append(out, single.Finish(out, sizeof out));
                ASSERT_EQ(whole.Broken(), single.Broken()) << Describe(format);
                // Text is compared only if neither gave up. One test is enough, as both were just
                // found to agree.
                if (whole.Broken() == TTextDecoder::TBreak::None) {
                    ASSERT_EQ(PrintToString(big), PrintToString(small))
                        << Describe(format) << " strict " << strict;
                }
            }
        }
    }
}

TEST_F(TextFileDisk, ReadErrorWhileLoadingIsReportedAndNothingIsTaken) {
    Write("brief.txt", std::string(500000, 'a'));
    TFaultyFiles files;
    files.Fail({.Call = TFaultyFiles::TCall::Read,
                .Error = EIO,
                .PathPart = Path("brief.txt"),
                .AfterBytes = 300000});
    std::string text = "bleibt";
    // Values that loading this file would change, so that an assignment made before the error
    // shows.
    TTextFormat format{.LfOnly = false, .Utf8 = false, .Bom = false};
    EXPECT_EQ(LoadTextFile(Path("brief.txt"), text, format, TLoadOptions{}, files), EIO);
    EXPECT_EQ(text, "bleibt");
    EXPECT_EQ(Describe(format), "as-is 437");
}

TEST_F(TextFileDisk, FilesWhoseSizeReadsAsZeroAreReadToTheirEnd) {
    std::string text;
    TTextFormat format;
    if (::access("/proc/cpuinfo", R_OK) != 0) GTEST_SKIP() << "no /proc/cpuinfo";
    ASSERT_EQ(LoadTextFile("/proc/cpuinfo", text, format), 0);
    EXPECT_NE(text.find("processor"), std::string::npos);
}

TEST_F(TextFileDisk, LinesAreCountedOnTheWay) {
    struct Case {
        std::string bytes;
        uint64_t lines;
    };
    // "a\nb\r\n" counts 1, as a bare LF is no line end in a file with mixed ends, while a lone CR
    // is counted. The last case doubles to 800000 bytes when each LF gets its CR.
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
        text.resize(r.Length);
        // In the text held, each line end counted has exactly one CR, so the CRs give an
        // independent count.
        EXPECT_EQ(r.Lines, static_cast<uint64_t>(std::count(text.begin(), text.end(), '\r')));
        EXPECT_EQ(r.Lines, c.lines);
    }
}

}  // namespace
