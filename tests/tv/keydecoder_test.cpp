#include "tv/driver/keydecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

class KeyDecoderTest : public ::testing::Test {
protected:
    int64_t nowMs_ = 1000;
    // The decoder asks for the time through this lambda, so a test moves time by assigning nowMs_
    // and never has to wait. nowMs_ is declared first so that it has its value before the decoder
    // is built.
    TKeyDecoder decoder_{[this] { return nowMs_; }};

    // Feeds the bytes and takes every event, resolving what is left as after the Esc wait.
    std::vector<TEvent> Decode(const std::string& bytes) {
        // The first loop takes whatever is complete without waiting, the second forces a decision
        // on the rest. Running both leaves the buffer empty, which the table tests rely on because
        // they reuse one decoder for all rows.
        decoder_.Feed(bytes);
        std::vector<TEvent> events;
        TEvent ev;
        while (decoder_.Next(ev, true)) events.push_back(ev);
        while (decoder_.Next(ev, false)) events.push_back(ev);
        return events;
    }

    // Reads the key part of each event without looking at What, so it is meant only for input that
    // yields nothing but keys.
    std::u32string Chars(const std::string& bytes) {
        std::u32string chars;
        for (const TEvent& ev : Decode(bytes)) chars.push_back(ev.KeyDown.Char);
        return chars;
    }

    // An event that is no key becomes 0xFFFF instead of being left out, so the result also shows
    // where a mouse event came among the keys.
    std::vector<uint16_t> KeyCodes(const std::string& bytes) {
        std::vector<uint16_t> codes;
        for (const TEvent& ev : Decode(bytes)) {
            codes.push_back(ev.What == evKeyDown ? ev.KeyDown.KeyCode : 0xFFFF);
        }
        return codes;
    }
};

// The bytes are a C string, so a row cannot hold a 0 byte; the Ctrl+Space case is tested elsewhere
// with an explicit length. shiftState is compared as a whole, so an extra modifier bit fails the
// row.
struct KeyCase {
    const char* bytes;
    uint16_t keyCode;
    uint16_t shiftState;
};

// The bytes of c decode to its one key, with its modifiers.
void ExpectKey(const std::vector<TEvent>& events, const KeyCase& c) {
    const std::string name = ::testing::PrintToString(std::string(c.bytes));
    ASSERT_EQ(events.size(), 1u) << name;
    EXPECT_EQ(events[0].What, evKeyDown) << name;
    EXPECT_EQ(events[0].KeyDown.KeyCode, c.keyCode) << name;
    EXPECT_EQ(events[0].KeyDown.ShiftState, c.shiftState) << name;
}

// Despite its name, kbCtrlShift alone stands for Ctrl, as the rows for ESC [ 1;5D and the like
// show. This constant is Ctrl and Shift held together.
constexpr uint16_t kCtrlShift = kbShift | kbCtrlShift;

