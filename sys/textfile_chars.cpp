#include "sys/textfile_chars.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/unicode.h"

namespace {

// Tells codes that mean a control code from those that mean a picture: 0x09 gives true, while 0x15
// gives false because it is § in a text. 0x7F counts as a control code although code page 437 has
// a picture for it.
bool IsTextControl(int code) {
    return (code < 0x20 || code == 0x7F) && code != kPilcrowCode && code != kSectionCode;
}

// Characters up to U+07FF (German letters among them) are looked up directly; the rest, rare in
// mail, by the binary search of UnicodeToCp437.
constexpr char32_t kDirect = kDirectChars;

// Each entry is a code from 0 to 255 or -1, which is why the element type is wider than a byte and
// signed.
const std::array<int16_t, kDirect>& DirectCodes() {
    static const std::array<int16_t, kDirect> table = [] {
        std::array<int16_t, kDirect> t{};
        for (char32_t cp = 0; cp < kDirect; ++cp) {
            const int code = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
            // The test for cp >= 0x80 lets real control codes through: a line feed, U+000A, keeps
            // code 0x0A, whereas a character from U+0080 up that maps to a control code's picture
            // gets -1. Without it line feeds and tabs would count as characters the text cannot
            // hold.
            t[cp] =
                static_cast<int16_t>(code < 0 || (cp >= 0x80 && IsTextControl(code)) ? -1 : code);
        }
        return t;
    }();
    return table;
}

// Rows must stay in ascending order of Char. An empty Utf8 drops the character, which differs from
// having no row at all: that yields a question mark.
struct TProposal {
    char32_t Char;
    const char* Utf8;  // the replacement as readable UTF-8; held in code page 437 once converted
};

// clang-format off
constexpr TProposal kProposals[] = {
    {0x00A6, "|"}, {0x00A8, "\""}, {0x00A9, "(c)"}, {0x00AD, ""}, {0x00AE, "(R)"}, {0x00AF, "-"},
    {0x00B3, "3"}, {0x00B4, "'"}, {0x00B8, ","}, {0x00B9, "1"}, {0x00BE, "3/4"},
    {0x00C0, "A"}, {0x00C1, "A"}, {0x00C2, "A"}, {0x00C3, "A"}, {0x00C8, "E"}, {0x00CA, "E"},
    {0x00CB, "E"}, {0x00CC, "I"}, {0x00CD, "I"}, {0x00CE, "I"}, {0x00CF, "I"}, {0x00D0, "D"},
    {0x00D2, "O"}, {0x00D3, "O"}, {0x00D4, "O"}, {0x00D5, "O"}, {0x00D7, "x"}, {0x00D8, "O"},
    {0x00D9, "U"}, {0x00DA, "U"}, {0x00DB, "U"}, {0x00DD, "Y"}, {0x00DE, "Th"},
    {0x00E3, "a"}, {0x00F0, "d"}, {0x00F5, "o"}, {0x00F8, "o"}, {0x00FD, "y"}, {0x00FE, "th"},
    {0x0100, "A"}, {0x0101, "a"}, {0x0102, "A"}, {0x0103, "a"}, {0x0104, "A"}, {0x0105, "a"},
    {0x0106, "C"}, {0x0107, "c"}, {0x0108, "C"}, {0x0109, "c"}, {0x010A, "C"}, {0x010B, "c"},
    {0x010C, "C"}, {0x010D, "c"}, {0x010E, "D"}, {0x010F, "d"}, {0x0110, "D"}, {0x0111, "d"},
    {0x0112, "E"}, {0x0113, "e"}, {0x0114, "E"}, {0x0115, "e"}, {0x0116, "E"}, {0x0117, "e"},
    {0x0118, "E"}, {0x0119, "e"}, {0x011A, "E"}, {0x011B, "e"}, {0x011C, "G"}, {0x011D, "g"},
    {0x011E, "G"}, {0x011F, "g"}, {0x0120, "G"}, {0x0121, "g"}, {0x0122, "G"}, {0x0123, "g"},
    {0x0124, "H"}, {0x0125, "h"}, {0x0126, "H"}, {0x0127, "h"}, {0x0128, "I"}, {0x0129, "i"},
    {0x012A, "I"}, {0x012B, "i"}, {0x012C, "I"}, {0x012D, "i"}, {0x012E, "I"}, {0x012F, "i"},
    {0x0130, "I"}, {0x0131, "i"}, {0x0132, "IJ"}, {0x0133, "ij"}, {0x0134, "J"}, {0x0135, "j"},
    {0x0136, "K"}, {0x0137, "k"}, {0x0138, "k"}, {0x0139, "L"}, {0x013A, "l"}, {0x013B, "L"},
    {0x013C, "l"}, {0x013D, "L"}, {0x013E, "l"}, {0x013F, "L"}, {0x0140, "l"}, {0x0141, "L"},
    {0x0142, "l"}, {0x0143, "N"}, {0x0144, "n"}, {0x0145, "N"}, {0x0146, "n"}, {0x0147, "N"},
    {0x0148, "n"}, {0x0149, "'n"}, {0x014A, "N"}, {0x014B, "n"}, {0x014C, "O"}, {0x014D, "o"},
    {0x014E, "O"}, {0x014F, "o"}, {0x0150, "Ö"}, {0x0151, "ö"}, {0x0152, "OE"}, {0x0153, "oe"},
    {0x0154, "R"}, {0x0155, "r"}, {0x0156, "R"}, {0x0157, "r"}, {0x0158, "R"}, {0x0159, "r"},
    {0x015A, "S"}, {0x015B, "s"}, {0x015C, "S"}, {0x015D, "s"}, {0x015E, "S"}, {0x015F, "s"},
    {0x0160, "S"}, {0x0161, "s"}, {0x0162, "T"}, {0x0163, "t"}, {0x0164, "T"}, {0x0165, "t"},
    {0x0166, "T"}, {0x0167, "t"}, {0x0168, "U"}, {0x0169, "u"}, {0x016A, "U"}, {0x016B, "u"},
    {0x016C, "U"}, {0x016D, "u"}, {0x016E, "U"}, {0x016F, "u"}, {0x0170, "Ü"}, {0x0171, "ü"},
    {0x0172, "U"}, {0x0173, "u"}, {0x0174, "W"}, {0x0175, "w"}, {0x0176, "Y"}, {0x0177, "y"},
    {0x0178, "Y"}, {0x0179, "Z"}, {0x017A, "z"}, {0x017B, "Z"}, {0x017C, "z"}, {0x017D, "Z"},
    {0x017E, "z"}, {0x017F, "s"},
    {0x02BC, "'"}, {0x02C6, "^"}, {0x02DC, "~"},
    {0x2002, " "}, {0x2003, " "}, {0x2004, " "}, {0x2005, " "}, {0x2006, " "}, {0x2007, " "},
    {0x2008, " "}, {0x2009, " "}, {0x200A, " "}, {0x200B, ""}, {0x200C, ""}, {0x200D, ""},
    {0x2010, "-"}, {0x2011, "-"}, {0x2012, "-"}, {0x2013, "-"}, {0x2014, "-"}, {0x2015, "-"},
    {0x2018, "'"}, {0x2019, "'"}, {0x201A, "'"}, {0x201B, "'"},
    {0x201C, "\""}, {0x201D, "\""}, {0x201E, "\""}, {0x201F, "\""},
    {0x2022, "*"}, {0x2026, "..."}, {0x202F, " "}, {0x2032, "'"}, {0x2033, "\""},
    {0x2039, "<"}, {0x203A, ">"}, {0x2044, "/"}, {0x205F, " "}, {0x2060, ""},
    {0x20AC, "EUR"}, {0x2122, "(TM)"}, {0x2190, "<-"}, {0x2192, "->"}, {0x21D2, "=>"},
    {0x2212, "-"}, {0x3000, " "}, {0xFEFF, ""},
};
// clang-format on

static_assert(std::is_sorted(std::begin(kProposals), std::end(kProposals),
                             [](const TProposal& a, const TProposal& b) {
                                 // Equal neighbours pass this check, and the lookups then take the
                                 // first of them.
                                 return a.Char < b.Char;
                             }),
              "proposals are looked up by binary search");

using TProposalTable = std::vector<std::pair<char32_t, std::string>>;

// Converts the proposals once, keeping their order, so that ProposedReplacement can search the
// result the same way and return views into its strings.
const TProposalTable& Proposals() {
    static const TProposalTable table = [] {
        TProposalTable t;
        for (const TProposal& p : kProposals) {
            std::string code;
            // A replacement that code page 437 cannot hold itself becomes a question mark as a
            // whole, so no partly converted string gets into the table.
            if (!Utf8ToCp437(p.Utf8, code)) code.assign(1, '?');
            t.emplace_back(p.Char, std::move(code));
        }
        return t;
    }();
    return table;
}

// Windows-1252 0x80-0x9F; 0xA0-0xFF are U+00A0-U+00FF. 0 marks the five undefined bytes.
constexpr char32_t kWindowsHigh[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

}  // namespace

const TWindowsChar* WindowsChars() {
    static const std::array<TWindowsChar, 128> table = [] {
        std::array<TWindowsChar, 128> t{};
        for (int b = 0x80; b < 0x100; ++b) {
            const char32_t c = b < 0xA0 ? kWindowsHigh[b - 0x80] : static_cast<char32_t>(b);
            // The test for 0 is needed because FileCharToCp437(0) is 0, which would turn an
            // undefined byte into a NUL code. Byte 0xE4 gives code 0x84 with ä; byte 0x80 gives -1
            // with U+20AC, as code page 437 has no euro sign.
            t[b - 0x80] = {static_cast<int16_t>(c == 0 ? -1 : FileCharToCp437(c)), c};
        }
        return t;
    }();
    return table.data();
}

const int16_t* WindowsBytes() {
    static const std::array<int16_t, 256> table = [] {
        std::array<int16_t, 256> t{};
        for (int c = 0; c < 0x80; ++c) t[c] = static_cast<int16_t>(c);
        for (int c = 0x80; c < 0x100; ++c) t[c] = -1;
        const TWindowsChar* chars = WindowsChars();
        for (int b = 0x80; b < 0x100; ++b) {
            // Runs after the ASCII fill because it also overwrites two low codes: § is code 0x15
            // in a text but byte 0xA7 in Windows-1252, and ¶ is 0x14 but 0xB6. Codes that no
            // Windows byte maps to keep their -1.
            if (chars[b - 0x80].Code >= 0) t[chars[b - 0x80].Code] = static_cast<int16_t>(b);
        }
        return t;
    }();
    return table.data();
}

// Indexes must be below kDirectChars; the caller checks this, as there is no bound test here.
const int16_t* DirectFileCodes() { return DirectCodes().data(); }

int FileCharToCp437(char32_t cp) {
    if (cp < kDirect) return DirectCodes()[cp];
    const int code = UnicodeToCp437(cp);
    // U+263A, for example, has code 0x01 in code page 437, but in a text that code is the control
    // code, so the answer is -1.
    return code < 0 || IsTextControl(code) ? -1 : code;
}

const TFileBytes* Cp437FileBytes() {
    static const std::array<TFileBytes, 256> table = [] {
        std::array<TFileBytes, 256> t{};
        for (int c = 0; c < 256; ++c) {
            std::string bytes;
            // Control codes and printable ASCII are written as the byte itself. 0x14 and 0x15 fail
            // this test and go through Unicode, so 0x15 becomes the two bytes C2 A7.
            if (IsTextControl(c) || (c >= 0x20 && c < 0x7F)) {
                bytes.push_back(static_cast<char>(c));
            } else {
                AppendUtf8(bytes, Cp437ToUnicode(static_cast<uint8_t>(c)));
            }
            t[c].Len = static_cast<uint8_t>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), t[c].Bytes);
        }
        return t;
    }();
    return table.data();
}

