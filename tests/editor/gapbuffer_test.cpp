/*
 * Exercises TGapBuffer, a block of characters that keeps its free space as one movable gap. Fill
 * puts a known text and gap position into a buffer, a test then edits, searches or resizes it, and
 * Text reads the content back as a plain string for comparison. Searches, counts and replacement
 * by runs are also worked out on a std::string, and both results must agree. Text length plus gap
 * length must equal the block size after edits and resizes.
 */
#include "editor/gapbuffer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The string has its full length before CopyOut writes into it, and the result does not depend on
// where the gap lies.
std::string Text(const TGapBuffer& b) {
    std::string s(b.Length(), '\0');
    b.CopyOut(0, b.Length(), s.data());
    return s;
}

// A buffer holding text with its gap at gapAt.
void Fill(TGapBuffer& b, const std::string& text, uint32_t gapAt, uint32_t size = 64) {
    // ASSERT_TRUE returns from the function around it, so Fill has to be void; a failure here ends
    // Fill, not the calling test.
    ASSERT_TRUE(b.Allocate(size));
    ASSERT_TRUE(b.Insert(0, text.data(), static_cast<uint32_t>(text.size())));
    b.MoveGap(gapAt);
}

TEST(GapBuffer, EditsAtAndAwayFromTheGapKeepTheTextAndTheSizes) {
    TGapBuffer b;
    ASSERT_TRUE(b.Allocate(32));
    ASSERT_TRUE(b.Insert(0, "Hallo Welt", 10));
    // The comma goes in at 5 and the gap follows it, so the gap then starts at 6.
    ASSERT_TRUE(b.Insert(5, ",", 1));
    EXPECT_EQ(Text(b), "Hallo, Welt");
    EXPECT_EQ(b.GapStart(), 6u);
    // The second argument is a length, not an end: seven characters from 0 are "Hallo, " with its
    // space.
    b.Erase(0, 7);
    EXPECT_EQ(Text(b), "Welt");
    ASSERT_TRUE(b.Insert(4, "!", 1));
    b.Erase(1, 2);  // the gap is behind the text, so the erased stretch lies before it
    EXPECT_EQ(Text(b), "Wt!");
    EXPECT_EQ(b.Length() + b.GapLen(), b.Size());
    EXPECT_EQ(std::string(b.BeforeGap().begin(), b.BeforeGap().end()) +
                  std::string(b.AfterGap().begin(), b.AfterGap().end()),
              "Wt!");
}

TEST(GapBuffer, InsertBeyondTheGapFailsAndChangesNothing) {
    TGapBuffer b;
    ASSERT_TRUE(b.Allocate(4));
    ASSERT_TRUE(b.Insert(0, "abc", 3));
    // Three characters in a block of 4 leave a gap of 1. Insert neither grows the block nor takes
    // part of the text.
    EXPECT_FALSE(b.Insert(1, "xy", 2));
    EXPECT_EQ(Text(b), "abc");
}

// Every search and count, from every place of the gap, agrees with a plain walk over the text.
TEST(GapBuffer, SearchesAndCountsAgreeWithAPlainWalkWhereverTheGapIs) {
    const std::string text = "a\rb>\r\nc\r\r>d";
    const auto n = static_cast<uint32_t>(text.size());
    for (uint32_t gap = 0; gap <= n; ++gap) {
        TGapBuffer b;
        Fill(b, text, gap);
        // 'z' does not occur in the text, so both searches must give -1 and the count 0.
        for (uint8_t ch : {uint8_t{'\r'}, uint8_t{'>'}, uint8_t{'z'}}) {
            for (uint32_t from = 0; from < n; ++from) {
                // The searches include both ends, while Count stops before to. For '\r' from 1 to
                // 4, forward finds 1, backward finds 4, and the count is 1 because index 4 is left
                // out.
                for (uint32_t to = from; to < n; ++to) {
                    int64_t fwd = -1, back = -1;
                    for (uint32_t i = from; i <= to && fwd < 0; ++i)
                        if (static_cast<uint8_t>(text[i]) == ch) fwd = i;
                    // Decrementing inside the condition lets the unsigned index reach from even
                    // when that is 0.
                    for (uint32_t i = to + 1; i-- > from && back < 0;)
                        if (static_cast<uint8_t>(text[i]) == ch) back = i;
                    uint32_t count = 0;
                    for (uint32_t i = from; i < to; ++i)
                        count += static_cast<uint8_t>(text[i]) == ch;
                    SCOPED_TRACE("gap " + std::to_string(gap) + ", char " + std::to_string(ch) +
                                 ", " + std::to_string(from) + " … " + std::to_string(to));
                    ASSERT_EQ(b.FindForward(ch, from, to), fwd);
                    ASSERT_EQ(b.FindBackward(ch, to, from), back);
                    ASSERT_EQ(b.Count(ch, from, to), count);
                }
            }
        }
    }
}