// Each row is one key press as some terminal sends it.
// clang-format off
const KeyCase kKeyCases[] = {
    // Plain keys and characters.
    {"a", 'a', 0},
    {"Z", 'Z', 0},
    {"\r", kbEnter, 0},
    {"\n", kbEnter, 0},
    {"\t", kbTab, 0},
    {"\x7f", kbBack, 0},
    {"\x08", kbBack, 0},
    {"\x01", kbCtrlA, kbCtrlShift},
    {"\x19", 0x0019, kbCtrlShift},
    {"\x1a", 0x001A, kbCtrlShift},
    {"\x1b[Z", kbShiftTab, kbShift},
    {"ä", 0x0084, 0},
    {"ö", 0x0094, 0},
    {"ü", 0x0081, 0},
    {"Ä", 0x008E, 0},
    {"Ö", 0x0099, 0},
    {"Ü", 0x009A, 0},
    {"ß", 0x00E1, 0},
    {"\u00A0", 0x00FF, 0},
    {"§", (kbGlyphScan << 8) | 0x15, 0},  // not Ctrl+U
    {"←", (kbGlyphScan << 8) | 0x1B, 0},  // not Esc
    // Alt+letters and digits: Esc and the character.
    {"\x1bx", kbAltX, kbAltShift},
    {"\x1bX", kbAltX, kbAltShift},
    {"\x1b" "a", kbAltA, kbAltShift},
    {"\x1b" "e", kbAltE, kbAltShift},
    {"\x1bl", kbAltL, kbAltShift},
    {"\x1bt", kbAltT, kbAltShift},
    {"\x1bu", kbAltU, kbAltShift},
    {"\x1bq", 0x1000, kbAltShift},
    {"\x1bm", 0x3200, kbAltShift},
    {"\x1b" "1", kbAlt1, kbAltShift},
    {"\x1b" "9", 0x8000, kbAltShift},
    {"\x1b" "0", kbAlt0, kbAltShift},
    // xterm.
    {"\x1bOP", kbF1, 0},
    {"\x1bOQ", kbF2, 0},
    {"\x1bOR", kbF3, 0},
    {"\x1bOS", kbF4, 0},
    {"\x1b[15~", kbF5, 0},
    {"\x1b[17~", kbF6, 0},
    {"\x1b[18~", kbF7, 0},
    {"\x1b[19~", kbF8, 0},
    {"\x1b[20~", kbF9, 0},
    {"\x1b[21~", kbF10, 0},
    {"\x1b[23~", kbF11, 0},
    {"\x1b[24~", kbF12, 0},
    {"\x1b[A", kbUp, 0},
    {"\x1b[B", kbDown, 0},
    {"\x1b[C", kbRight, 0},
    {"\x1b[D", kbLeft, 0},
    {"\x1b[H", kbHome, 0},
    {"\x1b[F", kbEnd, 0},
    {"\x1bOA", kbUp, 0},
    {"\x1bOB", kbDown, 0},
    {"\x1bOC", kbRight, 0},
    {"\x1bOD", kbLeft, 0},
    {"\x1bOH", kbHome, 0},
    {"\x1bOF", kbEnd, 0},
    {"\x1b[1~", kbHome, 0},
    {"\x1b[2~", kbIns, 0},
    {"\x1b[3~", kbDel, 0},
    {"\x1b[4~", kbEnd, 0},
    {"\x1b[5~", kbPgUp, 0},
    {"\x1b[6~", kbPgDn, 0},
    {"\x1b[7~", kbHome, 0},
    {"\x1b[8~", kbEnd, 0},
    // xterm with modifiers.
    {"\x1b[1;2P", kbShiftF1, kbShift},
    {"\x1b[1;2R", 0x5600, kbShift},
    {"\x1b[15;2~", kbShiftF5, kbShift},
    {"\x1b[17;2~", kbShiftF6, kbShift},
    {"\x1b[18;2~", kbShiftF7, kbShift},
    {"\x1b[19;2~", kbShiftF8, kbShift},
    {"\x1b[20;2~", kbShiftF9, kbShift},
    {"\x1b[21;2~", kbShiftF10, kbShift},
    {"\x1b[1;5P", kbCtrlF1, kbCtrlShift},
    {"\x1b[15;5~", kbCtrlF5, kbCtrlShift},
    {"\x1b[17;5~", kbCtrlF6, kbCtrlShift},
    {"\x1b[21;5~", 0x6700, kbCtrlShift},
    {"\x1b[1;3P", kbAltF1, kbAltShift},
    {"\x1b[1;3R", kbAltF3, kbAltShift},
    {"\x1b[21;3~", 0x7100, kbAltShift},
    {"\x1b[24;2~", 0x8800, kbShift},
    {"\x1bO2P", kbShiftF1, kbShift},
    {"\x1b[1;5D", kbCtrlLeft, kbCtrlShift},
    {"\x1b[1;5C", kbCtrlRight, kbCtrlShift},
    {"\x1b[1;5A", kbCtrlUp, kbCtrlShift},
    {"\x1b[1;5B", kbCtrlDown, kbCtrlShift},
    {"\x1b[1;5H", kbCtrlHome, kbCtrlShift},
    {"\x1b[1;5F", kbCtrlEnd, kbCtrlShift},
    {"\x1b[1;6D", kbCtrlLeft, kCtrlShift},
    {"\x1b[1;6C", kbCtrlRight, kCtrlShift},
    {"\x1b[1;2A", kbUp, kbShift},
    {"\x1b[1;2B", kbDown, kbShift},
    {"\x1b[1;2D", kbLeft, kbShift},
    {"\x1b[1;2C", kbRight, kbShift},
    {"\x1b[1;2H", kbHome, kbShift},
    {"\x1b[1;2F", kbEnd, kbShift},
    {"\x1b[5;2~", kbPgUp, kbShift},
    {"\x1b[6;2~", kbPgDn, kbShift},
    {"\x1b[1;3D", kbLeft, kbAltShift},
    {"\x1b[2;5~", kbCtrlIns, kbCtrlShift},
    {"\x1b[2;2~", kbShiftIns, kbShift},
    {"\x1b[3;5~", kbCtrlDel, kbCtrlShift},
    {"\x1b[3;2~", kbShiftDel, kbShift},
    {"\x1b[5;5~", kbCtrlPgUp, kbCtrlShift},
    {"\x1b[6;5~", kbCtrlPgDn, kbCtrlShift},
    // rxvt.
    {"\x1b[11~", kbF1, 0},
    {"\x1b[12~", kbF2, 0},
    {"\x1b[13~", kbF3, 0},
    {"\x1b[14~", kbF4, 0},
    {"\x1b[25~", 0x5600, kbShift},
    {"\x1b[26~", 0x5700, kbShift},
    {"\x1b[28~", kbShiftF5, kbShift},
    {"\x1b[29~", kbShiftF6, kbShift},
    {"\x1b[31~", kbShiftF7, kbShift},
    {"\x1b[32~", kbShiftF8, kbShift},
    {"\x1b[33~", kbShiftF9, kbShift},
    {"\x1b[34~", kbShiftF10, kbShift},
    {"\x1b[15^", kbCtrlF5, kbCtrlShift},
    {"\x1b[17^", kbCtrlF6, kbCtrlShift},
    {"\x1b[a", kbUp, kbShift},
    {"\x1b[b", kbDown, kbShift},
    {"\x1b[c", kbRight, kbShift},
    {"\x1b[d", kbLeft, kbShift},
    {"\x1bOa", kbCtrlUp, kbCtrlShift},
    {"\x1bOb", kbCtrlDown, kbCtrlShift},
    {"\x1bOc", kbCtrlRight, kbCtrlShift},
    {"\x1bOd", kbCtrlLeft, kbCtrlShift},
    {"\x1b[2^", kbCtrlIns, kbCtrlShift},
    {"\x1b[3^", kbCtrlDel, kbCtrlShift},
    {"\x1b[2$", kbShiftIns, kbShift},
    {"\x1b[3$", kbShiftDel, kbShift},
    {"\x1b[5^", kbCtrlPgUp, kbCtrlShift},
    {"\x1b[6^", kbCtrlPgDn, kbCtrlShift},
    {"\x1b[7^", kbCtrlHome, kbCtrlShift},
    {"\x1b[8^", kbCtrlEnd, kbCtrlShift},
    {"\x1b[7$", kbHome, kbShift},
    {"\x1b[8$", kbEnd, kbShift},
    {"\x1b[5@", kbCtrlPgUp, kCtrlShift},
    // Linux console; tmux and screen send Home and End as ESC [ 1~ and ESC [ 4~ (above).
    {"\x1b[[A", kbF1, 0},
    {"\x1b[[B", kbF2, 0},
    {"\x1b[[C", kbF3, 0},
    {"\x1b[[D", kbF4, 0},
    {"\x1b[[E", kbF5, 0},
    // st while its keypad is not in application mode.
    {"\x1b[P", kbDel, 0},
    {"\x1b[4h", kbIns, 0},
    {"\x1b[L", kbCtrlIns, kbCtrlShift},
    {"\x1b[4l", kbShiftIns, kbShift},
    {"\x1b[2K", kbShiftDel, kbShift},
    {"\x1b[2J", kbHome, kbShift},
    {"\x1b[K", kbEnd, kbShift},
    {"\x1b[J", kbCtrlEnd, kbCtrlShift},
    // An Esc in front of a function or cursor key is its Alt (rxvt).
    {"\x1b\x1b[11~", kbAltF1, kbAltShift},
    {"\x1b\x1b[13~", kbAltF3, kbAltShift},
    {"\x1b\x1b[A", kbUp, kbAltShift},
    {"\x1b\x1bOD", kbLeft, kbAltShift},
    {"\x1b\x1b[[A", kbAltF1, kbAltShift},
    {"\x1b\x1b[15;2~", 0x6C00, kbShift | kbAltShift},  // Alt+F5; Alt wins over Shift
    // Linux console: Shift+Tab.
    {"\x1b\t", kbShiftTab, kbShift},
    // Alt+Backspace, with either Backspace byte.
    {"\x1b\x7f", kbAltBack, kbAltShift},
    {"\x1b\x08", kbAltBack, kbAltShift},
    // Keypad in application mode.
    {"\x1bOM", kbEnter, 0},
    {"\x1bOk", '+', 0},
    {"\x1bOp", '0', 0},
};
// clang-format on