// The view points at a string literal, so it does not expire. It may hold more than ASCII: U+0150
// gives Ö, two bytes in UTF-8.
std::string_view ReplacementText(char32_t c) {
    auto it =
        std::lower_bound(std::begin(kProposals), std::end(kProposals), c,
                         [](const TProposal& entry, char32_t key) { return entry.Char < key; });
    if (it == std::end(kProposals) || it->Char != c) return "?";
    return it->Utf8;
}

int FileCp437Byte(char32_t c) { return c < 0x80 ? static_cast<int>(c) : FileCharToCp437(c); }

int WindowsByte(char32_t c) {
    // U+0080 to U+009F are left out on purpose: in Windows-1252 those byte values stand for other
    // characters, so these code points fall through to -1. U+201E is found at index 4 and gives
    // 0x84.
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<int>(c);
    for (int i = 0; i < 32; ++i) {
        if (kWindowsHigh[i] == c && c != 0) return 0x80 + i;
    }
    return -1;
}

namespace {

// Bytes past Len stay zero. The decoder copies all four bytes each time and advances by Len only.
TFileBytes Utf8Bytes(char32_t c) {
    std::string bytes;
    AppendUtf8(bytes, c);
    TFileBytes t{};
    t.Len = static_cast<uint8_t>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), t.Bytes);
    return t;
}

}  // namespace

