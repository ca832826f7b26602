// Collections keep the capacity and growth step their files record, and sorted ones their order.
#include "tv/collection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> Items(const TStringCollection& c) { return {c.begin(), c.end()}; }

TEST(Collection, LimitGrowsByDeltaWhenFull) {
    TCollection<std::string> c(3, 3);
    for (int i = 0; i < 4; ++i) c.Insert(std::to_string(i));
    EXPECT_EQ(c.Count(), 4);
    EXPECT_EQ(c.Limit(), 6);
    EXPECT_EQ(c.At(3), "3");
    EXPECT_EQ(c.Take(0), "0");
    EXPECT_EQ(c.Take(9), "");  // outside: nothing taken
    EXPECT_EQ(c.Count(), 3);
}

TEST(Collection, SortedStringsInByteOrderWithOrWithoutDuplicates) {
    TStringCollection words(1000, 100);
    for (const char* w : {"adam", "Zorn", "\x84rger", "Maier", "Maier", "Mai"}) words.Insert(w);
    // Capitals before small letters, umlauts after all ASCII letters, a prefix first.
    EXPECT_EQ(Items(words), (std::vector<std::string>{"Mai", "Maier", "Zorn", "adam", "\x84rger"}));
    EXPECT_EQ(words.IndexOf("Zorn"), 2);
    EXPECT_EQ(words.IndexOf("Zor"), -1);
    int at = 0;
    EXPECT_FALSE(words.Search("Nase", at));
    EXPECT_EQ(at, 2);

    TStringCollection all(10, 5);
    all.Duplicates = true;
    for (const char* w : {"b", "a", "b"}) all.Insert(w);
    EXPECT_EQ(Items(all), (std::vector<std::string>{"a", "b", "b"}));
}

}  // namespace
