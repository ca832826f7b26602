#include "app/maileditor.h"

#include "app/commands.h"

void TMailEditor::UpdateCommands() {
    TFileTextEditor::UpdateCommands();
    for (uint16_t c : {cmInsertFile, cmPrint, cmLearnWord, cmLearnText, cmReplaceSpecial,
                       cmSpellCheck, cmAddressInsert, cmAddressFromText, cmInsertChar,
                       cmUUEncode})
        SetCmdState(c, true);
    SetCmdState(cmQuote, HasSelection());
    SetCmdState(cmFormatText, HasSelection());
}