const TFileBytes* WindowsFileBytes() {
    static const std::array<TFileBytes, 128> table = [] {
        std::array<TFileBytes, 128> t{};
        for (int b = 0x80; b < 0x100; ++b) {
            const char32_t c = b < 0xA0 ? kWindowsHigh[b - 0x80] : static_cast<char32_t>(b);
            // Skipping undefined bytes leaves Len at 0, which the decoder takes as the sign of a
            // byte the form does not allow. Encoding the 0 instead would give a valid-looking NUL
            // of length 1.
            if (c != 0) t[b - 0x80] = Utf8Bytes(c);
        }
        return t;
    }();
    return table.data();
}

// Every entry has a length above 0, so this form has no undefined bytes. Both 0x84 and 0xE4 become
// ä, and the text no longer tells them apart.
const TFileBytes* WindowsUmlautFileBytes() {
    static const std::array<TFileBytes, 128> table = [] {
        std::array<TFileBytes, 128> t{};
        for (int b = 0x80; b < 0x100; ++b) {
            const bool umlaut = b == 0xE4 || b == 0xF6 || b == 0xFC || b == 0xC4 || b == 0xD6 ||
                                b == 0xDC || b == 0xDF;
            t[b - 0x80] = Utf8Bytes(umlaut ? static_cast<char32_t>(b)
                                           : Cp437ToUnicode(static_cast<uint8_t>(b)));
        }
        return t;
    }();
    return table.data();
}

