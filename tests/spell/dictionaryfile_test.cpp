// The ".wob" file byte for byte, loading and saving through files, damaged files, the export.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <set>

#include "spell/dictionary.h"
#include "tests/spell/spelltest.h"
#include "tests/sys/faultyfiles.h"

namespace {

// Low byte first: 1000 is 0x03E8 and gives E8 03.
std::string Word16(uint16_t v) {
    // The braces make a string of these two characters; with parentheses the first would be taken
    // as a repeat count.
    return std::string{static_cast<char>(v & 0xFF), static_cast<char>(v >> 8)};
}

// The bounds block of a store made by Reset: "Zzzzzzzz" in entry 0, zero bytes elsewhere.
std::string FreshBounds() {
    std::string b(kBoundsBlockSize, '\0');
    // Each bound starts with its length byte. The replacement swaps eight bytes for eight, so the
    // block keeps its size.
    b[0] = 8;
    b.replace(1, 8, "Zzzzzzzz");
    return b;
}

// A one-bucket body holding words (already normalised and sorted).
std::string OneBucket(const std::vector<std::string>& words, uint16_t limit = 1000) {
    // The body starts with the number of buckets, here 1. The bucket follows with four 16-bit
    // fields: type code 51, word count, limit and 100. A caller can pass a limit that does not fit
    // the word count.
    std::string body = Word16(1) + Word16(51) + Word16(static_cast<uint16_t>(words.size())) +
                       Word16(limit) + Word16(100);
    // The length goes into one byte. An empty word becomes a lone zero byte, which the
    // damaged-file test uses.
    for (const std::string& w : words) body += static_cast<char>(w.size()) + w;
    // The zero byte after the last word closes the bucket. It is added as a char, since the
    // literal "\0" would append nothing.
    return body + '\0' + FreshBounds();
}

class DictionaryFile : public ::testing::Test {
protected:
    // Each test gets its own directory. The path ends in a slash, so the tests append file names
    // directly.
    void SetUp() override { dir = TempDir(); }
    void TearDown() override { RemoveDir(dir); }
    std::string dir;
};

TEST_F(DictionaryFile, AnEmptyStoreIs8030Bytes) {
    TDictionary d;
    d.Reset(dir + "leer.wob");
    ASSERT_TRUE(d.Insert("Haus"));
    ASSERT_TRUE(d.SaveToFile().Ok());
    EXPECT_FALSE(d.Modified());
    ASSERT_TRUE(d.Remove("Haus"));
    d.Reset(dir + "leer.wob");
    ASSERT_TRUE(d.SaveToFile().Ok());
    std::string file = ReadAll(dir + "leer.wob");
    ASSERT_EQ(file.size(), 8030u);
    EXPECT_EQ(file, OneBucket({}));
}

TEST_F(DictionaryFile, AOneBucketStoreByteForByte) {
    TDictionary d;
    d.Reset(dir + "klein.wob");
    for (const char* w : {"Haus", "über", "a", "Straße"}) ASSERT_TRUE(d.Insert(Cp437(w)));
    ASSERT_TRUE(d.SaveToFile().Ok());
    std::string file = ReadAll(dir + "klein.wob");
    EXPECT_EQ(file, OneBucket({"A", "Haus", "Strasse", "Ueber"}));
    EXPECT_EQ(file.size(), 2u + 9u + (1 + 4 + 7 + 5) + 4u + 8019u);
}

TEST_F(DictionaryFile, SavingAndLoadingKeepsWordsBucketsAndBounds) {
    TDictionary d;
    d.Reset(dir + "gross.wob");
    for (int i = 0; i < 40000; ++i)
        ASSERT_TRUE(d.Insert("Wort" + std::to_string(i * 7919 % 40000)));
    ASSERT_GE(d.BucketCount(), 3);
    ASSERT_TRUE(d.SaveToFile().Ok());

    TDictionary e;
    e.Reset("NONAME.WOB");
    ASSERT_TRUE(e.Insert("Anderes"));
    ASSERT_TRUE(e.LoadFromFile(dir + "gross.wob").Ok());
    EXPECT_EQ(e.Name(), dir + "gross.wob");
    EXPECT_FALSE(e.Modified());
    EXPECT_EQ(AllWords(e), AllWords(d));
    ASSERT_EQ(e.BucketCount(), d.BucketCount());
    for (int i = 0; i < d.BucketCount(); ++i) {
        EXPECT_EQ(e.Bucket(i).Count(), d.Bucket(i).Count());
        EXPECT_EQ(e.Bucket(i).Limit, d.Bucket(i).Limit);
    }
    EXPECT_EQ(e.BoundsBlock(), d.BoundsBlock());
    EXPECT_EQ(e.Excess(), d.Excess());
    EXPECT_FALSE(e.Contains("Anderes"));
    EXPECT_TRUE(e.Contains("Wort39999"));
    EXPECT_EQ(e.Store(), ReadAll(dir + "gross.wob"));
}

TEST_F(DictionaryFile, LoadingTakesAnyLimitAndRecountsTheExcess) {
    std::vector<std::string> words;
    for (int i = 0; i < 8005; ++i) words.push_back("Wort" + std::to_string(100000 + i));
    WriteAll(dir + "a.wob", OneBucket(words, 7));
    TDictionary d;
    ASSERT_TRUE(d.LoadFromFile(dir + "a.wob").Ok());
    EXPECT_EQ(d.Bucket(0).Limit, 8005);
    EXPECT_EQ(d.Excess(), 5);
    WriteAll(dir + "b.wob", OneBucket({"Haus"}, 60000));
    ASSERT_TRUE(d.LoadFromFile(dir + "b.wob").Ok());
    EXPECT_EQ(d.Bucket(0).Limit, 60000);
    EXPECT_EQ(d.Store(), OneBucket({"Haus"}, 60000));
}

TEST_F(DictionaryFile, AReadOnlyFileLoads) {
    WriteAll(dir + "ro.wob", OneBucket({"Haus"}));
    ASSERT_EQ(::chmod((dir + "ro.wob").c_str(), 0444), 0);
    TDictionary d;
    ASSERT_TRUE(d.LoadFromFile(dir + "ro.wob").Ok());
    EXPECT_TRUE(d.Contains("haus"));
}

TEST_F(DictionaryFile, DamagedFilesAreRefusedAndTheStoreStaysAsItWas) {
    const std::string good = OneBucket({"Haus", "Maus"});
    std::string twoBuckets = Word16(2);
    for (const char* w : {"Haus", "Maus"})
        twoBuckets += Word16(51) + Word16(1) + Word16(1000) + Word16(100) + '\x04' + w + '\0';
    std::string bounds = FreshBounds();
    bounds[0] = 4;
    bounds.replace(1, 4, "Maus");
    std::string goodTwo = twoBuckets + bounds;
    std::string badBound = goodTwo;
    badBound[goodTwo.size() - kBoundsBlockSize + 1] = 'A';  // "Aaus": Haus no longer below it
    std::string longBound = goodTwo;
    longBound[goodTwo.size() - kBoundsBlockSize] = 81;

    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"empty file", ""},
        {"one byte", "\x01"},
        {"cut in the words", good.substr(0, 15)},
        {"cut in the bounds", good.substr(0, good.size() - 1)},
        {"no buckets", Word16(0) + FreshBounds()},
        {"101 buckets", Word16(101) + good.substr(2)},
        {"count beyond the file",
         Word16(1) + Word16(51) + Word16(60000) + Word16(1000) + Word16(100) + "\x04Haus"},
        {"wrong type code", Word16(1) + Word16(50) + good.substr(4)},
        {"words out of order", OneBucket({"Maus", "Haus"})},
        {"a word twice", OneBucket({"Haus", "Haus"})},
        {"word of length 0", OneBucket({"Haus", ""})},
        {"order broken across buckets",
         Word16(2) + twoBuckets.substr(2 + 14) + twoBuckets.substr(2, 14) + bounds},
        {"bound above a word of its bucket", badBound},
        {"bound longer than 80", longBound},
    };
    {
        TDictionary check;
        WriteAll(dir + "two.wob", goodTwo);
        ASSERT_TRUE(check.LoadFromFile(dir + "two.wob").Ok()) << "the undamaged two-bucket file";
        EXPECT_TRUE(check.Contains("Haus") && check.Contains("Maus"));
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteAll(dir + "bad.wob", c.file);
        TDictionary d;
        d.Reset(dir + "mein.wob");
        ASSERT_TRUE(d.Insert("Eigen"));
        const std::string before = d.Store();
        EXPECT_TRUE(d.LoadFromFile(dir + "bad.wob").Damaged);
        EXPECT_EQ(d.Store(), before);
        EXPECT_EQ(d.Name(), dir + "mein.wob");
        EXPECT_TRUE(d.Modified());
        EXPECT_TRUE(d.Contains("Eigen"));
    }
    TDictionary d;
    d.Reset("NONAME.WOB");
    EXPECT_EQ(d.LoadFromFile(dir + "fehlt.wob").Error, ENOENT);
    EXPECT_EQ(d.LoadFromFile(dir).Error, EISDIR);
    // A disk that fails while the file is read holds no damaged dictionary.
    TFaultyFiles disk;
    disk.Fail(
        {.Call = TFaultyFiles::TCall::Read, .Error = EIO, .PathPart = "two.wob", .AfterBytes = 10});
    const TFileStatus failed = d.LoadFromFile(dir + "two.wob", disk);
    EXPECT_EQ(failed.Error, EIO);
    EXPECT_FALSE(failed.Damaged);
    EXPECT_EQ(d.Name(), "NONAME.WOB");
}

