// The word store: normalisation, lookups, insertion and removal, rebalancing, and its invariant
// (every word found, none twice, buckets in order) against a plain set.
#include "spell/dictionary.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <set>
#include <string>

#include "tests/spell/spelltest.h"

namespace {

std::string Numbered(const char* stem, int i) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s%05d", stem, i);
    return buf;
}

// Every invariant of the store, and its words equal to want.
::testing::AssertionResult Consistent(const TDictionary& d, const std::set<std::string>& want) {
    std::vector<std::string> words = AllWords(d);
    for (size_t i = 1; i < words.size(); ++i)
        if (!(words[i - 1] < words[i]))
            return ::testing::AssertionFailure() << "out of order at " << i << ": " << words[i];
    for (int i = 1; i + 1 < d.BucketCount(); ++i)
        if (d.Bound(i) < d.Bound(i - 1)) return ::testing::AssertionFailure() << "bound " << i;
    for (int j = 0; j < d.BucketCount(); ++j) {
        const TWordBucket& b = d.Bucket(j);
        if (b.Count() == 0) continue;
        if (j > 0 && b.At(0) < d.Bound(j - 1))
            return ::testing::AssertionFailure() << "bucket " << j << " below its bound";
        if (j + 1 < d.BucketCount() && !(b.At(b.Count() - 1) < d.Bound(j)))
            return ::testing::AssertionFailure() << "bucket " << j << " reaches the next bound";
    }
    if (std::set<std::string>(words.begin(), words.end()) != want || words.size() != want.size())
        return ::testing::AssertionFailure()
               << "holds " << words.size() << " words, want " << want.size();
    // The words are normalised already: looked up as the store looks up a normalised word.
    for (const std::string& w : want) {
        int index = 0;
        if (!d.Bucket(d.FindBucket(w)).Search(w, index))
            return ::testing::AssertionFailure() << "not found: " << w;
    }
    return ::testing::AssertionSuccess();
}

TEST(NormalizeWord, FollowsTheCanonicalSpelling) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"haus", "Haus"},
        {"Haus", "Haus"},
        {"HAUS", "Haus"},
        {"hAUS", "HAUS"},
        {"über", "Ueber"},
        {"ÜBER", "UeBER"},
        {"Straße", "Strasse"},
        {"OK!", "OkA"},
        {"s", "S"},
        {"ÄÖÜäöüß", "AeOeUeaeoeuess"},
        {"1234", "QRST"},
        {"", ""},
        {"e-Mail", "E-Mail"},
    };
    for (const Case& c : cases) {
        std::string w = Cp437(c.in);
        NormalizeWord(w);
        EXPECT_EQ(w, Cp437(c.out)) << c.in;
    }
    // Only the first 80 characters count; umlauts may then make the word longer.
    std::string longWord(100, 'x');
    NormalizeWord(longWord);
    EXPECT_EQ(longWord, "X" + std::string(79, 'x'));
    std::string umlauts;
    for (int i = 0; i < 90; ++i) umlauts += Cp437("ä");
    NormalizeWord(umlauts);
    EXPECT_EQ(umlauts.size(), 160u);
    // Codes past 0xDF wrap round in a word without small letters.
    std::string high = "\xF0\xE0";
    NormalizeWord(high);
    EXPECT_EQ(high, std::string("\x10\x00", 2));
}

