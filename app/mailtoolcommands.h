// Where the application and its editors hand the commands of the mail tools on: the address
// book, inserting files and characters, the external tools, printing.
#pragma once

class TMailApp;
class TMailEditor;
struct TEvent;

// The application's: the tools, their dialog, the address book without a text. True (and the
// event cleared) when the command was one of these.
bool HandleAppMailToolCommand(TMailApp& app, TEvent& event);
// The editor's: the address book with its text, inserting a file or a character, printing.
bool HandleEditorMailToolCommand(TMailEditor& editor, TEvent& event);