TEST_F(KeyDecoderTest, EachTerminalFormGivesTheProgramsKeyCode) {
    for (const KeyCase& c : kKeyCases) ExpectKey(Decode(c.bytes), c);
}

// How ESC [ sequences carry their numbers: xterm's modifier is 1 + Shift 1, Alt 2, Ctrl 4 (Meta 8
// is dropped), fields may be empty or padded, and parameters past the modifier mean nothing.
// Modifiers add to what the form itself says (rxvt's $ and ^, an Esc in front for Alt).
// clang-format off
const KeyCase kCsiParameterCases[] = {
    {"\x1b[1;1A", kbUp, 0},
    {"\x1b[1;0A", kbUp, 0},
    {"\x1b[1;4A", kbUp, kbShift | kbAltShift},
    {"\x1b[1;7A", kbCtrlUp, kbCtrlShift | kbAltShift},
    {"\x1b[1;8A", kbCtrlUp, kbShift | kbCtrlShift | kbAltShift},
    {"\x1b[1;9A", kbUp, 0},
    {"\x1b[1;10A", kbUp, kbShift},
    {"\x1b[1;13A", kbCtrlUp, kbCtrlShift},
    {"\x1b[;5A", kbCtrlUp, kbCtrlShift},
    {"\x1b[1;5;9A", kbCtrlUp, kbCtrlShift},
    {"\x1b[1;5;9;9A", kbCtrlUp, kbCtrlShift},
    {"\x1b[015~", kbF5, 0},
    {"\x1b[3;1~", kbDel, 0},
    {"\x1b[3;005~", kbCtrlDel, kbCtrlShift},
    {"\x1b[15;4~", 0x6C00, kbShift | kbAltShift},  // Alt+F5: Alt wins over Shift
    {"\x1b[15;7~", kbCtrlF5, kbCtrlShift | kbAltShift},  // Ctrl wins over Alt
    {"\x1b[11;2~", kbShiftF1, kbShift},
    {"\x1b[23;5~", kbCtrlF11, kbCtrlShift},
    {"\x1b[24;3~", kbAltF12, kbAltShift},
    {"\x1b[25;5~", 0x6000, kbShift | kbCtrlShift},  // rxvt's Shift+F3 with Ctrl: Ctrl+F3
    {"\x1b[3;3$", kbShiftDel, kbShift | kbAltShift},
    {"\x1b[3;3^", kbCtrlDel, kbCtrlShift | kbAltShift},
    {"\x1b\x1b[1;5A", kbCtrlUp, kbCtrlShift | kbAltShift},
    {"\x1b\x1b[P", kbDel, kbAltShift},
    {"\x1b\x1b[2J", kbHome, kbShift | kbAltShift},
};
// clang-format on