TEST(GapBuffer, CountingIsExactOverLongStretches) {
    std::string text;
    // Either piece holds exactly one '\r', so 5000 pieces give 5000 hits.
    for (int i = 0; i < 5000; ++i) text += (i % 3 == 0) ? "x\r" : "abcdefg\r\n";
    TGapBuffer b;
    Fill(b, text, 12345, 100000);
    EXPECT_EQ(b.Count('\r', 0, b.Length()), 5000u);
    EXPECT_EQ(b.Count('\r', 7, 40001),
              static_cast<uint32_t>(std::count(text.begin() + 7, text.begin() + 40001, '\r')));
}

struct TRefitCase {
    const char* name;
    uint32_t length;  // argument of Refit
    uint32_t size;    // block size afterwards
};

// The block is always the text length raised to a multiple of 4096, growing or shrinking, with
// the characters after the gap moved to the block's end.
// The runs made one after the other, from the last, on a plain string.
std::string ReplacedEachByHand(std::string text, const std::vector<TTextRun>& runs,
                               const std::string& store) {
    // Going backwards keeps the earlier positions valid: a change at 6 does not shift a run at 2.
    for (size_t k = runs.size(); k-- > 0;)
        text.replace(runs[k].Pos, runs[k].Len, store.substr(runs[k].Offset, runs[k].TextLen));
    return text;
}

TEST(GapBuffer, ReplaceEachAgreesWithReplacingRunByRunWhereverTheGapIs) {
    // The fixed seed gives the same 400 rounds on each run, so a failing round number can be
    // repeated.
    std::mt19937 random(7);
    const std::string store = "xyzXYZ\r\n";
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) text += static_cast<char>('a' + random() % 26);
        std::vector<TTextRun> runs;
        uint32_t pos = 0;
        while (pos < text.size() && runs.size() < 8) {
            // Stepping 0 to 5 from the end of the last run keeps the runs in order and free of
            // overlap, though they may touch.
            pos += static_cast<uint32_t>(random() % 6);
            if (pos > text.size()) break;
            // The first modulo keeps the run inside the text, the second limits it to 3. At the
            // end of the text the length is 0, a pure insertion.
            const auto len = static_cast<uint32_t>(random() % (text.size() - pos + 1) % 4);
            const auto offset = static_cast<uint32_t>(random() % store.size());
            const auto textLen = static_cast<uint32_t>(random() % (store.size() - offset + 1));
            runs.push_back({pos, len, offset, textLen});
            pos += len;
        }
        // A gap of this size must be enough for ReplaceEach: odd rounds give exactly that much,
        // even rounds five more.
        const uint64_t peak = TGapBuffer::GrowthPeak(runs);
        const auto gapAt = static_cast<uint32_t>(random() % (text.size() + 1));
        TGapBuffer b;
        // Sometimes exactly the gap the growth needs.
        const auto size = static_cast<uint32_t>(text.size() + peak + (round % 2 ? 0 : 5));
        // An empty text without growth would ask for a block of 0 in an odd round.
        Fill(b, text, gapAt, std::max<uint32_t>(size, 1));
        ASSERT_TRUE(b.ReplaceEach(runs, store)) << round;
        const std::string want = ReplacedEachByHand(text, runs, store);
        ASSERT_EQ(Text(b), want) << round;
        EXPECT_EQ(b.Length() + b.GapLen(), b.Size());
        // The gap ends up right behind the last replacement. If 2 characters follow the last run
        // and the result has 13, it starts at 11. Without runs there is no back() to ask.
        if (!runs.empty()) {
            EXPECT_EQ(b.GapStart(),
                      want.size() - (text.size() - runs.back().Pos - runs.back().Len));
        }
    }
}

