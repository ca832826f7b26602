// The message boxes' formatting: typed arguments, widths, and slips that must not crash.
#include "tv/formatstr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FormatStr, ConversionsWidthsAndFlags) {
    const std::string name = "brief.txt";
    struct TCase {
        const char* Format;
        std::vector<TFormatArg> Args;
        std::string Expected;
    };
    const std::vector<TCase> cases = {
        {"%s existiert bereits !", {name}, "brief.txt existiert bereits !"},
        {"[%-12s]", {name}, "[brief.txt   ]"},
        {"[%12s]", {name}, "[   brief.txt]"},
        {"[%.5s]", {name}, "[brief]"},
        {"[%d] [%5d] [%-5d] [%05d]", {42, 42, 42, 42}, "[42] [   42] [42   ] [00042]"},
        {"[%d] [%04d]", {-7, -7}, "[-7] [-007]"},
        {"%2d:%02d%cm", {2, 7, 'p'}, " 2:07pm"},
        {"100%%", {}, "100%"},
        {"[%u] [%x] [%X]", {255, 255, 255}, "[255] [ff] [FF]"},
        {"Tool %1d:  %-12s (Umschalt+F%-2d)",
         {1, "[frei]", 5},
         "Tool 1:  [frei]       (Umschalt+F5 )"},
        // Slips in the arguments show in the text instead of crashing.
        {"a%sb%dc", {}, "abc"},
        {"%d Wörter", {"viele"}, "viele Wörter"},
        {"Name: %s", {12}, "Name: 12"},
        {"%q %", {1}, "%q %"},
        {"[%s]", {static_cast<const char*>(nullptr)}, "[]"},
    };
    for (const TCase& c : cases) EXPECT_EQ(FormatStr(c.Format, c.Args), c.Expected) << c.Format;
    EXPECT_EQ(FormatStr("%99999999999d", {1}).size(), 1024u);  // a width is capped
}

}  // namespace
