// The character table: every code from 32 to 255 in seven lines of 32, from which characters are
// inserted into the text the dialog was opened from.
#pragma once

#include "editor/texteditor.h"
#include "tv/dialog.h"

// A read-only editor over the table: the cursor moves by keys, typed characters and the mouse;
// Enter or a double click inserts the character under it into Target.
class TProgram;

class TCharTableEditor : public TTextEditor {
public:
    TCharTableEditor(const TRect& bounds, TTextEditor& target);

    void HandleEvent(TEvent& event) override;
    // The table changes no command of the text behind the dialog.
    void UpdateCommands() override {}

    TTextEditor& Target;

private:
    void InsertIntoTarget();
};

class TInsertCharDialog : public TDialog {
public:
    // Placed beside the target's cursor: on the right when the cursor is in the left half of
    // the desktop, otherwise on the left.
    TInsertCharDialog(const TRect& desktop, TTextEditor& target);

    TCharTableEditor* Table = nullptr;
};

// The table text: the glyph of code 32 · (r + 1) + c in line r, column c; CR LF after the first
// six lines.
std::string CharTableText();

void InsertChar(TProgram& app, TTextEditor& target);
