/*
 * Links the file editor to the command table: the editor's state decides which commands are
 * enabled, and a command the base class leaves unhandled goes to its row's editor handler.
 */
#include "app/maileditor.h"

#include "app/commandtable.h"
#include "app/mailapp.h"
#include "editor/formattext.h"

TMailEditor::TMailEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TPositionIndicator* indicator, const std::string& fileName, TMailApp& app)
    : TFileTextEditor(bounds, hScrollBar, vScrollBar, indicator, fileName, app.EditorContext,
                      false),
      app_(app) {
    // Loading waits for this body, since a virtual call from the base constructor would not reach
    // this class's LoadFile.
    if (IsValid() && !FileName.empty()) isValid_ = LoadFile();
}

void TMailEditor::UpdateCommands() {
    TFileTextEditor::UpdateCommands();
    for (const TCommandRow& row : CommandTable())
        if (row.Need) SetCmdState(row.Command, HasHandler(row) && Meets(*row.Need));
}

void TMailEditor::HandleEvent(TEvent& event) {
    TFileTextEditor::HandleEvent(event);
    if (event.What != evCommand) return;
    const TCommandRow* row = FindCommandRow(event.Message.Command);
    if (!row || !row->OnEditor) return;
    {
        // A tool that changes the text in several places is one undo step.
        TUndoGroup group(*this);
        row->OnEditor(app_, *this);
    }
    // Without this, the application's HandleEvent would look the command up again and run its
    // OnApp too.
    ClearEvent(event);
}