TEST(GapBuffer, ReplaceEachRefusesRunsOutOfOrderOrBeyondTheTextOrTheGap) {
    TGapBuffer b;
    Fill(b, "abcdef", 3, 8);
    const std::string store = "12345";
    const std::vector<std::vector<TTextRun>> bad = {
        {{2, 2, 0, 1}, {3, 1, 0, 1}},  // overlapping
        {{4, 1, 0, 1}, {1, 1, 0, 1}},  // out of order
        {{5, 2, 0, 1}},                // beyond the text
        {{0, 1, 3, 3}},                // beyond the store
        {{0, 0, 0, 3}, {1, 0, 0, 2}},  // grows by 5, the gap holds 2
    };
    // The cases share one buffer, so a refused call that had already moved something would show up
    // here.
    for (const auto& runs : bad) {
        EXPECT_FALSE(b.ReplaceEach(runs, store));
        EXPECT_EQ(Text(b), "abcdef");
        EXPECT_EQ(b.GapStart(), 3u);
    }
    // Shrinking first makes room for growing later.
    EXPECT_TRUE(b.ReplaceEach(std::vector<TTextRun>{{0, 3, 0, 0}, {4, 0, 0, 5}}, store));
    // Positions refer to the text before the call, so 4 is the 'e'. 6 - 3 + 5 = 8 characters fill
    // the block completely.
    EXPECT_EQ(Text(b), "d12345ef");
}

TEST(GapBuffer, RefitRaisesToMultiplesOf4096AndKeepsTheTextAroundTheGap) {
    const TRefitCase cases[] = {
        {"the text alone", 11, 4096}, {"exactly 4096", 4096, 4096}, {"one more", 4097, 8192},
        {"exactly 8192", 8192, 8192}, {"12000", 12000, 12288},
    };
    // From 16 each case grows the block, from 20000 each case shrinks it, as the largest result is
    // 12288.
    for (uint32_t before : {16u, 20000u}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " from a block of " + std::to_string(before));
            TGapBuffer b;
            Fill(b, "Anfang|Ende", 7, before);
            ASSERT_TRUE(b.Refit(c.length));
            EXPECT_EQ(b.Size(), c.size);
            EXPECT_EQ(b.GapStart(), 7u);
            EXPECT_EQ(Text(b), "Anfang|Ende");
            EXPECT_EQ(b.Length() + b.GapLen(), b.Size());
        }
    }
    // Refit also works without an Allocate before it, and length 0 still gives one full step of
    // 4096.
    TGapBuffer empty;
    ASSERT_TRUE(empty.Refit(0));
    EXPECT_EQ(empty.Size(), 4096u);
}

TEST(GapBuffer, RefitRefusesWhatItCannotHoldAndChangesNothing) {
    TGapBuffer b;
    Fill(b, "Text", 2, 16);
    EXPECT_FALSE(b.Refit(3)) << "shorter than the text";
    // Raised to a multiple of 4096 this would be 2^32, one more than 32 bits can hold.
    EXPECT_FALSE(b.Refit(0xFFFFFFFFu)) << "beyond a 32-bit block";
    // The block is resized through this hook, so a null result plays out a lack of memory. 5000 is
    // a length Refit could otherwise serve, so only the hook can make it fail.
    b.ReallocFunc = [](void*, size_t) -> void* { return nullptr; };
    EXPECT_FALSE(b.Refit(5000)) << "no memory";
    EXPECT_EQ(b.Size(), 16u);
    EXPECT_EQ(Text(b), "Text");
    b.ReallocFunc = [](void* p, size_t n) { return std::realloc(p, n); };
}

TEST(GapBuffer, SetLengthTakesTheEndOfTheBlockAsTheText) {
    TGapBuffer b;
    ASSERT_TRUE(b.Allocate(10));
    // These are the last five of the ten bytes. SetLength(5) declares them the text, and the five
    // before them become the gap.
    std::memcpy(b.Data() + 5, "Mail!", 5);
    b.SetLength(5);
    EXPECT_EQ(Text(b), "Mail!");
    EXPECT_EQ(b.GapStart(), 0u);
    EXPECT_EQ(b.GapLen(), 5u);
}

}  // namespace
