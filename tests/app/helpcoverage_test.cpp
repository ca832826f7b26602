// Every help context the program sets has a topic in the help file built from the German source:
// the named constants, the menus and the dialogs. And the index leads everywhere.
#include <gtest/gtest.h>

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
#include "tv/dialog.h"
#include "tv/helpfile.h"

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

class HelpCoverage : public ::testing::Test {
protected:
    // A constructor cannot use the ASSERT macros, because they return from the function. A help
    // file that does not open is therefore noted as a failure and the test body still runs.
    HelpCoverage() { EXPECT_TRUE(help_.Open(TAVIO_HELP_FILE)) << TAVIO_HELP_FILE; }

    void ExpectTopic(uint16_t context, const std::string& where) {
        EXPECT_TRUE(help_.HasTopic(context))
            << "no topic for help context " << context << " (" << where << ")";
    }
    // An entry with a submenu needs a topic of its own as well as topics for the entries below it.
    // The path grows with each level, so a failure names the place in the menu.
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
    // The constants are taken from the header's text, since a program cannot list its own
    // constants. A declaration written in another form, such as one split over two lines, is not
    // seen.
    std::regex constant(R"(constexpr uint16_t (hc\w+) = (0x[0-9A-Fa-f]+|\d+);)");
    int found = 0;
    // The iterator refers to both the text and the expression, so both must be named objects that
    // outlive the loop.
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it) {
        std::string name = (*it)[1];
        // Base 0 lets stoul tell 0x values from decimal ones by their prefix, as the compiler
        // does.
        auto value = static_cast<uint16_t>(std::stoul((*it)[2], nullptr, 0));
        ++found;
        // The help window's own context only switches the status line: F1 there shows the index.
        if (value == hcHelpWindow) continue;
        ExpectTopic(value, name);
    }
    // Without this, a header that cannot be read or a changed way of writing the constants would
    // give no matches and the test would pass having checked nothing.
    EXPECT_GT(found, 40) << "the constants were not found in app/helpcontexts.h";
}

TEST_F(HelpCoverage, MenusContextMenuAndDialogsHaveTopics) {
    WalkMenu(*MakeMainMenu(), "");
    WalkMenu(*MakePopupMenu(), "Kontextmenü > ");
    // The dialogs are only built, not run, and are freed with the array.
    std::unique_ptr<TDialog> dialogs[] = {
        EditorOptionsDialog(), std::make_unique<TSpellOptionsDialog>(),
        std::unique_ptr<TDialog>(MakeFindDialog()), std::unique_ptr<TDialog>(MakeReplaceDialog())};
    for (const auto& d : dialogs) ExpectTopic(d->HelpCtx, d->Title);
}

TEST_F(HelpCoverage, EveryTopicCanBeReachedFromTheIndex) {
    // Walks the references starting from topic 0. A topic is marked when it is queued, not when it
    // is read, so topics that refer to each other are visited once and the walk ends.
    std::set<uint16_t> seen{0};
    std::vector<uint16_t> todo{0};
    while (!todo.empty()) {
        uint16_t c = todo.back();
        todo.pop_back();
        for (const THelpCrossRef& r : help_.GetTopic(c).CrossRefs) {
            ExpectTopic(r.Target, "reference in topic " + std::to_string(c));
            // The insertion reports true only for a target not met before.
            if (seen.insert(r.Target).second) todo.push_back(r.Target);
        }
    }
    // The opposite direction: what the file holds must have been met on the walk.
    for (uint16_t c : help_.Contexts())
        EXPECT_TRUE(seen.count(c)) << "topic " << c << " unreachable";
}

}  // namespace
