// The help compiler on small sources, and the reader on what it writes and on damaged files.
#include "help/helpcompiler.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "sys/cp437.h"
#include "tv/helpfile.h"

namespace {

// Feeds small sources to the help compiler and loads its output into the reader, checking texts,
// line breaking rules and the places of cross references. Faulty sources must yield a line and a
// message and no output. The source below, with three topics, also serves as the sound file that
// is then damaged byte by byte, so a change to its topics or references shifts the offsets those
// cases rely on.
const char* const kSource =
    "# Eine kleine Hilfe\n"
    ".topic Index = 0\n"
    "Übersicht\n"
    "\n"
    "Siehe »{Datei öffnen:Oeffnen}« und\n"
    "»{Tasten:Tasten}«.\n"
    "\n"
    "\n"
    " Feste  Zeile {{x}\n"
    ".topic Oeffnen = 3\n"
    "Öffnet   eine Datei.   Zurück zum »{Index:Index}«.\n"
    "\n"
    ".topic Tasten = 0x100\n"
    " F1   Hilfe\n"
    " {Zur Übersicht:Index}\n";

std::string Compile(const std::string& source) {
    std::string file;
    THelpSourceError error;
    // EXPECT rather than ASSERT, because fatal assertions of GoogleTest can be used only in
    // functions returning void.
    EXPECT_TRUE(CompileHelp(source, file, error)) << error.Line << ": " << error.Message;
    return file;
}

// The compiled texts hold one code page 437 byte per character, so they are converted before being
// compared with the UTF-8 literals here.
std::string Utf8(const std::string& cp) { return Cp437ToUtf8(cp); }

TEST(HelpCompiler, TopicsParagraphsAndCrossReferences) {
    THelpFile help;
    ASSERT_TRUE(help.Load(Compile(kSource)));
    EXPECT_EQ(help.Contexts(), (std::vector<uint16_t>{0, 3, 0x100}));

    THelpTopic index = help.GetTopic(0);
    // The title, an empty line, the joined paragraph, an empty line for the two in the source, and
    // the fixed line.
    ASSERT_EQ(index.Paragraphs.size(), 5u);
    EXPECT_EQ(Utf8(index.Paragraphs[0].Text), "Übersicht");
    EXPECT_TRUE(index.Paragraphs[0].Wrap);
    EXPECT_EQ(index.Paragraphs[1].Text, "") << "an empty line, once for two";
    EXPECT_FALSE(index.Paragraphs[1].Wrap);
    EXPECT_EQ(Utf8(index.Paragraphs[2].Text), "Siehe »Datei öffnen« und »Tasten«.")
        << "lines of a paragraph are joined";
    // The leading space makes the line fixed, and the doubled brace in the source stands for a
    // single one.
    EXPECT_EQ(index.Paragraphs[4].Text, " Feste  Zeile {x}") << "a fixed line keeps its spaces";
    EXPECT_FALSE(index.Paragraphs[4].Wrap);
    ASSERT_EQ(index.CrossRefs.size(), 2u);
    EXPECT_EQ(index.CrossRefs[0].Paragraph, 2);
    // Offsets count characters of the compiled text, without the braces and the target name:
    // "Siehe »" takes 0 to 6. In UTF-8 it would be 8, as » has two bytes there.
    EXPECT_EQ(index.CrossRefs[0].Offset, 7);
    EXPECT_EQ(index.CrossRefs[0].Length, 12);
    EXPECT_EQ(index.CrossRefs[0].Target, 3);
    EXPECT_EQ(index.CrossRefs[1].Offset, 26);
    EXPECT_EQ(index.CrossRefs[1].Length, 6);
    EXPECT_EQ(index.CrossRefs[1].Target, 0x100);

    THelpTopic open = help.GetTopic(3);
    ASSERT_EQ(open.Paragraphs.size(), 1u) << "empty lines at the end are dropped";
    // In running text several spaces shrink to one, so the reference offset of 31 applies to the
    // shortened text.
    EXPECT_EQ(Utf8(open.Paragraphs[0].Text), "Öffnet eine Datei. Zurück zum »Index«.");
    ASSERT_EQ(open.CrossRefs.size(), 1u);
    EXPECT_EQ(open.CrossRefs[0].Offset, 31);
    EXPECT_EQ(open.CrossRefs[0].Target, 0);

    THelpTopic keys = help.GetTopic(0x100);
    ASSERT_EQ(keys.CrossRefs.size(), 1u) << "a reference alone on a fixed line needs no marks";
    EXPECT_EQ(keys.CrossRefs[0].Offset, 1);
    EXPECT_EQ(keys.CrossRefs[0].Paragraph, 1);

    // An unknown number still yields a topic that can be shown, with one paragraph; HasTopic is
    // what tells the two apart.
    THelpTopic missing = help.GetTopic(7);
    ASSERT_EQ(missing.Paragraphs.size(), 1u);
    EXPECT_EQ(Utf8(missing.Paragraphs[0].Text), "Zu diesem Thema gibt es keine Hilfe.");
    EXPECT_FALSE(help.HasTopic(7));
    EXPECT_TRUE(help.HasTopic(0x100));
}

// A reference needs its »…« in running text even when alone on its line; on a fixed line it needs
// them as soon as other text stands beside it.
TEST(HelpCompiler, RefusesFaultySourcesAndNamesTheLine) {
    struct TCase {
        const char* Source;
        // Counted from 1. What is found lacking only at the end is reported one past the last
        // line: two lines without a topic 0 give 3, and an empty source gives 1.
        int Line;
        // Only a part of the message, so the wording around it may change.
        const char* Says;
    } cases[] = {
        {".topic Index = 0\nSiehe »{da:Nirgends}«.\n", 2, "unbekanntes Thema „Nirgends“"},
        {".topic Index = 0\n\n.topic B = 1\nx\n»{a:Index}« »{b:Fehlt}«\n", 5, "„Fehlt“"},
        // A reference in running text without its marks would read as part of the sentence.
        {".topic Index = 0\nMehr unter\n{Hilfe:Index}.\n", 3, "„Hilfe:Index“ im Fließtext ohne"},
        {".topic Index = 0\nSiehe »{Hilfe:Index}.\n", 2, "ohne »…«"},
        {".topic Index = 0\nSiehe {Hilfe:Index}«.\n", 2, "ohne »…«"},
        {".topic Index = 0\n{Hilfe:Index}\n", 2, "ohne »…«"},
        {".topic Index = 0\n Liste {Hilfe:Index}\n", 2, "ohne »…«"},
        {"Text\n.topic Index = 0\n", 1, "vor dem ersten"},
        {".topic Index = 0\n.topic Index = 1\n", 2, "schon definiert (Zeile 1)"},
        {".topic A = 0\n.topic B = 0\n", 2, "hat schon das Thema „A“"},
        {".topic Index = 70000\n", 1, ".topic NAME = NUMMER"},
        {".topic Index 0\n", 1, ".topic NAME = NUMMER"},
        {".topic Ein Thema = 0\n", 1, ".topic NAME = NUMMER"},
        {".topic A = 1\ntext\n", 3, "Nummer 0"},
        {".topic Index = 0\n{offen:Index\n", 2, "schließende Klammer"},
        {".topic Index = 0\n{ohne Ziel}\n", 2, "{Text:NAME}"},
        {".topic Index = 0\n{:Index}\n", 2, "{Text:NAME}"},
        {".topic Index = 0\nTab\there\n", 2, "Steuerzeichen"},
        {".topic Index = 0\nEuro €\n", 2, "Codepage 437"},
        {".topic Index = 0\n 12345678901234567890123456789012345678901234567\n", 2,
         "länger als 46"},
        {"", 1, "kein Thema"},
    };
    for (const TCase& c : cases) {
        // Filled beforehand to show that a failed compilation leaves the caller's string alone.
        std::string file = "unverändert";
        THelpSourceError error;
        EXPECT_FALSE(CompileHelp(c.Source, file, error)) << c.Source;
        EXPECT_EQ(error.Line, c.Line) << c.Source;
        EXPECT_NE(error.Message.find(c.Says), std::string::npos) << c.Source << error.Message;
        EXPECT_EQ(file, "unverändert");
    }
}

// Little-endian helpers to damage a compiled file at known places.
void Put16(std::string& s, size_t at, uint16_t v) {
    s[at] = static_cast<char>(v & 0xFF);
    s[at + 1] = static_cast<char>(v >> 8);
}
void Put32(std::string& s, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}
uint32_t Get32(const std::string& s, size_t at) {
    uint32_t v = 0;
    // Starts with the highest byte. The cast matters where char is signed: 0x80 would otherwise be
    // widened to 0xFFFFFF80 and overwrite the upper bits.
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(s[at + i]);
    return v;
}

TEST(HelpFile, DamagedFilesAreRefusedOrShowTheNoHelpText) {
    const std::string good = Compile(kSource);
    // Index entries start at 16, ten bytes each: context, offset, length.
    const size_t entry1 = 16 + 10;  // topic 3
    // An entry has its context at 0, its offset at 2 and its length at 6. The offset counts from
    // the start of the file, so it can index the string directly.
    const uint32_t record1 = Get32(good, entry1 + 2);
    struct TCase {
        const char* What;
        std::string Bytes;
        // Damage to the header or the index refuses the whole file; damage inside a record lets it
        // open and costs only that topic.
        bool Opens;
    };
    // Each case changes a fresh copy, so damages do not add up.
    auto with = [&](auto change) {
        std::string s = good;
        change(s);
        return s;
    };
    // The entry with context 0 repeats that of the first topic, so equal contexts are refused as
    // well as falling ones. The offset 0xFFFFFFF0 lies so high that adding the record's length in
    // 32 bits would wrap round to a small number. Offset 20 falls into the index, which covers 16
    // to 45 with three entries.
    std::vector<TCase> cases = {
        {"empty", "", false},
        {"cut inside the header", good.substr(0, 10), false},
        {"cut short", good.substr(0, good.size() - 1), false},
        {"longer than it says", good + "x", false},
        {"foreign magic", with([](std::string& s) { s[0] = 'X'; }), false},
        {"other version", with([](std::string& s) { Put16(s, 8, 2); }), false},
        {"no topics", with([](std::string& s) { Put16(s, 10, 0); }), false},
        {"more topics than the file holds", with([](std::string& s) { Put16(s, 10, 9000); }),
         false},
        {"contexts out of order", with([&](std::string& s) { Put16(s, entry1, 0); }), false},
        {"offset beyond the file", with([&](std::string& s) { Put32(s, entry1 + 2, 0xFFFFFFF0); }),
         false},
        {"length beyond the file", with([&](std::string& s) { Put32(s, entry1 + 6, 0x7FFFFFFF); }),
         false},
        {"record inside the index", with([&](std::string& s) { Put32(s, entry1 + 2, 20); }), false},
        {"paragraph count too large", with([&](std::string& s) { Put16(s, record1, 500); }), true},
        {"paragraph flags unknown", with([&](std::string& s) { s[record1 + 2] = 0x05; }), true},
        {"reference beyond its paragraph", with([&](std::string& s) {
             // Topic 3 has a single reference, which fills the last 8 bytes of its record. The
             // 60000 written into it points far beyond the paragraph of 38 characters.
             size_t refs = Get32(s, entry1 + 2) + Get32(s, entry1 + 6) - 8;
             Put16(s, refs + 2, 60000);
         }),
         true},
        {"control character in a text", with([&](std::string& s) { s[record1 + 5] = 0x1B; }), true},
    };
    for (const TCase& c : cases) {
        THelpFile help;
        EXPECT_EQ(help.Load(c.Bytes), c.Opens) << c.What;
        if (!c.Opens) {
            // A refused file must not leave some of its topics behind in the reader.
            EXPECT_TRUE(help.Contexts().empty()) << c.What;
            continue;
        }
        // The damaged topic reads as missing; the others are untouched.
        EXPECT_FALSE(help.HasTopic(3)) << c.What;
        EXPECT_EQ(Utf8(help.GetTopic(3).Paragraphs[0].Text), "Zu diesem Thema gibt es keine Hilfe.")
            << c.What;
        EXPECT_TRUE(help.HasTopic(0)) << c.What;
        EXPECT_TRUE(help.HasTopic(0x100)) << c.What;
    }
}

TEST(HelpFile, MissingFileDoesNotOpen) {
    THelpFile help;
    EXPECT_FALSE(help.Open("/nonexistent/tavio15.hlp"));
    // A directory is a case of its own: on Linux it can be opened for reading, and only the read
    // fails.
    EXPECT_FALSE(help.Open("/"));
}

}  // namespace