TEST(Dictionary, LooksUpInsertsAndRemovesNormalisedWords) {
    TDictionary d;
    EXPECT_EQ(d.BucketCount(), 0);
    d.Reset("NONAME.WOB");
    EXPECT_TRUE(d.Contains(""));
    EXPECT_FALSE(d.Contains("Haus"));
    EXPECT_FALSE(d.Modified());
    EXPECT_TRUE(d.Insert("haus"));
    EXPECT_TRUE(d.Modified());
    for (const char* w : {"Haus", "haus", "HAUS"}) EXPECT_TRUE(d.Contains(w)) << w;
    EXPECT_FALSE(d.Contains("hAUS"));
    EXPECT_TRUE(d.Insert(Cp437("Über")));
    EXPECT_TRUE(d.Contains(Cp437("über")));
    EXPECT_TRUE(d.Contains("Ueber"));
    EXPECT_EQ(AllWords(d), (std::vector<std::string>{"Haus", "Ueber"}));
    TDictionaryInfo info = d.GetInfo();
    EXPECT_EQ(info.Name, "NONAME.WOB");
    EXPECT_EQ(info.WordCount, 2u);
    EXPECT_EQ(info.ByteCount, 5u + 6u);

    // A known word again: nothing added, but the store counts as changed.
    d.Reset("NONAME.WOB");
    ASSERT_TRUE(d.Insert("Haus"));
    d.Reset("NONAME.WOB");
    EXPECT_TRUE(d.Insert("Haus"));
    EXPECT_TRUE(d.Insert("HAUS"));
    EXPECT_EQ(d.GetInfo().WordCount, 1u);

    // Removing: a missing word changes nothing, not even the modified mark.
    d.Reset("NONAME.WOB");
    ASSERT_TRUE(d.Insert("Haus"));
    d.Reset("a.wob");  // clears Modified
    EXPECT_FALSE(d.Contains("Haus"));
    ASSERT_TRUE(d.Insert("Haus"));
    TDictionary e;
    e.Reset("e.wob");
    EXPECT_FALSE(e.Remove("Haus"));
    EXPECT_FALSE(e.Modified());
    EXPECT_TRUE(d.Remove("haus"));
    EXPECT_TRUE(d.Modified());
    EXPECT_FALSE(d.Contains("Haus"));

    // With one bucket every word goes there, also one above "Zzzzzzzz".
    ASSERT_TRUE(d.Insert("Zzzzzzzzz"));
    EXPECT_EQ(d.FindBucket("Zzzzzzzzz"), 0);
    EXPECT_EQ(d.Bound(0), "Zzzzzzzz");
}

TEST(Dictionary, WordsSharingTheirFirst80CharactersAreOneWord) {
    TDictionary d;
    d.Reset("NONAME.WOB");
    std::string a = std::string(80, 'k') + "a";
    std::string b = std::string(80, 'k') + "b";
    ASSERT_TRUE(d.Insert(a));
    ASSERT_TRUE(d.Insert(b));
    EXPECT_EQ(d.GetInfo().WordCount, 1u);
    EXPECT_TRUE(d.Contains(std::string(80, 'k')));
}

TEST(Dictionary, The15001stWordSplitsTheStoreInTwo) {
    TDictionary d;
    d.Reset("NONAME.WOB");
    std::set<std::string> want;
    for (int i = 0; i < 15000; ++i) {
        ASSERT_TRUE(d.Insert(Numbered("Wort", i)));
        want.insert(Numbered("Wort", i));
    }
    EXPECT_EQ(d.BucketCount(), 1);
    EXPECT_EQ(d.Excess(), 7000);
    ASSERT_TRUE(d.Insert(Numbered("Wort", 15000)));
    want.insert(Numbered("Wort", 15000));
    ASSERT_EQ(d.BucketCount(), 2);
    EXPECT_EQ(d.Bucket(0).Count(), 7500);
    EXPECT_EQ(d.Bucket(1).Count(), 7501);
    EXPECT_EQ(d.Bound(0), Numbered("Wort", 7500));
    EXPECT_EQ(d.Excess(), 0);
    EXPECT_TRUE(Consistent(d, want));

    // After a reset: one empty bucket and the first bound back, whatever was there.
    d.Reset("NONAME.WOB");
    EXPECT_EQ(d.BucketCount(), 1);
    EXPECT_EQ(d.Bound(0), "Zzzzzzzz");
    EXPECT_EQ(d.Bucket(0).Count(), 0);
}

