#include "app/mailtoolcommands.h"

#include "app/addressbookdialog.h"
#include "app/commands.h"
#include "app/insertchardialog.h"
#include "app/insertfile.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/printdialog.h"
#include "app/tools.h"

void AddressBookOnEditor(TMailEditor& editor) {
    if (TMailApp* app = TMailApp::Instance()) EditAddressBook(*app, &editor);
}
void AddressBookOnApp(TMailApp& app) { EditAddressBook(app, nullptr); }
void InsertFileCommand(TMailEditor& editor) { InsertFile(editor); }
void InsertCharCommand(TMailEditor& editor) { InsertChar(editor); }
void PrintCommand(TMailEditor& editor) { PrintText(editor); }
void EditToolsCommand(TMailApp& app) { EditTools(app); }
void RunTool1(TMailApp& app) { RunTool(app, 0); }
void RunTool2(TMailApp& app) { RunTool(app, 1); }
void RunTool3(TMailApp& app) { RunTool(app, 2); }
void RunTool4(TMailApp& app) { RunTool(app, 3); }
void RunTool5(TMailApp& app) { RunTool(app, 4); }
void RunTool6(TMailApp& app) { RunTool(app, 5); }
void ToolFileMessageCommand(TMailApp& app) { ShowToolFileMessage(app); }

namespace {

struct TAppRow {
    uint16_t Command;
    void (*Run)(TMailApp& app);
};

struct TEditorRow {
    uint16_t Command;
    void (*Run)(TMailEditor& editor);
};

const TAppRow kAppCommands[] = {
    {cmTools, EditToolsCommand},
    {cmAddressBook, AddressBookOnApp},
    {cmRunTool1, RunTool1},
    {cmRunTool2, RunTool2},
    {cmRunTool3, RunTool3},
    {cmRunTool4, RunTool4},
    {cmRunTool5, RunTool5},
    {cmRunTool6, RunTool6},
    {cmToolFileMessage, ToolFileMessageCommand},
};

const TEditorRow kEditorCommands[] = {
    {cmAddressBook, AddressBookOnEditor},
    {cmInsertFile, InsertFileCommand},
    {cmInsertChar, InsertCharCommand},
    {cmPrint, PrintCommand},
};

}  // namespace

bool HandleAppMailToolCommand(TMailApp& app, TEvent& event) {
    if (event.What != evCommand) return false;
    for (const TAppRow& row : kAppCommands) {
        if (row.Command != event.Message.Command) continue;
        app.ClearEvent(event);
        row.Run(app);
        return true;
    }
    return false;
}

bool HandleEditorMailToolCommand(TMailEditor& editor, TEvent& event) {
    if (event.What != evCommand) return false;
    for (const TEditorRow& row : kEditorCommands) {
        if (row.Command != event.Message.Command) continue;
        editor.ClearEvent(event);
        row.Run(editor);
        return true;
    }
    return false;
}
