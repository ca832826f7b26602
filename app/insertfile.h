// Inserting a text file at the cursor.
#pragma once

#include <string>

class TFileTextEditor;
class TProgram;

// Asks for a file and inserts its text in place of the selection (or at the cursor), converted
// like a loaded file: UTF-8 to the editor's characters after the usual question where characters
// are missing, other texts byte for byte; a text that holds its file's UTF-8 bytes takes the
// file's bytes; an 8-bit file the editor takes for a Windows text has its umlauts converted. The
// inserted text ends with a line break. A binary file is refused.
void InsertFile(TProgram& app, TFileTextEditor& editor);
// The same for the file name, without asking for it.
void InsertTextFile(TFileTextEditor& editor, const std::string& name);
