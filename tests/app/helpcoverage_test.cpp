// Every help context the program sets has a topic in the help file built from the German source:
// the named constants, the menus and the dialogs. The index leads everywhere, and the running text
// reads as German text should.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <iterator>
#include <memory>
#include <regex>
#include <set>
#include <string>

#include "app/helpcontexts.h"
#include "app/menus.h"
#include "app/optiondialogs.h"
#include "app/searchdialogs.h"
#include "sys/cp437.h"
#include "tv/dialog.h"
#include "tv/helpfile.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class HelpCoverage : public ::testing::Test {
protected:
    // EXPECT_TRUE, because the ASSERT_ macros return from the enclosing function in a way a
    // constructor does not allow. After a failed open the test body therefore still runs.
    HelpCoverage() { EXPECT_TRUE(help_.Open(TAVIO_HELP_FILE)) << TAVIO_HELP_FILE; }

    void ExpectTopic(uint16_t context, const std::string& where) {
        EXPECT_TRUE(help_.HasTopic(context))
            << "no topic for help context " << context << " (" << where << ")";
    }
    // Goes depth first. An item that opens a submenu needs a topic of its own as well as its
    // entries; the path grows with the depth, so a failure names the whole way to the item.
    void WalkMenu(const TMenu& menu, const std::string& path) {
        for (const TMenuItem& item : menu.Items) {
            if (item.IsSeparator()) continue;
            ExpectTopic(item.HelpCtx, path + item.Name);
            if (item.SubMenu) WalkMenu(*item.SubMenu, path + item.Name + " > ");
        }
    }

    THelpFile help_;
};

TEST_F(HelpCoverage, EveryNamedHelpContextHasATopic) {
    std::string header = ReadFile(TAVIO_SOURCE_DIR "/app/helpcontexts.h");
    // Matches the constants by their exact spelling, spaces included. One declared in another form
    // is passed over, so new constants must keep this form to be checked.
    std::regex constant(R"(constexpr uint16_t (hc\w+) = (0x[0-9A-Fa-f]+|\d+);)");
    int found = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        std::string name = (*it)[1];
        // Base 0 lets the prefix decide, as in C++ itself: "0x10" gives 16 and "10" gives 10.
        auto value = static_cast<uint16_t>(std::stoul((*it)[2], nullptr, 0));
        ++found;
        // The help window's own context only switches the status line: F1 there shows the index.
        if (value == hcHelpWindow) continue;
        ExpectTopic(value, name);
    }
    // Without this bound a pattern that matches nothing would let the test pass with an empty
    // loop.
    EXPECT_GT(found, 40) << "the constants were not found in app/helpcontexts.h";
}

TEST_F(HelpCoverage, MenusContextMenuAndDialogsHaveTopics) {
    WalkMenu(*MakeMainMenu(), "");
    WalkMenu(*MakePopupMenu(), "Kontextmenü > ");
    std::unique_ptr<TDialog> dialogs[] = {EditorOptionsDialog(),
                                          std::make_unique<TSpellOptionsDialog>(), MakeFindDialog(),
                                          MakeReplaceDialog()};
    for (const auto& d : dialogs) ExpectTopic(d->HelpCtx, d->Title);
}

TEST_F(HelpCoverage, EveryTopicCanBeReachedFromTheIndex) {
    std::set<uint16_t> seen{0};
    std::vector<uint16_t> todo{0};
    while (!todo.empty()) {
        uint16_t c = todo.back();
        todo.pop_back();
        for (const THelpCrossRef& r : help_.GetTopic(c).CrossRefs) {
            ExpectTopic(r.Target, "reference in topic " + std::to_string(c));
            // Only a target met for the first time is queued, so topics that refer to each other
            // do not keep the loop running.
            if (seen.insert(r.Target).second) todo.push_back(r.Target);
        }
    }
    for (uint16_t c : help_.Contexts())
        EXPECT_TRUE(seen.count(c)) << "topic " << c << " unreachable";
}