TEST_F(KeyDecoderTest, CsiParametersCarryModifiersInEveryForm) {
    for (const KeyCase& c : kCsiParameterCases) ExpectKey(Decode(c.bytes), c);
}

TEST_F(KeyDecoderTest, KeysArrivingTogetherComeOutInOrder) {
    // Nothing but its own final byte separates a sequence from the next key, so one that read too
    // far or stopped too early would shift everything after it.
    EXPECT_EQ(KeyCodes("ab\x1b[A\x1bx\x1b[15;2~\r"),
              (std::vector<uint16_t>{'a', 'b', kbUp, kbAltX, kbShiftF5, kbEnter}));
}

TEST_F(KeyDecoderTest, APressWithoutReleaseLeavesTheKeysAfterIt) {
    // The mouse report is complete by itself and must not wait for its release. The Esc after it
    // starts a new sequence and still makes Alt+X with the x.
    EXPECT_EQ(KeyCodes("\x1b[<0;10;5M\x1bx"), (std::vector<uint16_t>{0xFFFF, kbAltX}));
}

TEST_F(KeyDecoderTest, LoneEscIsResolvedOnlyWhenNoMoreMayFollow) {
    TEvent ev;
    decoder_.Feed("\x1b");
    // A single Esc may be the key or the start of a sequence. Next must not guess while more bytes
    // can come, and it must keep the Esc for the later call.
    EXPECT_FALSE(decoder_.Next(ev, true));
    EXPECT_TRUE(decoder_.HasPartial());
    ASSERT_TRUE(decoder_.Next(ev, false));
    EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
    EXPECT_EQ(ev.KeyDown.ShiftState, 0);
    EXPECT_FALSE(decoder_.HasPartial());
    // Resolving the Esc also takes it out of the buffer, so it is delivered once.
    EXPECT_FALSE(decoder_.Next(ev, false));
}

// A loop that polls without waiting (learning a text) must still see a lone Esc: the pause that
// tells it from a sequence is measured from the bytes' arrival, and new bytes restart it.
TEST_F(KeyDecoderTest, PollingResolvesALoneEscOnceTheTerminalsPauseHasPassed) {
    TEvent ev;
    nowMs_ = 1000;
    decoder_.Feed("\x1b");
    EXPECT_FALSE(decoder_.NextInTime(ev, 25));
    EXPECT_EQ(decoder_.PartialWaitLeftMs(25), 25);
    nowMs_ = 1024;
    EXPECT_FALSE(decoder_.NextInTime(ev, 25));
    EXPECT_EQ(decoder_.PartialWaitLeftMs(25), 1);
    nowMs_ = 1025;
    ASSERT_TRUE(decoder_.NextInTime(ev, 25));
    EXPECT_EQ(ev.KeyDown.KeyCode, kbEsc);
    EXPECT_EQ(decoder_.PartialWaitLeftMs(25), -1);
    EXPECT_FALSE(decoder_.NextInTime(ev, 25)) << "the Esc is taken once";

    decoder_.Feed("\x1b[");
    nowMs_ = 1045;
    decoder_.Feed("1");
    nowMs_ = 1060;
    EXPECT_FALSE(decoder_.NextInTime(ev, 25)) << "the rest of a slow sequence is still awaited";
    decoder_.Feed("5~");
    ASSERT_TRUE(decoder_.NextInTime(ev, 25));
    EXPECT_EQ(ev.KeyDown.KeyCode, kbF5);
}

