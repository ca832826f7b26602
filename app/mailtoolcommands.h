// The commands of the mail tools (the address book, inserting files and characters, the external
// tools, printing), each a handler of the form the command table's rows take.
#pragma once

class TMailApp;
class TMailEditor;
struct TEvent;

void AddressBookOnEditor(TMailEditor& editor);
void AddressBookOnApp(TMailApp& app);
void InsertFileCommand(TMailEditor& editor);
void InsertCharCommand(TMailEditor& editor);
void PrintCommand(TMailEditor& editor);
void EditToolsCommand(TMailApp& app);
void RunTool1(TMailApp& app);
void RunTool2(TMailApp& app);
void RunTool3(TMailApp& app);
void RunTool4(TMailApp& app);
void RunTool5(TMailApp& app);
void RunTool6(TMailApp& app);
void ToolFileMessageCommand(TMailApp& app);

// The application's: the tools, their dialog, the address book without a text. True (and the
// event cleared) when the command was one of these.
bool HandleAppMailToolCommand(TMailApp& app, TEvent& event);
// The editor's: the address book with its text, inserting a file or a character, printing.
bool HandleEditorMailToolCommand(TMailEditor& editor, TEvent& event);
