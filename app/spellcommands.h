// The spelling commands of the program's editor: F4 spell check, learning a word (Alt+L) and
// learning the whole text.
#pragma once

class TMailApp;
class TMailEditor;

// The handlers of the command table; each works on editor with the application's dictionary.
void SpellCheckCommand(TMailApp& app, TMailEditor& editor);
void LearnWordCommand(TMailApp& app, TMailEditor& editor);
void LearnTextCommand(TMailApp& app, TMailEditor& editor);
// Shift+F4: corrections for the word at the cursor (or the one F4 selected).
void SuggestCommand(TMailApp& app, TMailEditor& editor);