TEST_F(KeyDecoderTest, SequencesSplitAcrossReadsAreJoined) {
    // The cuts fall after the Esc, after the introducer and inside the parameters. In the last
    // pair the second "[" belongs to the Linux console's form of F1 and must not be taken for a
    // typed bracket.
    const char* splits[][2] = {
        {"\x1b", "[1;5D"}, {"\x1b[", "1;5D"}, {"\x1b[1;", "5D"}, {"\x1bO", "d"}, {"\x1b[", "[A"},
    };
    const uint16_t expected[] = {kbCtrlLeft, kbCtrlLeft, kbCtrlLeft, kbCtrlLeft, kbF1};
    for (size_t i = 0; i < std::size(splits); ++i) {
        TEvent ev;
        decoder_.Feed(splits[i][0]);
        EXPECT_FALSE(decoder_.Next(ev, true)) << i;
        EXPECT_TRUE(decoder_.HasPartial()) << i;
        decoder_.Feed(splits[i][1]);
        // The argument is still true here: once its final byte is in, a sequence is delivered at
        // once, without the Esc wait.
        ASSERT_TRUE(decoder_.Next(ev, true)) << i;
        EXPECT_EQ(ev.KeyDown.KeyCode, expected[i]) << i;
    }
}

TEST_F(KeyDecoderTest, Utf8CharacterSplitAcrossReads) {
    TEvent ev;
    // C3 announces a character of two bytes, so it is held like a lone Esc. The A4 completes
    // U+00E4, whose code page 437 byte is 0x84.
    decoder_.Feed("\xC3");
    EXPECT_FALSE(decoder_.Next(ev, true));
    EXPECT_TRUE(decoder_.HasPartial());
    decoder_.Feed("\xA4");
    ASSERT_TRUE(decoder_.Next(ev, true));
    EXPECT_EQ(ev.KeyDown.KeyCode, 0x0084);
    EXPECT_EQ(ev.KeyDown.Char, U'ä');
    // Half a character whose rest never comes is one U+FFFD, and typing goes on.
    EXPECT_EQ(Chars("\xE2\x82"), std::u32string(U"\uFFFD"));
    EXPECT_FALSE(decoder_.HasPartial());
    EXPECT_EQ(KeyCodes("o"), std::vector<uint16_t>{'o'});
}

