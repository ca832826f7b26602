#include "app/maileditor.h"

#include "app/commands.h"
#include "editor/formattext.h"

TMailEditor::TMailEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TPositionIndicator* indicator, const std::string& fileName)
    : TFileTextEditor(bounds, hScrollBar, vScrollBar, indicator, fileName, false) {
    if (IsValid && !FileName.empty()) IsValid = LoadFile();
}

void TMailEditor::UpdateCommands() {
    TFileTextEditor::UpdateCommands();
    for (uint16_t c :
         {cmInsertFile, cmPrint, cmLearnWord, cmLearnText, cmReplaceSpecial, cmSpellCheck,
          cmAddressInsert, cmAddressFromText, cmInsertChar, cmUUEncode, cmFormatText})
        SetCmdState(c, true);
    SetCmdState(cmQuote, HasSelection());
}

void TMailEditor::HandleEvent(TEvent& event) {
    TFileTextEditor::HandleEvent(event);
    if (event.What != evCommand) return;
    if (HandleMailTextCommand(event.Message.Command)) {
        ClearEvent(event);
        return;
    }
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
