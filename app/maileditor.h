// The program's editor: the file editor plus the mail and spelling commands.
#pragma once

#include "editor/filetexteditor.h"

class TMailEditor : public TFileTextEditor {
public:
    using TFileTextEditor::TFileTextEditor;

    // Enables the program's commands by the command table while this editor is active.
    void UpdateCommands() override;
    // The file editor's handling, then the program's commands that an editor carries out.
    void HandleEvent(TEvent& event) override;
};
