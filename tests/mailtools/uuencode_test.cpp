// UUencode: the lines for the sizes around a block, the header name, files that cannot be read,
// and decoding with the system's uudecode where it is installed.
#include "mailtools/uuencode.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "tests/tv/tvharness.h"

namespace {

// The view carries its length, so the zero bytes in a std::string are kept.
std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Bytes 0, 1, 2 … in turn, so every block differs.
std::vector<uint8_t> Counting(size_t n) {
    // The values run 3, 10, 17 and so on modulo 256. They repeat only after 256 bytes, so
    // neighbouring lines of 45 bytes differ and a swapped or repeated line would be noticed.
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i) v[i] = static_cast<uint8_t>(i * 7 + 3);
    return v;
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(text.substr(start, end - start));
    // Anything behind the last CR LF is not returned as a line, so it has to be reported here.
    EXPECT_EQ(start, text.size()) << "text does not end in CR LF";
    return lines;
}

// The first character is the byte count plus 32, so 3 gives '#'. "Cat" is 43 61 74 in hex, which
// splits into the 6-bit values 16, 54, 5 and 52; plus 32 they are the characters 0 V % T. The
// value 0 is written as ` instead of a space. Missing bytes count as zero: FF alone gives 63, 48,
// 0, 0, that is _P``.
TEST(UUEncode, KnownLines) {
    const struct {
        const char* name;
        std::string data;
        const char* line;
    } cases[] = {
        {"Cat", "Cat", "#0V%T"},
        {"one byte, filled with zeros", "\xFF", "!_P``"},
        {"two bytes", "\xFF\xFF", "\"__\\`"},
        {"zero bytes become `", std::string(3, '\0'), "#````"},
    };
    for (const auto& c : cases) {
        std::string out;
        const auto bytes = Bytes(c.data);
        UUEncodeLine(bytes, out);
        EXPECT_EQ(out, std::string(c.line) + "\r\n") << c.name;
    }
}

TEST(UUEncode, LinesForTheSizesAroundABlock) {
    for (size_t size : {0, 1, 2, 3, 44, 45, 46, 90, 1000}) {
        const auto data = Counting(size);
        const std::string text = UUEncode("datei.bin", data);
        // The 9 is the length of "datei.bin". For 46 bytes the lines with their CR LF take 21, 63,
        // 7, 3 and 5 characters, 99 together.
        EXPECT_EQ(text.size(), UUEncodedLength(size, 9)) << size;
        const auto lines = Lines(text);
        // Rounds up to whole lines of 45 bytes: 45 gives 1, 46 gives 2, and 0 gives none. The
        // three lines added below are the begin line, the ` line for zero bytes, and "end".
        const size_t dataLines = (size + 44) / 45;
        ASSERT_EQ(lines.size(), dataLines + 3) << size;
        EXPECT_EQ(lines.front(), "begin 644 datei.bin") << size;
        EXPECT_EQ(lines[lines.size() - 2], "`") << size;
        EXPECT_EQ(lines.back(), "end") << size;
        for (size_t i = 0; i < dataLines; ++i) {
            const size_t n = std::min<size_t>(45, size - i * 45);
            const std::string& line = lines[1 + i];
            EXPECT_EQ(line[0], static_cast<char>(' ' + n)) << size << " line " << i;
            // Each started group of three bytes takes four characters: 45 bytes give 1 + 60, a
            // single byte 1 + 4.
            EXPECT_EQ(line.size(), 1 + (n + 2) / 3 * 4) << size << " line " << i;
            // No space may occur, since mail programs can drop spaces at a line's end.
            for (char c : line) EXPECT_TRUE(c > ' ' && c <= '`') << size << " line " << i;
        }
    }
    // A full block is one line of 61 characters starting with M; one more byte makes a line "!".
    const auto lines = Lines(UUEncode("x", Counting(46)));
    EXPECT_EQ(lines[1].size(), 61u);
    EXPECT_EQ(lines[1][0], 'M');
    EXPECT_EQ(lines[2][0], '!');
}

// A line break in the name would push the rest of it onto a line of its own, where a decoder
// expects data. Each control character becomes one '_'.
TEST(UUEncode, ControlCharactersCannotBreakTheHeaderLine) {
    EXPECT_EQ(Lines(UUEncode("a\nb\rc\x7F", {}))[0], "begin 644 a_b_c_");
}

std::string Chars(const std::vector<uint8_t>& data) { return {data.begin(), data.end()}; }

TEST(UUEncodeFile, FilesThatCannotBeEncoded) {
    TTempDir temp;
    const std::string& dir = temp.Path();
    temp.File("klein.bin", Chars(Counting(100)));
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0600), 0);
    temp.Dir("sub");
    const struct {
        const char* name;
        std::string path;
        uint64_t max;
        int err;
    } cases[] = {
        {"a regular file", dir + "klein.bin", 1000, 0},
        {"a missing file", dir + "fehlt", 1000, ENOENT},
        {"a directory", dir + "sub", 1000, EISDIR},
        {"a pipe, which would never end", dir + "pipe", 1000, EINVAL},
        {"a text too long for the editor", dir + "klein.bin", 100, ENOMEM},
    };
    for (const auto& c : cases) {
        std::string text = "unchanged";
        EXPECT_EQ(UUEncodeFile(c.path, "klein.bin", c.max, text).Error, c.err) << c.name;
        if (c.err == 0)
            EXPECT_EQ(text, UUEncode("klein.bin", Counting(100))) << c.name;
        else
            EXPECT_EQ(text, "unchanged") << c.name;
    }
}

// What a mail client saves: the lines with LF alone. uudecode must give the file's bytes back.
TEST(UUEncodeFile, UudecodeGivesTheBytesBack) {
    if (std::system("command -v uudecode >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "uudecode (Debian sharutils) is not installed";
    TTempDir temp;
    const std::string& dir = temp.Path();
    std::mt19937 random(42);
    std::vector<uint8_t> large(3 * 1024 * 1024 + 17);
    for (auto& b : large) b = static_cast<uint8_t>(random());
    std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
    for (size_t size : {0, 1, 2, 3, 44, 45, 46})
        files.emplace_back(std::to_string(size), Counting(size));
    files.emplace_back("gross", large);
    for (const auto& [name, data] : files) {
        temp.File(name + ".bin", Chars(data));
        std::string text;
        ASSERT_TRUE(UUEncodeFile(dir + name + ".bin", name + ".bin", UINT32_MAX, text).Ok())
            << name;
        std::string lf;
        for (char c : text)
            if (c != '\r') lf += c;
        temp.File(name + ".uue", lf);
        const std::string command = "uudecode -o '" + dir + name + ".out' '" + dir + name + ".uue'";
        ASSERT_EQ(std::system(command.c_str()), 0) << name;
        std::ifstream f(dir + name + ".out", std::ios::binary);
        const std::vector<uint8_t> back{std::istreambuf_iterator<char>(f), {}};
        EXPECT_TRUE(back == data) << name << ": " << back.size() << " bytes back of "
                                  << data.size();
    }
}

}  // namespace