// Long words (umlauts doubled past 80 characters) whose first 80 characters are alike: the
// split must not separate them from their bound, or they would be neither found nor kept once.
TEST(Dictionary, RebalancingKeepsWordsAlikeIn80CharactersTogether) {
    TDictionary d;
    d.Reset("NONAME.WOB");
    std::string stem;
    for (int i = 0; i < 40; ++i) stem += Cp437("ä");
    std::set<std::string> want;
    std::vector<std::string> typed;
    for (int i = 0; i < 15001; ++i) {
        std::string w = stem + Numbered("x", i);
        ASSERT_TRUE(d.Insert(w));
        typed.push_back(w);
        NormalizeWord(w);
        want.insert(w);
    }
    ASSERT_EQ(d.BucketCount(), 2);
    EXPECT_TRUE(Consistent(d, want));
    for (const std::string& w : typed) {
        ASSERT_TRUE(d.Contains(w));
        ASSERT_TRUE(d.Insert(w));
    }
    EXPECT_EQ(d.GetInfo().WordCount, want.size());
    ASSERT_TRUE(d.Insert("Anfang"));
    want.insert("Anfang");
    EXPECT_TRUE(Consistent(d, want));
}

// Buckets emptied by removals before a rebalancing get the bound of the bucket above them.
TEST(Dictionary, RebalancingAfterRemovalsKeepsEveryWordReachable) {
    TDictionary d;
    d.Reset("NONAME.WOB");
    std::set<std::string> want;
    int i = 0;
    while (d.BucketCount() < 4) {
        ASSERT_TRUE(d.Insert(Numbered("Wort", i)));
        want.insert(Numbered("Wort", i++));
    }
    // Empty every bucket but the last, then fill the last until it splits.
    for (int j = 0; j + 1 < d.BucketCount(); ++j)
        while (d.Bucket(j).Count() > 0) {
            std::string w(d.Bucket(j).At(0));
            ASSERT_TRUE(d.Remove(w));
            want.erase(w);
        }
    const int buckets = d.BucketCount();
    while (d.BucketCount() == buckets) {
        ASSERT_TRUE(d.Insert(Numbered("Wort", i)));
        want.insert(Numbered("Wort", i++));
    }
    EXPECT_EQ(d.Bucket(0).Count(), 0);
    EXPECT_TRUE(Consistent(d, want));
    ASSERT_TRUE(d.Insert("Aal"));
    want.insert("Aal");
    EXPECT_TRUE(Consistent(d, want));
}

TEST(Dictionary, RandomInsertsAndRemovesAgreeWithASet) {
    std::mt19937 rng(12345);
    const std::string letters =
        Cp437("abcdefghijklmnopqrstuvwxyzäöüßABCDEFGHIJKLMNOPQRSTUVWXYZÄÖÜ");
    auto randomWord = [&] {
        std::string w;
        int len = 1 + static_cast<int>(rng() % 12);
        if (rng() % 50 == 0) len = 70 + static_cast<int>(rng() % 30);
        for (int i = 0; i < len; ++i) w.push_back(letters[rng() % letters.size()]);
        return w;
    };
    TDictionary d;
    d.Reset("NONAME.WOB");
    std::set<std::string> want;
    std::vector<std::string> inserted;
    int lastBuckets = 1;
    for (int step = 0; step < 60000; ++step) {
        std::string w;
        if (rng() % 5 == 0 && !inserted.empty()) {
            w = inserted[rng() % inserted.size()];
            std::string n = w;
            NormalizeWord(n);
            EXPECT_EQ(d.Remove(w), want.erase(n) == 1) << w;
            ASSERT_FALSE(d.Contains(w)) << "step " << step;
        } else {
            w = randomWord();
            ASSERT_TRUE(d.Insert(w));
            std::string n = w;
            NormalizeWord(n);
            want.insert(n);
            inserted.push_back(w);
            ASSERT_TRUE(d.Contains(w)) << "step " << step;
        }
        ASSERT_EQ(d.GetInfo().WordCount, want.size()) << "step " << step;
        if (step % 5000 == 0 || d.BucketCount() != lastBuckets) {
            ASSERT_TRUE(Consistent(d, want)) << "step " << step;
            lastBuckets = d.BucketCount();
        }
    }
    EXPECT_GE(d.BucketCount(), 3);
    ASSERT_TRUE(Consistent(d, want));

    TDictionary copy;
    const std::string body = d.Store();
    ASSERT_TRUE(copy.Load(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    EXPECT_EQ(copy.Store(), body);
    EXPECT_TRUE(Consistent(copy, want));
}

}  // namespace
