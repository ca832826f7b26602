// The address list's order and the byte images of "inet.adr", also damaged ones.
#include "mailtools/addresslist.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "mailtools/damagedfile.h"
#include "tests/sys/faultyfiles.h"

namespace {

// The names in the order the list keeps them, which is what the sorting tests compare.
std::vector<std::string> Names(const TAddressList& list) {
    std::vector<std::string> names;
    for (const TAddressEntry& e : list) names.push_back(e.Name);
    return names;
}

using TEntries = std::vector<std::pair<const char*, const char*>>;

// Inserts in the order given. A name listed twice by mistake in the test data fails here, because
// Insert refuses it.
TAddressList ListOf(const TEntries& entries) {
    TAddressList list;
    for (auto [name, address] : entries) EXPECT_TRUE(list.Insert(TAddressEntry(name, address)));
    return list;
}

TEST(AddressList, SortsByteForByteAndHoldsEachNameOnce) {
    TAddressList list;
    for (const char* name : {"adam", "Zorn", "Maier",
                             "\x8E"
                             "rger",
                             "", "Mai"})
        EXPECT_TRUE(list.Insert(TAddressEntry(name, "x"))) << name;
    // The refused insert must not touch the entry already there: "Maier" at index 2 still has the
    // address "x" below.
    EXPECT_FALSE(list.Insert(TAddressEntry("Maier", "zweite Adresse")));
    // Capital letters before small ones, umlauts after all ASCII, a prefix first, empty first.
    EXPECT_EQ(Names(list), (std::vector<std::string>{"", "Mai", "Maier", "Zorn", "adam",
                                                     "\x8E"
                                                     "rger"}));
    EXPECT_EQ(list.At(2).Address, "x");
    // Six entries fit into the starting limit of 10, so the list has not grown yet.
    EXPECT_EQ(list.Limit(), 10);
    EXPECT_EQ(list.Delta(), 5);
}

// Entries are in the order of insertion, Bytes is the file expected from them.
struct TImage {
    const char* Name;
    TEntries Entries;
    std::string Bytes;
};

TEST(AddressList, WritesAndReadsTheFileLayout) {
    const std::vector<TImage> images = {
        {"empty", {}, std::string("\xF3\x03\x00\x00\x0A\x00\x05\x00\x00", 9)},
        {"two entries",
         {{"Zorn", "z@b.de"}, {"Anna", "a@b.de"}},
         std::string("\xF3\x03\x02\x00\x0A\x00\x05\x00"
                     "\xF4\x03\x04"
                     "Anna"
                     "\x06"
                     "a@b.de"
                     "\xF4\x03\x04"
                     "Zorn"
                     "\x06"
                     "z@b.de"
                     "\x00",
                     8 + 2 * 14 + 1)},
        {"an empty name",
         {{"", "host!jodoe"}},
         std::string("\xF3\x03\x01\x00\x0A\x00\x05\x00"
                     "\xF4\x03\x00\x0A"
                     "host!jodoe"
                     "\x00",
                     8 + 14 + 1)},
    };
    for (const TImage& image : images) {
        EXPECT_EQ(AddressListBytes(ListOf(image.Entries)), image.Bytes) << image.Name;
        TAddressList read;
        ASSERT_TRUE(ParseAddressList(image.Bytes, read)) << image.Name;
        // Writing what was read must give the same bytes, so limit and delta have to survive the
        // reading too.
        EXPECT_EQ(AddressListBytes(read), image.Bytes) << image.Name;
    }
}

TEST(AddressList, KeepsTheLimitItWasWrittenWith) {
    TAddressList list;
    for (int i = 0; i < 11; ++i) ASSERT_TRUE(list.Insert(TAddressEntry(std::to_string(i), "")));
    // The eleventh entry no longer fits into 10, and the list grows by its delta of 5.
    EXPECT_EQ(list.Limit(), 15);
    TAddressList read;
    ASSERT_TRUE(ParseAddressList(AddressListBytes(list), read));
    EXPECT_EQ(read.Limit(), 15);
    EXPECT_EQ(read.Count(), 11);
}

TEST(AddressList, RefusesDamagedFilesAndLeavesTheListEmpty) {
    // The 37 bytes that the offsets below refer to: header at 0, Anna's entry at 8 with the name
    // length at 10 and the address length at 15, Zorn's entry at 22, the flag at 36.
    const std::string good = AddressListBytes(ListOf({{"Anna", "a@b.de"}, {"Zorn", "z@b.de"}}));
    // Overwrites bytes in place and keeps the length, so a case differs from the good file only
    // where it says so.
    auto with = [&](size_t at, std::string_view bytes) {
        std::string s = good;
        s.replace(at, bytes.size(), bytes);
        return s;
    };
    // Bytes with a zero in them are passed as std::string with a length, since a view of the bare
    // literal would stop at the zero. The huge count overwrites the limit as well; otherwise the
    // limit would be below the count and the case would test that instead. The address length 16
    // in place of 6 swallows the start of Zorn's entry, and the next entry type would be read from
    // the middle of his address.
    const std::vector<std::pair<const char*, std::string>> damaged = {
        {"wrong list type", with(0, "\xF2\x03")},
        {"wrong entry type", with(8, "\xF4\x04")},
        {"negative count", with(2, "\xFF\xFF")},
        {"count beyond the file", with(2, std::string("\x03\x00", 2))},
        {"a huge count", with(2, "\xFF\x7F\xFF\x7F")},
        {"limit below count", with(4, std::string("\x01\x00", 2))},
        {"negative delta", with(6, "\xFF\xFF")},
        {"name longer than the file", with(10, "\xFF")},
        {"address running into the next entry", with(15, "\x10")},
        {"duplicates flag not a flag", with(good.size() - 1, "\x07")},
        {"a byte after the list", good + "x"},
        {"nothing", ""},
    };
    for (const auto& [name, bytes] : damaged) {
        // The list starts with an entry, so a count of 0 afterwards shows that a failed parse
        // clears it.
        TAddressList list = ListOf({{"alt", "alt"}});
        EXPECT_FALSE(ParseAddressList(bytes, list)) << name;
        EXPECT_EQ(list.Count(), 0) << name;
    }
    // Each cut from 0 to 36 bytes must be refused, even the last one, where both entries are whole
    // and only the flag is lacking.
    for (size_t n = 0; n < good.size(); ++n) {
        TAddressList list;
        EXPECT_FALSE(ParseAddressList(good.substr(0, n), list)) << "cut after " << n << " bytes";
    }
}

TEST(AddressList, SortsAListWrittenOutOfOrder) {
    const std::string bytes(
        "\xF3\x03\x02\x00\x0A\x00\x05\x00"
        "\xF4\x03\x01"
        "b"
        "\x00"
        "\xF4\x03\x01"
        "a"
        "\x00"
        "\x00",
        8 + 2 * 5 + 1);
    // The file holds b before a; the reader accepts that and puts them in order.
    TAddressList list;
    ASSERT_TRUE(ParseAddressList(bytes, list));
    EXPECT_EQ(Names(list), (std::vector<std::string>{"a", "b"}));
}

class AddressFileTest : public ::testing::Test {
protected:
    // mkdtemp replaces the X's in the string itself, so it needs the writable buffer of t. The
    // slash at the end lets the tests append file names directly.
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-adr-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    void Write(const std::string& name, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before the next call looks at it.
        std::ofstream(dir + name, std::ios::binary) << bytes;
    }
    // A file that cannot be opened reads as an empty string.
    std::string Read(const std::string& name) {
        std::ifstream f(dir + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string dir;
};

TEST_F(AddressFileTest, LoadsWhatWasSavedAndTellsMissingFromDamaged) {
    TAddressList list = ListOf({{"Jo Doe", "host!jodoe"}});
    ASSERT_TRUE(SaveAddressList(dir + "inet.adr", list).Ok());
    TAddressList read;
    EXPECT_TRUE(LoadAddressList(dir + "inet.adr", read).Ok());
    EXPECT_EQ(Names(read), std::vector<std::string>{"Jo Doe"});

    EXPECT_TRUE(LoadAddressList(dir + "fehlt.adr", read).Missing());
    // The list type is complete, but the count breaks off after its first byte.
    Write("kaputt.adr", "\xF3\x03\x05");
    EXPECT_TRUE(LoadAddressList(dir + "kaputt.adr", read).Damaged);
    EXPECT_EQ(read.Count(), 0);
    std::filesystem::create_directory(dir + "ordner.adr");
    // A directory is neither missing nor damaged; the caller gets the system's error number.
    EXPECT_EQ(LoadAddressList(dir + "ordner.adr", read).Error, EISDIR);
    // A disk that fails while the list is read: unreadable, not damaged, and the list empty.
    TFaultyFiles disk;
    // Fails the reads of paths containing "inet.adr" with EIO, although the file on the real disk
    // is intact.
    disk.Fail({.Call = TFaultyFiles::TCall::Read, .Error = EIO, .PathPart = "inet.adr"});
    const TFileStatus failed = LoadAddressList(dir + "inet.adr", read, disk);
    EXPECT_EQ(failed.Error, EIO);
    EXPECT_FALSE(failed.Damaged);
    EXPECT_EQ(read.Count(), 0);
}

TEST_F(AddressFileTest, ADamagedFileIsPutAsideUnderAFreeName) {
    // The content need not be an address list: the function moves the file without judging it.
    Write("inet.adr", "eins");
    EXPECT_EQ(SetAsideDamagedFile(dir + "inet.adr"), dir + "inet.adr.defekt");
    Write("inet.adr", "zwei");
    // The first name is taken by now, so a number is added and the earlier file keeps its content.
    EXPECT_EQ(SetAsideDamagedFile(dir + "inet.adr"), dir + "inet.adr.defekt.1");
    EXPECT_FALSE(std::filesystem::exists(dir + "inet.adr"));
    EXPECT_EQ(Read("inet.adr.defekt"), "eins");
    EXPECT_EQ(Read("inet.adr.defekt.1"), "zwei");
    // With no file to move there is no new name to report.
    EXPECT_EQ(SetAsideDamagedFile(dir + "fehlt"), "");
}

}  // namespace
