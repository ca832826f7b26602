// The six external tools of the application: loaded from "tool.dat" at start, written back at
// the end, changed in the tools dialog and run with Shift+F5 … Shift+F10.
#pragma once

class TMailApp;
class TMailEditor;

// Reads "tool.dat" over the defaults. A damaged file is put aside and reported once the program
// runs; one that cannot be read or put aside is never overwritten.
void LoadTools(TMailApp& app);
// Writes "tool.dat"; reports a failure.
void SaveTools(TMailApp& app);
// Writes "tool.dat" when SaveTools has not, without a word (the program is ending).
void SaveToolsQuietly(TMailApp& app);
void ShowToolFileMessage(TMailApp& app);
void EditTools(TMailApp& app);
// Runs tool index (0-5) through the shell with the terminal handed over. With "$EDITOR" in its
// arguments the front-most text is saved first, its file name given to the tool, and the file
// read again afterwards.
void RunTool(TMailApp& app, int index);
enum class TToolReload {
    Read,
    FileGone,    // the tool removed the file
    NoFile,      // the name holds no regular file now (a directory, a device)
    Unreadable,  // reading failed (and was reported)
};
// Reads the text again as a tool left its file. Where the file is gone or is no regular file the
// text stays and counts as changed; where it cannot be read the text the tool saw comes back, so
// nothing is lost.
TToolReload ReloadAfterTool(TMailEditor& editor);
