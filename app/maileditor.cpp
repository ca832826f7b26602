#include "app/maileditor.h"

#include "app/commands.h"
#include "app/spellcommands.h"
#include "editor/formattext.h"

void TMailEditor::UpdateCommands() {
    TFileTextEditor::UpdateCommands();
    for (uint16_t c : {cmInsertFile, cmPrint, cmLearnWord, cmLearnText, cmReplaceSpecial,
                       cmSpellCheck, cmAddressInsert, cmAddressFromText, cmInsertChar, cmUUEncode})
        SetCmdState(c, true);
    SetCmdState(cmQuote, HasSelection());
    SetCmdState(cmFormatText, HasSelection());
}

void TMailEditor::HandleEvent(TEvent& event) {
    TFileTextEditor::HandleEvent(event);
    if (HandleSpellCommand(*this, event)) return;
    if (event.What != evCommand) return;
    switch (event.Message.Command) {
        case cmFormatText:
            FormatText(*this);
            // The cursor ends behind the new paragraphs, which may lie below the view.
            TrackCursor(false);
            ClearEvent(event);
            break;
        default:
            break;
    }
}
