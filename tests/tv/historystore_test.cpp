// The history block: add rules, its byte layout, and loading damaged blocks.
#include "tv/historystore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Entry(id, 0) is the newest text, so the result runs from newest to oldest within one list.
std::vector<std::string> List(const THistoryStore& s, uint8_t id) {
    std::vector<std::string> out;
    for (int i = 0; i < s.Count(id); ++i) out.push_back(s.Entry(id, i));
    return out;
}

TEST(HistoryStore, NewestFirstWithoutDuplicatesOrEmptyTexts) {
    THistoryStore s;
    s.Add(10, "abc");
    s.Add(11, "abc");
    s.Add(10, "def");
    s.Add(10, "");
    // Adding a text again moves it to the front of its own list. The "abc" in list 11 is a
    // separate entry and stays where it was.
    s.Add(10, "abc");
    EXPECT_EQ(List(s, 10), (std::vector<std::string>{"abc", "def"}));
    EXPECT_EQ(List(s, 11), (std::vector<std::string>{"abc"}));
    EXPECT_EQ(s.Entry(10, 2), "");
    EXPECT_EQ(s.Entry(10, -1), "");
    // All lists share one block, ordered by the time of adding and not by id. Each entry is a 0
    // marker, the id, a length and the text: here 1 + 3 * 6 = 19 bytes.
    const std::vector<uint8_t> bytes{0x00,                         // before the first entry
                                     0x00, 10, 3, 'a', 'b', 'c',   // newest
                                     0x00, 10, 3, 'd', 'e', 'f',   //
                                     0x00, 11, 3, 'a', 'b', 'c'};  // oldest
    EXPECT_EQ(s.Bytes(), bytes);
}

TEST(HistoryStore, AFullBlockDropsTheOldestEntries) {
    THistoryStore s;
    // 40 entries of 3 + 30 bytes: 1 + 40 * 33 = 1321 bytes would not fit.
    for (int i = 0; i < 40; ++i) {
        // The number makes each text different, so no entry replaces an equal one and only the
        // lack of room can drop any.
        s.Add(101, std::to_string(100 + i) + std::string(27, 'a'));
        ASSERT_LE(s.Bytes().size(), THistoryStore::kCapacity) << "after entry " << i;
    }
    EXPECT_EQ(s.Count(101), 31);  // 1 + 31 * 33 = 1024
    EXPECT_EQ(s.Bytes().size(), 1024u);
    EXPECT_EQ(s.Entry(101, 0).substr(0, 3), "139");   // the newest
    EXPECT_EQ(s.Entry(101, 30).substr(0, 3), "109");  // 100-108 were dropped
    // The 300 characters are cut to 255, an entry of 258 bytes. The block was exactly full, so at
    // least eight entries of 33 bytes have to go for it.
    s.Add(101, std::string(300, 'x'));                // a short string holds 255
    EXPECT_EQ(s.Entry(101, 0), std::string(255, 'x'));
    EXPECT_LE(s.Bytes().size(), THistoryStore::kCapacity);
}

TEST(HistoryStore, LoadTakesSoundBlocksAndRefusesImpossibleOnes) {
    const std::vector<uint8_t> good{0x00, 0x00, 10, 2, 'h', 'i', 0x00, 101, 1, 'x'};
    struct TCase {
        const char* Name;
        std::vector<uint8_t> Bytes;
        bool Whole;
        std::vector<std::string> List10;  // what list 10 holds afterwards
    };
    // A block refused at its size or first byte leaves the old list alone. Damage further in also
    // returns false, but the old entries are gone by then and the sound ones before the damage are
    // kept. A lone 0 byte is a whole block with no entries.
    const std::vector<TCase> cases = {
        {"sound block", good, true, {"hi"}},
        {"empty", {}, false, {"old"}},
        {"longer than 1024", std::vector<uint8_t>(1025, 0), false, {"old"}},
        {"first byte not 0", {0x01, 0x00, 10, 1, 'a'}, false, {"old"}},
        {"length runs past the end",
         {0x00, 0x00, 10, 2, 'h', 'i', 0x00, 10, 9, 'x'},
         false,
         {"hi"}},
        {"entry without marker", {0x00, 0x00, 10, 1, 'a', 0x07, 10, 1, 'b'}, false, {"a"}},
        {"cut inside an entry head", {0x00, 0x00, 10, 1, 'a', 0x00, 10}, false, {"a"}},
        {"only byte 0", {0x00}, true, {}},
    };
    for (const TCase& c : cases) {
        THistoryStore s;
        // This entry tells a store left untouched from one that was cleared.
        s.Add(10, "old");
        EXPECT_EQ(s.Load(c.Bytes), c.Whole) << c.Name;
        EXPECT_EQ(List(s, 10), c.List10) << c.Name;
        EXPECT_LE(s.Bytes().size(), THistoryStore::kCapacity) << c.Name;
    }
}

// The file: two length bytes, then the block; anything damaged leaves the histories as they were.
TEST(HistoryStore, FileIsTakenWholeOrNotAtAll) {
    THistoryStore written;
    written.Add(10, "brief.txt");
    const std::string file = HistoryFileBytes(written);
    ASSERT_EQ(file.size(), written.Bytes().size() + 2);
    struct TCase {
        const char* Name;
        std::string File;
        bool Taken;
    };
    // The length is stored low byte first: 01 04 means 0x0401 = 1025, one above the capacity. In
    // the damaged block the length 3 is right, but the block starts with 1 instead of 0. Strings
    // with 0 bytes need their size given, or they would end at the first one.
    const std::vector<TCase> cases = {
        {"as written", file, true},
        {"one byte", file.substr(0, 1), false},
        {"length 0", std::string("\0\0\0", 3), false},
        {"length beyond the file", file.substr(0, file.size() - 1), false},
        {"length above the capacity", std::string("\x01\x04") + std::string(1025, '\0'), false},
        {"damaged block", std::string("\x03\0\x01\0\x0A", 5), false},
        {"bytes after the block", file + "xyz", true},
    };
    for (const TCase& c : cases) {
        THistoryStore s;
        s.Add(10, "old");
        EXPECT_EQ(ReadHistoryFile(c.File, s), c.Taken) << c.Name;
        EXPECT_EQ(List(s, 10),
                  c.Taken ? std::vector<std::string>{"brief.txt"} : std::vector<std::string>{"old"})
            << c.Name;
    }
}

}  // namespace