// After the wait, an incomplete Esc sequence resolves to what a person could have typed: the
// Esc, then its other bytes as keys.
TEST_F(KeyDecoderTest, IncompleteSequencesAfterTheWait) {
    // Alt codes carry the key's scan code in the high byte and 0 in the low one. Alt+Q is 0x1000
    // in the table above, and O lies eight keys to the right of Q, hence 0x18.
    constexpr uint16_t kAltO = 0x1800;
    // ESC O with nothing usable behind it reads as Alt+Shift+O, but once parameters follow, as in
    // ESC O1; the Esc stands alone and the O is typed. Of two Escs the first is delivered and the
    // second may still join the next byte: ESC ESC x gives Esc and Alt+X.
    const struct {
        const char* bytes;
        std::vector<uint16_t> keys;
    } cases[] = {
        {"\x1b\x1b", {kbEsc, kbEsc}},
        {"\x1b\x1bx", {kbEsc, kbAltX}},
        {"\x1b\x1bO", {kbEsc, kAltO}},
        {"\x1bO", {kAltO}},  // Alt+Shift+O
        {"\x1bO\r", {kAltO, kbEnter}},
        {"\x1b\r", {kbEsc, kbEnter}},
        {"\x1b[", {kbEsc, '['}},
        {"\x1b[1;5", {kbEsc, '[', '1', ';', '5'}},
        {"\x1bO1;", {kbEsc, 'O', '1', ';'}},
        {"\x1b[<0;1", {kbEsc, '[', '<', '0', ';', '1'}},
        {"\x1b[[", {kbEsc, '[', '['}},
        {"\x1b[[Z", {kbEsc, '[', '[', 'Z'}},
        // A control or non-ASCII byte cuts a sequence short: it was typed, not sent.
        {"\x1b[1;\r", {kbEsc, '[', '1', ';', kbEnter}},
        {"\x1b[1\xC3\xA4", {kbEsc, '[', '1', 0x84}},
        // An X10 mouse prefix without its three bytes in time is st's Ctrl+Del.
        {"\x1b[M", {kbCtrlDel}},
        {"\x1b[M !", {kbCtrlDel, ' ', '!'}},
        {"\x1b[M\r!!", {kbCtrlDel, kbEnter, '!', '!'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(KeyCodes(c.bytes), c.keys) << ::testing::PrintToString(std::string(c.bytes));
    }
}

// Esc followed by something that makes no key with it delivers both: tmux joins an Esc and an
// umlaut typed right after it.
TEST_F(KeyDecoderTest, EscPrefixThatMeansNothingDeliversItsKeys) {
    // The Esc must not be lost when the bytes behind it form no Alt key. This holds for a
    // character, a mouse report and the keypad's Enter. It holds even for ESC [ 99~, which is
    // itself consumed without an event: only the Esc before it and the x after it arrive.
    EXPECT_EQ(KeyCodes("\x1b\xC3\xA4"), (std::vector<uint16_t>{kbEsc, 0x0084}));
    EXPECT_EQ(KeyCodes("\x1b,"), (std::vector<uint16_t>{kbEsc, ','}));
    EXPECT_EQ(KeyCodes("\x1b\x1b[<0;5;5M"), (std::vector<uint16_t>{kbEsc, 0xFFFF}));
    EXPECT_EQ(KeyCodes("\x1b\x1b[99~x"), (std::vector<uint16_t>{kbEsc, 'x'}));
    EXPECT_EQ(KeyCodes("\x1b\x1bOM"), (std::vector<uint16_t>{kbEsc, kbEnter}));
}

// Complete sequences that name no key of the program (terminal reports, keys it has no use for)
// are consumed whole and never typed as text.
TEST_F(KeyDecoderTest, CompleteSequencesWithoutAKeyAreConsumedWhole) {
    const char* inputs[] = {
        "\x1b[?25h",        // private mode
        "\x1b[200~",        // paste bracket
        "\x1b[99~",         // no such key
        "\x1b[I",           // focus in
        "\x1b[38:2:1m",     // colon parameters
        "\x1b[1;2;3;4;5A",  // too many parameters
        "\x1b[1 q",         // intermediate byte
        "\x1b[E",           // keypad 5
        "\x1bOE",           // keypad 5 in application mode
        "\x1b[<66;5;5M",    // wheel left
        "\x1b[<64;5;5m",    // a wheel's release
        "\x1b[<0;5M",       // mouse report missing a coordinate
    };
    // The added x checks both ends. If the decoder gave up too early, the rest of the sequence
    // would be typed before the x; if it read too far, the x would be swallowed with it.
    for (const char* in : inputs) {
        EXPECT_EQ(KeyCodes(std::string(in) + "x"), std::vector<uint16_t>{'x'})
            << ::testing::PrintToString(std::string(in));
    }
    // The size is given because the string begins with a 0 byte. That byte makes no key event at
    // all, and the x behind it still arrives.
    EXPECT_EQ(KeyCodes(std::string("\0x", 2)), std::vector<uint16_t>{'x'}) << "Ctrl+Space";
}

// A typed character carries its Unicode value; one code page 437 lacks arrives as a key with low
// byte 0 that no table takes, and bytes that are no character arrive as U+FFFD.
TEST_F(KeyDecoderTest, EveryTypedCharacterArrivesWithItsUnicodeValue) {
    const struct {
        const char* bytes;
        uint16_t keyCode;
        char32_t ch;
    } cases[] = {
        {"a", 'a', U'a'},
        {"ä", 0x0084, U'ä'},
        {"ß", 0x00E1, U'ß'},
        {"§", (kbGlyphScan << 8) | 0x15, U'§'},
        {"€", (kbGlyphScan << 8), U'€'},
        {"„", (kbGlyphScan << 8), U'„'},
        {"–", (kbGlyphScan << 8), U'–'},
        {"…", (kbGlyphScan << 8), U'…'},
        {"\U0001F600", (kbGlyphScan << 8), U'\U0001F600'},
        {"\xC2\x85", (kbGlyphScan << 8), U'\uFFFD'},  // C1 control
        {"\xFF", (kbGlyphScan << 8), U'\uFFFD'},
        {"\xC0\x80", (kbGlyphScan << 8), U'\uFFFD'},  // overlong: two bad bytes
    };
    for (const auto& c : cases) {
        const std::vector<TEvent> events = Decode(c.bytes);
        const std::string name = ::testing::PrintToString(std::string(c.bytes));
        ASSERT_FALSE(events.empty()) << name;
        EXPECT_EQ(events[0].What, evKeyDown) << name;
        EXPECT_EQ(events[0].KeyDown.KeyCode, c.keyCode) << name;
        EXPECT_EQ(events[0].KeyDown.Char, c.ch) << name;
    }
    EXPECT_EQ(Chars("\xC0\x80"), std::u32string(U"\uFFFD\uFFFD"));
    EXPECT_EQ(Chars("\r\t\x01"), std::u32string(3, 0)) << "keys that type no character";
}

// where counts cells from 0 while the reports count from 1. buttons holds what is down after the
// event, so a release has 0.
struct MouseCase {
    const char* bytes;
    uint16_t what;
    TPoint where;
    uint8_t buttons;
    uint16_t shiftState;
};

TEST_F(KeyDecoderTest, MouseReports) {
    // The low two bits of the report's number are the button, 3 meaning none; 4, 8 and 16 add
    // Shift, Alt and Ctrl, and 32 marks movement. So 34 = 32 + 2 is a move with the right button
    // down. A final m is a release. X10 has no such letter and sends button 3 instead: "#" is 35 -
    // 32 = 3. Its column "*" is 42 - 32 = 10, cell 9.
    const MouseCase cases[] = {
        {"\x1b[<0;10;5M", evMouseDown, {9, 4}, mbLeftButton, 0},
        {"\x1b[<32;11;5M", evMouseMove, {10, 4}, mbLeftButton, 0},
        {"\x1b[<0;11;5m", evMouseUp, {10, 4}, 0, 0},
        {"\x1b[<2;1;1M", evMouseDown, {0, 0}, mbRightButton, 0},
        {"\x1b[<1;80;25M", evMouseDown, {79, 24}, mbMiddleButton, 0},
        {"\x1b[<34;3;3M", evMouseMove, {2, 2}, mbRightButton, 0},
        {"\x1b[<35;3;4M", evMouseMove, {2, 3}, 0, 0},
        {"\x1b[<2;3;4m", evMouseUp, {2, 3}, 0, 0},
        {"\x1b[<4;1;1M", evMouseDown, {0, 0}, mbLeftButton, kbShift},
        {"\x1b[<8;1;1M", evMouseDown, {0, 0}, mbLeftButton, kbAltShift},
        {"\x1b[<16;1;1M", evMouseDown, {0, 0}, mbLeftButton, kbCtrlShift},
        {"\x1b[<0;300;120M", evMouseDown, {299, 119}, mbLeftButton, 0},
        // X10: ESC [ M and button, column, row, each + 32.
        {"\x1b[M *%", evMouseDown, {9, 4}, mbLeftButton, 0},
        {"\x1b[M\"!!", evMouseDown, {0, 0}, mbRightButton, 0},
        {"\x1b[M@+%", evMouseMove, {10, 4}, mbLeftButton, 0},
        {"\x1b[M#+%", evMouseUp, {10, 4}, 0, 0},
    };
    for (const MouseCase& c : cases) {
        // Some rows press the left button on the same cell one after another, which could count as
        // a double click if the clock stood still.
        nowMs_ += 10000;  // no double clicks here
        const std::vector<TEvent> events = Decode(c.bytes);
        const std::string name = ::testing::PrintToString(std::string(c.bytes));
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(events[0].What, c.what) << name;
        EXPECT_EQ(events[0].Mouse.Where, c.where) << name;
        EXPECT_EQ(events[0].Mouse.Buttons, c.buttons) << name;
        EXPECT_EQ(events[0].Mouse.ShiftState, c.shiftState) << name;
        EXPECT_FALSE(events[0].Mouse.Double) << name;
    }
}

TEST_F(KeyDecoderTest, WheelTurnsUpAndDownInBothReportForms) {
    // 64 turns up and gives -1, 65 turns down and gives 1. In X10 form "a" is 97 - 32 = 65, and
    // "%&" is column 5 and row 6, cell {4, 5}. Each turn is a single event of its own kind and not
    // a press with a release.
    const struct {
        const char* bytes;
        int8_t wheel;
        TPoint where;
    } cases[] = {
        {"\x1b[<64;5;6M", -1, {4, 5}},
        {"\x1b[<65;5;6M", 1, {4, 5}},
        {"\x1b[M`%&", -1, {4, 5}},  // X10: 64 + 32, column and row + 32
        {"\x1b[Ma%&", 1, {4, 5}},
    };
    for (const auto& c : cases) {
        const std::vector<TEvent> events = Decode(c.bytes);
        const std::string name = ::testing::PrintToString(std::string(c.bytes));
        ASSERT_EQ(events.size(), 1u) << name;
        EXPECT_EQ(events[0].What, evMouseWheel) << name;
        EXPECT_EQ(events[0].Mouse.Wheel, c.wheel) << name;
        EXPECT_EQ(events[0].Mouse.Where, c.where) << name;
    }
}

TEST_F(KeyDecoderTest, DoubleClickNeedsSameButtonSameCellAndLittleTime) {
    // Returns whether the press at the given time counted as the second of a double click. The
    // checks inside are EXPECTs because an ASSERT returns without a value and does not compile in
    // a lambda that returns one.
    const auto press = [this](int64_t atMs, const char* bytes) {
        nowMs_ = atMs;
        const std::vector<TEvent> events = Decode(bytes);
        EXPECT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].What, evMouseDown);
        Decode("\x1b[<0;1;1m");  // the release between presses changes nothing
        return events[0].Mouse.Double;
    };
    const char* left = "\x1b[<0;5;5M";
    EXPECT_FALSE(press(1000, left));
    EXPECT_TRUE(press(1300, left));
    // The press comes only 200 ms after the last one, but that one already closed a pair. This
    // press therefore opens the next pair, which the one at 1600 completes.
    EXPECT_FALSE(press(1500, left)) << "a third quick press starts a new pair";
    EXPECT_TRUE(press(1600, left));
    EXPECT_FALSE(press(5000, left));
    // The gap is 401 ms, while 300 ms was still quick enough above, so the limit lies between the
    // two.
    EXPECT_FALSE(press(5401, left)) << "too slow";
    EXPECT_FALSE(press(5500, "\x1b[<0;6;5M")) << "another cell";
    EXPECT_FALSE(press(5600, "\x1b[<2;6;5M")) << "another button";
    // A press that fails to complete a pair still counts as the first of a new one: the right
    // button at 5600 did not match the left one before it, but it matches this one 100 ms later.
    EXPECT_TRUE(press(5700, "\x1b[<2;6;5M"));
}

