#include "app/mailtoolcommands.h"

#include "app/addressbookdialog.h"
#include "app/commands.h"
#include "app/insertchardialog.h"
#include "app/insertfile.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/printdialog.h"
#include "app/tools.h"

bool HandleAppMailToolCommand(TMailApp& app, TEvent& event) {
    if (event.What != evCommand) return false;
    const uint16_t command = event.Message.Command;
    int tool = -1;
    switch (command) {
        case cmRunTool1:
        case cmRunTool2:
        case cmRunTool3:
            tool = command - cmRunTool1;
            break;
        case cmRunTool4:
        case cmRunTool5:
        case cmRunTool6:
            tool = 3 + command - cmRunTool4;
            break;
        case cmTools:
        case cmAddressBook:
        case cmToolFileMessage:
            break;
        default:
            return false;
    }
    app.ClearEvent(event);
    if (tool >= 0)
        RunTool(app, tool);
    else if (command == cmTools)
        EditTools(app);
    else if (command == cmAddressBook)
        EditAddressBook(app, nullptr);
    else
        ShowToolFileMessage(app);
    return true;
}

bool HandleEditorMailToolCommand(TMailEditor& editor, TEvent& event) {
    if (event.What != evCommand) return false;
    const uint16_t command = event.Message.Command;
    if (command != cmAddressBook && command != cmInsertFile && command != cmInsertChar &&
        command != cmPrint)
        return false;
    editor.ClearEvent(event);
    switch (command) {
        case cmAddressBook:
            if (TMailApp* app = TMailApp::Instance()) EditAddressBook(*app, &editor);
            break;
        case cmInsertFile:
            InsertFile(editor);
            break;
        case cmInsertChar:
            InsertChar(editor);
            break;
        default:
            PrintText(editor);
            break;
    }
    return true;
}