TEST_F(DictionaryFile, AFailedSaveKeepsTheModifiedMark) {
    TDictionary d;
    d.Reset(dir + "fehlt/neu.wob");
    ASSERT_TRUE(d.Insert("Haus"));
    EXPECT_FALSE(d.SaveToFile().Ok());
    EXPECT_TRUE(d.Modified());
}

TEST_F(DictionaryFile, ExportWritesEveryWordOnALine) {
    TDictionary d;
    d.Reset("NONAME.WOB");
    ASSERT_TRUE(d.ExportText(dir + "leer.txt").Ok());
    EXPECT_EQ(ReadAll(dir + "leer.txt"), "");
    for (const char* w : {"über", "Haus", "1a"}) ASSERT_TRUE(d.Insert(Cp437(w)));
    ASSERT_TRUE(d.ExportText(dir + "w.txt").Ok());
    EXPECT_EQ(ReadAll(dir + "w.txt"), "1a\r\nHaus\r\nUeber\r\n");
    EXPECT_FALSE(d.ExportText(dir + "fehlt/w.txt").Ok());
}

}  // namespace

namespace {

// Two instances on one dictionary: each save keeps what the other learned in the meantime, and
// what one removed stays removed.
TEST_F(DictionaryFile, SavingTakesInTheWordsAnotherInstanceSavedMeanwhile) {
    const std::string path = dir + "deutsch.wob";
    {
        TDictionary d;
        d.Reset(path);
        for (const char* w : {"Haus", "Baum", "123"}) ASSERT_TRUE(d.Insert(w));
        ASSERT_TRUE(d.SaveToFile().Ok());
    }
    TDictionary first, second;
    ASSERT_TRUE(first.LoadFromFile(path).Ok());
    ASSERT_TRUE(second.LoadFromFile(path).Ok());
    ASSERT_TRUE(first.Insert("Apfel"));
    ASSERT_TRUE(second.Insert("Birne"));
    ASSERT_TRUE(second.Remove("Haus"));
    ASSERT_TRUE(first.SaveToFile().Ok());
    ASSERT_TRUE(second.SaveToFile().Ok());

    TDictionary saved;
    ASSERT_TRUE(saved.LoadFromFile(path).Ok());
    // A word without small letters is stored shifted: taken in as it stands, not shifted again.
    for (const char* w : {"Apfel", "Birne", "Baum", "123"}) EXPECT_TRUE(saved.Contains(w)) << w;
    EXPECT_FALSE(saved.Contains("Haus"));
    EXPECT_EQ(saved.GetInfo().WordCount, 4u);

    // The first instance saves again: it takes in Birne, and keeps Haus, which it never removed.
    ASSERT_TRUE(first.Insert("Kirsche"));
    ASSERT_TRUE(first.SaveToFile().Ok());
    ASSERT_TRUE(saved.LoadFromFile(path).Ok());
    EXPECT_TRUE(saved.Contains("Birne"));
    EXPECT_TRUE(saved.Contains("Kirsche"));
    EXPECT_TRUE(saved.Contains("Haus")) << "the first never removed it";
    EXPECT_EQ(saved.GetInfo().WordCount, 6u);

    // Saved under another name, nothing of the old file is taken in.
    TDictionary other;
    other.Reset(dir + "neu.wob");
    ASSERT_TRUE(other.Insert("Zitrone"));
    other.SetName(path);
    ASSERT_TRUE(other.SaveToFile().Ok());
    ASSERT_TRUE(saved.LoadFromFile(path).Ok());
    EXPECT_EQ(saved.GetInfo().WordCount, 1u);
}

}  // namespace