// Differs from ReplacementText in the encoding of the result: for U+0150 it is the single byte
// 0x99.
std::string_view ProposedReplacement(char32_t c) {
    const TProposalTable& table = Proposals();
    auto it = std::lower_bound(table.begin(), table.end(), c,
                               [](const auto& entry, char32_t key) { return entry.first < key; });
    if (it == table.end() || it->first != c) return "?";
    return it->second;
}

// The carry must hold at most four bytes. On a positive result neither carry nor p has moved: the
// caller takes len - carryLen bytes from p and then clears the carry. On -1 the caller drops the
// first carried byte and tries again with the rest.
int JoinCarry(uint8_t (&carry)[4], size_t& carryLen, const uint8_t*& p, const uint8_t* end,
              char32_t& cp) {
    uint8_t joined[4];
    std::memcpy(joined, carry, carryLen);
    // May reach past the character's end, since its length is not known yet. With E2 82 carried
    // and AC 41 in the piece, both bytes are joined, the length comes back as 3, and only one byte
    // belongs to the character.
    const size_t taken = std::min<size_t>(4 - carryLen, static_cast<size_t>(end - p));
    std::memcpy(joined + carryLen, p, taken);
    const int len =
        DecodeUtf8(std::string_view(reinterpret_cast<const char*>(joined), carryLen + taken), cp);
    // A UTF-8 character has at most four bytes, so an incomplete one means the piece ran out
    // first: p ends up at end, and the carry still has room.
    if (len == 0) {
        std::memcpy(carry + carryLen, p, taken);
        carryLen += taken;
        p += taken;
    }
    return len;
}
