// The key sequences that real terminals send (tests/tv/data/key_sequences.txt), each decoded
// into the key code and modifiers the program's tables expect.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/driver/keydecoder.h"

namespace {

// Reads a whitespace-separated table of key presses and checks, with one test per terminal, that
// the decoder turns the bytes of a press into a single key event with the expected code and
// modifiers. LoadTable builds KeyRow records, with Unescape and ParseModifiers refusing malformed
// fields. The parameterised test then decodes the rows of its own terminal, and Line leads from a
// failure back to the row in the text.
struct KeyRow {
    int Line = 0;
    std::string Terminal;
    std::string Key;
    std::string Bytes;
    uint16_t Code = 0;
    uint16_t Modifiers = 0;
};

// Gives -1 for anything but a hex digit, so that Unescape can tell a bad digit from the value 0.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// \e, \r, \t and \xNN as in the table's header; anything else stands for itself.
bool Unescape(const std::string& in, std::string& out) {
    out.clear();
    for (size_t i = 0; i < in.size(); ++i) {
        if (in[i] != '\\') {
            out.push_back(in[i]);
            continue;
        }
        if (++i == in.size()) return false;
        switch (in[i]) {
            case 'e':
                out.push_back('\x1b');
                break;
            case 'r':
                out.push_back('\r');
                break;
            case 't':
                out.push_back('\t');
                break;
            case 'x': {
                // i stands on the 'x', so the digits must lie at i + 1 and i + 2. \x7f gives 7 *
                // 16 + 15 = 127; \x7 at the end of a field is refused.
                if (i + 2 >= in.size()) return false;
                const int hi = HexDigit(in[i + 1]), lo = HexDigit(in[i + 2]);
                if (hi < 0 || lo < 0) return false;
                out.push_back(static_cast<char>(hi * 16 + lo));
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    return true;
}

// An empty column would shift the fields after it, so "-" stands for no modifiers. "shift+alt" is
// split at '+' and its bits are combined; one unknown word fails the field.
bool ParseModifiers(const std::string& text, uint16_t& state) {
    state = 0;
    if (text == "-") return true;
    std::stringstream parts(text);
    std::string part;
    while (std::getline(parts, part, '+')) {
        if (part == "shift")
            state |= kbShift;
        else if (part == "ctrl")
            state |= kbCtrlShift;
        else if (part == "alt")
            state |= kbAltShift;
        else
            return false;
    }
    return true;
}

std::vector<KeyRow> LoadTable() {
    std::vector<KeyRow> rows;
    std::ifstream in(TAVIO_TEST_DATA_DIR "/key_sequences.txt");
    EXPECT_TRUE(in.good()) << "key_sequences.txt missing";
    std::string line;
    // Skipped comments and blank lines are counted too, so number matches the position in the text
    // file.
    for (int number = 1; std::getline(in, line); ++number) {
        if (line.empty() || line[0] == '#') continue;
        std::stringstream fields(line);
        KeyRow row;
        row.Line = number;
        std::string bytes, code, modifiers, source;
        fields >> row.Terminal >> row.Key >> bytes >> code >> modifiers >> source;
        // source is read last and not used further: if it is non-empty, the five fields before it
        // were present as well.
        const bool ok = !source.empty() && Unescape(bytes, row.Bytes) &&
                        ParseModifiers(modifiers, row.Modifiers);
        EXPECT_TRUE(ok) << "line " << number << " cannot be read: " << line;
        if (!ok) continue;
        row.Code = static_cast<uint16_t>(std::stoul(code, nullptr, 16));
        rows.push_back(row);
    }
    return rows;
}

// The character a key named by one character types, 0 for other keys.
char32_t TypedChar(const std::string& key) {
    char32_t cp = 0;
    // The decoded length must cover the whole name: "ä" is one character of two bytes and counts,
    // while "F1" yields only its 'F' and gives 0.
    if (DecodeUtf8(key, cp) == static_cast<int>(key.size())) return cp;
    return 0;
}

class KeySequenceTable : public ::testing::TestWithParam<std::string> {};

TEST_P(KeySequenceTable, EveryKeyGivesItsKeyCode) {
    const std::vector<KeyRow> rows = LoadTable();
    int total = 0, passed = 0;
    for (const KeyRow& row : rows) {
        if (row.Terminal != GetParam()) continue;
        ++total;
        // A fresh decoder per key, the wait for more bytes run out at the end, as between keys.
        TKeyDecoder decoder;
        decoder.Feed(row.Bytes);
        std::vector<TEvent> events;
        TEvent ev;
        while (decoder.Next(ev, true)) events.push_back(ev);
        while (decoder.Next(ev, false)) events.push_back(ev);
        const std::string name = "line " + std::to_string(row.Line) + ": " + row.Terminal + " " +
                                 row.Key + " " + ::testing::PrintToString(row.Bytes);
        const char32_t ch = TypedChar(row.Key);
        // The size test comes first because events[0] exists only if something was decoded. Rows
        // whose key name is no single character skip the Char comparison.
        const bool ok = events.size() == 1 && events[0].What == evKeyDown &&
                        events[0].KeyDown.KeyCode == row.Code &&
                        events[0].KeyDown.ShiftState == row.Modifiers &&
                        (ch == 0 || events[0].KeyDown.Char == ch);
        if (ok) {
            ++passed;
            continue;
        }
        ADD_FAILURE() << name << " gives "
                      << (events.size() == 1 ? ::testing::PrintToString(events[0].KeyDown.KeyCode)
                                             : std::to_string(events.size()) + " events");
    }
    std::printf("%s: %d of %d keys\n", GetParam().c_str(), passed, total);
    // Without this, a terminal name that matches no row would pass with 0 of 0 keys.
    EXPECT_GT(total, 50) << "too few rows for " << GetParam();
}

// GoogleTest allows no hyphen in a test name, so "tmux-256color" becomes "tmux_256color" here;
// GetParam() keeps the hyphen that the rows are matched by.
std::string TerminalTestName(const ::testing::TestParamInfo<std::string>& param) {
    std::string name = param.param;
    for (char& c : name)
        if (c == '-') c = '_';
    return name;
}

INSTANTIATE_TEST_SUITE_P(Terminals, KeySequenceTable,
                         ::testing::Values("xterm", "urxvt", "st", "tmux-256color",
                                           "screen-256color", "linux"),
                         TerminalTestName);

}  // namespace
