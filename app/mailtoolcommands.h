// The handlers of the mail tools' commands in the command table (the address book, inserting
// files and characters, the external tools, printing).
#pragma once

class TMailApp;
class TMailEditor;

void AddressBookOnEditor(TMailApp& app, TMailEditor& editor);
void AddressBookOnApp(TMailApp& app);
void InsertFileCommand(TMailApp& app, TMailEditor& editor);
void InsertCharCommand(TMailApp& app, TMailEditor& editor);
void PrintCommand(TMailApp& app, TMailEditor& editor);
void EditToolsCommand(TMailApp& app);
void RunTool1(TMailApp& app);
void RunTool2(TMailApp& app);
void RunTool3(TMailApp& app);
void RunTool4(TMailApp& app);
void RunTool5(TMailApp& app);
void RunTool6(TMailApp& app);