// What a German reader would mark in running text: code points instead of characters, doubled
// spaces, a space before a comma, semicolon or closing parenthesis or after an opening one, and a
// reference that does not stand out from the sentence around it.
TEST_F(HelpCoverage, RunningTextReadsCleanly) {
    const std::regex codePoint("U\\+[0-9A-Fa-f]{4}");
    const char* const stray[] = {"  ", " ,", " ;", " )", "( "};
    for (uint16_t c : help_.Contexts()) {
        THelpTopic topic = help_.GetTopic(c);
        for (size_t i = 0; i < topic.Paragraphs.size(); ++i) {
            const THelpParagraph& p = topic.Paragraphs[i];
            std::string where = "topic " + std::to_string(c) + ": " + Cp437ToUtf8(p.Text);
            EXPECT_FALSE(std::regex_search(p.Text, codePoint)) << where;
            // Unwrapped paragraphs, such as those holding the keyword entries, may contain runs of
            // spaces.
            if (!p.Wrap) continue;
            for (const char* s : stray) EXPECT_EQ(p.Text.find(s), std::string::npos) << where;
        }
        for (const THelpCrossRef& r : topic.CrossRefs) {
            const THelpParagraph& p = topic.Paragraphs[r.Paragraph];
            if (!p.Wrap) continue;
            std::string where = "topic " + std::to_string(c) + ": " + Cp437ToUtf8(p.Text);
            // Must stop the test here, since the next check reads the byte before the reference.
            ASSERT_GT(r.Offset, 0) << where;
            // In CP437 0xAF is » and 0xAE is «. For »Suchen« at the start of a paragraph Offset is
            // 1 and Length 6, so bytes 0 and 7 are compared. The cast keeps a signed char from
            // turning 0xAF negative.
            EXPECT_EQ(static_cast<uint8_t>(p.Text[r.Offset - 1]), 0xAF) << "» before " << where;
            ASSERT_LT(r.Offset + r.Length, p.Text.size()) << where;
            EXPECT_EQ(static_cast<uint8_t>(p.Text[r.Offset + r.Length]), 0xAE)
                << "« after " << where;
        }
    }
}

TEST_F(HelpCoverage, TheIndexOfKeywordsIsAlphabeticalAndReachedFromTheOverview) {
    bool fromOverview = false;
    for (const THelpCrossRef& r : help_.GetTopic(hcIndex).CrossRefs) {
        THelpTopic t = help_.GetTopic(r.Target);
        if (!t.Paragraphs.empty() && t.Paragraphs[0].Text == "Stichwortverzeichnis") {
            fromOverview = true;
            // Entries in German order: umlauts as their base letters, case ignored.
            auto sortKey = [](const std::string& cp) {
                // In UTF-8 the German special letters are two bytes, the first 0xC3, and the
                // second selects the replacement. "Größe" becomes "grosse" and "Öffnen" becomes
                // "offnen"; spaces, digits and punctuation are dropped.
                std::string k = Cp437ToUtf8(cp);
                std::string out;
                for (size_t i = 0; i < k.size(); ++i) {
                    unsigned char u = static_cast<unsigned char>(k[i]);
                    if (u == 0xC3 && i + 1 < k.size()) {
                        switch (static_cast<unsigned char>(k[++i])) {
                            case 0xA4:
                            case 0x84:
                                out += 'a';
                                break;
                            case 0xB6:
                            case 0x96:
                                out += 'o';
                                break;
                            case 0xBC:
                            case 0x9C:
                                out += 'u';
                                break;
                            case 0x9F:
                                out += "ss";
                                break;
                            default:
                                break;
                        }
                    } else if (std::isalpha(u)) {
                        out += static_cast<char>(std::tolower(u));
                    }
                }
                return out;
            };
            std::string previousLetter;
            size_t entries = 0;
            for (const THelpCrossRef& e : t.CrossRefs) {
                const std::string& text = t.Paragraphs[e.Paragraph].Text;
                if (t.Paragraphs[e.Paragraph].Wrap) continue;  // the way back to the overview
                // Just the first letter of the key is compared, so the order of entries under the
                // same letter is not tested.
                std::string letter = sortKey(text.substr(e.Offset, e.Length)).substr(0, 1);
                EXPECT_GE(letter, previousLetter) << Cp437ToUtf8(text);
                previousLetter = letter;
                ++entries;
            }
            EXPECT_GT(entries, 100u);
        }
    }
    EXPECT_TRUE(fromOverview);
}

}  // namespace
