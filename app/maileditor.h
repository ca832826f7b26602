// The program's editor: the file editor plus the mail and spelling commands.
#pragma once

#include "editor/filetexteditor.h"

class TMailEditor : public TFileTextEditor {
public:
    using TFileTextEditor::TFileTextEditor;

    // Enables the mail commands while this editor is active; quoting and formatting need a
    // selection.
    void UpdateCommands() override;
    // The file editor's handling, then the mail commands.
    void HandleEvent(TEvent& event) override;
};
