// The command table: every command the menus, the context menu and the status line can send has
// one owner, and a program command is never offered without something that carries it out.
#include "app/commandtable.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "app/commands.h"
#include "app/menus.h"
#include "tests/ui/uiharness.h"
#include "tv/statusline.h"

namespace {

// Commands whose feature has not been built yet: their rows have no handler.
const std::set<uint16_t> kNotBuiltYet = {
    cmInsertFile,
    cmPrint,
    cmLearnWord,
    cmLearnText,
    cmSpellCheck,
    cmInsertChar,
    cmHelp,
    cmHelpIndex,
    cmPreviousTopic,
    cmAbout,
    cmSpellOptions,
    cmEditorOptions,
    cmColors,
    cmTools,
    cmAddressBook,
    cmTranslate,
    cmNewDictionary,
    cmLoadDictionary,
    cmSaveDictionary,
    cmSaveDictionaryAs,
    cmSaveDictionaryAsText,
    cmDictionaryInfo,
    cmRemoveWord,
    cmRunTool1,
    cmRunTool2,
    cmRunTool3,
    cmRunTool4,
    cmRunTool5,
    cmRunTool6,
};

void CollectMenu(const TMenu& menu, std::set<uint16_t>& out) {
    for (const TMenuItem& item : menu.Items) {
        if (item.SubMenu)
            CollectMenu(*item.SubMenu, out);
        else if (!item.IsSeparator())
            out.insert(item.Command);
    }
}

std::set<uint16_t> OfferedCommands() {
    std::set<uint16_t> commands;
    CollectMenu(*MakeMainMenu(), commands);
    CollectMenu(*MakePopupMenu(), commands);
    for (const TStatusDef& def : MakeStatusDefs())
        for (const TStatusItem& item : def.Items) commands.insert(item.Command);
    return commands;
}

TEST(CommandTable, EveryOfferedCommandHasOneOwner) {
    std::map<uint16_t, int> owners;
    for (const TCommandRule& rule : EditorCommandRules()) ++owners[rule.Command];
    for (const TCommandRow& row : CommandTable()) ++owners[row.Command];
    for (const auto& [command, count] : owners) EXPECT_EQ(count, 1) << "command " << command;
    for (uint16_t command : OfferedCommands())
        EXPECT_TRUE(owners.contains(command)) << "command " << command << " has no row";
}

TEST(CommandTable, ProgramCommandsHaveHandlers) {
    for (const TCommandRow& row : CommandTable()) {
        if (row.HandledBy != THandledBy::Program) continue;
        if (kNotBuiltYet.contains(row.Command))
            EXPECT_FALSE(HasHandler(row)) << "command " << row.Command << " is built now";
        else
            EXPECT_TRUE(HasHandler(row)) << "command " << row.Command << " has no handler";
    }
}

// What a user sees: with an editor in front, a command that needs one is offered exactly when
// it can be carried out.
TEST(CommandTable, AnActiveEditorEnablesOnlyWhatCanRun) {
    TUiApp ui;
    auto enabled = [&](uint16_t c) { return ui.app->Commands().Has(c); };
    for (const TCommandRow& row : CommandTable()) {
        if (row.Need) {
            EXPECT_FALSE(enabled(row.Command)) << "command " << row.Command;
        }
    }
    for (const TCommandRule& rule : EditorCommandRules())
        EXPECT_FALSE(enabled(rule.Command)) << "command " << rule.Command;

    ui.Command(cmNew);
    for (const TCommandRow& row : CommandTable()) {
        if (row.Need != TCommandNeed::Editor) continue;
        EXPECT_EQ(enabled(row.Command), HasHandler(row)) << "command " << row.Command;
    }
    EXPECT_TRUE(enabled(cmFind));
    EXPECT_TRUE(enabled(cmSave));
    EXPECT_FALSE(enabled(cmQuote));  // nothing selected
}

}  // namespace