// Random bytes mixed with pieces of real sequences, read in pieces of random size: nothing
// crashes, nothing stays buffered for ever, and every key has a code.
TEST_F(KeyDecoderTest, GarbageNeverCrashes) {
    // The pieces lean towards unfinished input: sequence starts, parameters without an end, halves
    // of UTF-8 characters and the X10 mouse prefix, which expects three more bytes.
    const char* pieces[] = {"\x1b",     "[",    "O",    "<",  ";", "1",     "5",
                            "~",        "M",    "m",    "$",  "^", "\xC3",  "\xA4",
                            "\xE2\x82", "\x80", "\xFF", "\r", "a", "\x1b[M"};
    // The fixed seed gives the same inputs on every run, so a failure can be repeated.
    uint32_t seed = 12345;
    const auto random = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        // The high bits are used because the low bits of such a generator repeat after very few
        // steps.
        return (seed >> 16) % n;
    };
    for (int round = 0; round < 2000; ++round) {
        std::string input;
        const uint32_t parts = 1 + random(12);
        for (uint32_t p = 0; p < parts; ++p) {
            // About one part in three is a raw byte of any value, 0 included; the others come from
            // the list.
            if (random(3) == 0) {
                input.push_back(static_cast<char>(random(256)));
            } else {
                input += pieces[random(std::size(pieces))];
            }
        }
        size_t pos = 0;
        TEvent ev;
        while (pos < input.size()) {
            const size_t n = std::min<size_t>(1 + random(4), input.size() - pos);
            // Passing pointer and length keeps 0 bytes in the input, where a C string would stop.
            decoder_.Feed(input.data() + pos, n);
            pos += n;
            // In about one read out of four the wait is taken as over, so sequences are also
            // resolved in the middle and their remaining bytes arrive as a fresh start.
            const bool moreMayFollow = random(4) != 0;
            while (decoder_.Next(ev, moreMayFollow)) {
                if (ev.What == evKeyDown) {
                    ASSERT_NE(ev.KeyDown.KeyCode, kbNoKey);
                }
            }
        }
        // This loop has to end by itself: each call with false must use up bytes or return false,
        // or the test would hang here.
        while (decoder_.Next(ev, false)) {
        }
        // The decoder is shared by all rounds, so bytes left behind would run into the next input.
        // The message prints the input that caused it.
        ASSERT_FALSE(decoder_.HasPartial()) << ::testing::PrintToString(input);
    }
}

}  // namespace

namespace {

// The brackets give no events themselves but switch the mark on and off for the keys between them.
// The whole text is fed at once, so the mark has to follow the position in the bytes and not the
// moment of reading: x and b stay unmarked. Enter and Tab keep their usual codes, and a view can
// tell pasted ones by the bit alone.
TEST(KeyDecoderPaste, KeysBetweenThePasteBracketsAreMarked) {
    TKeyDecoder d;
    d.Feed("x\x1b[200~a\r\t\x1b[201~b");
    struct Want {
        uint16_t key;
        bool pasted;
    };
    const Want wants[] = {{'x', false}, {'a', true}, {kbEnter, true}, {kbTab, true}, {'b', false}};
    for (const Want& w : wants) {
        TEvent e;
        ASSERT_TRUE(d.Next(e, false));
        EXPECT_EQ(e.KeyDown.KeyCode, w.key);
        // Only the kbPasted bit is looked at, so other modifier bits do not matter here.
        EXPECT_EQ((e.KeyDown.ShiftState & kbPasted) != 0, w.pasted) << w.key;
    }
    TEvent e;
    // With five keys taken nothing may be left: an event here would mean that a bracket was
    // delivered as a key.
    EXPECT_FALSE(d.Next(e, false));
}

}  // namespace
