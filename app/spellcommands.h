// The spelling commands of the program's editor: F4 spell check, learning a word (Alt+L) and
// learning the whole text.
#pragma once

struct TEvent;
class TMailEditor;

// Carries out (and clears) cmSpellCheck, cmLearnWord or cmLearnText on editor with the
// application's dictionary; false for any other event.
bool HandleSpellCommand(TMailEditor& editor, TEvent& event);
