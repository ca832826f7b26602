/*
 * Adapters that give the mail tools the two signatures command rows are called with: application
 * alone, or application and editor.
 */
#include "app/mailtoolcommands.h"

#include "app/addressbookdialog.h"
#include "app/insertchardialog.h"
#include "app/insertfile.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/printdialog.h"
#include "app/tools.h"

void AddressBookOnEditor(TMailApp& app, TMailEditor& editor) { EditAddressBook(app, &editor); }
// The null editor marks a call made without a text to work on.
void AddressBookOnApp(TMailApp& app) { EditAddressBook(app, nullptr); }
void InsertFileCommand(TMailApp& app, TMailEditor& editor) { InsertFile(app, editor); }
void InsertCharCommand(TMailApp& app, TMailEditor& editor) { InsertChar(app, editor); }
void PrintCommand(TMailApp& app, TMailEditor& editor) { PrintText(app, editor); }
void EditToolsCommand(TMailApp& app) { EditTools(app); }
// RunTool counts from 0, so the number in the name is one higher than the index: 1 passes 0, 6
// passes 5.
void RunTool1(TMailApp& app) { RunTool(app, 0); }
void RunTool2(TMailApp& app) { RunTool(app, 1); }
void RunTool3(TMailApp& app) { RunTool(app, 2); }
void RunTool4(TMailApp& app) { RunTool(app, 3); }
void RunTool5(TMailApp& app) { RunTool(app, 4); }
void RunTool6(TMailApp& app) { RunTool(app, 5); }
