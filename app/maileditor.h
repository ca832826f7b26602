// The program's editor: the file editor plus the mail and spelling commands.
#pragma once

#include <string_view>

#include "editor/filetexteditor.h"

class TMailApp;

class TMailEditor : public TFileTextEditor {
public:
    // Loads fileName (when given) through this class's LoadFile. The editor works with app's
    // editor context and settings; app must outlive it.
    TMailEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                TPositionIndicator* indicator, const std::string& fileName, TMailApp& app);

    // Enables the program's commands by the command table while this editor is active.
    void UpdateCommands() override;
    // The file editor's handling, then the program's commands that an editor carries out.
    void HandleEvent(TEvent& event) override;

    // --- the mail text tools (app/maileditor_mailtext.cpp) ---
    // The file editor's loading; then the cursor goes behind the leading header lines, unless the
    // user refused to convert a text that looks like graphics.
    bool LoadFile() override;
    // With the option "Windows Text-Konvertierung" on: a file holding Windows umlaut codes is a
    // Windows text, after a question when it looks like one drawn with graphics characters.
    bool ReadAsWindowsText(std::string_view fileBytes) override;
    // Before the editor goes: the question about special characters left in the text (when the
    // option "Warnung vor Beenden" is on), then the file editor's question about changes.
    bool Valid(uint16_t command) override;
    // Asks for the prefix ("Quote Zeichen") and quotes the marked lines.
    void QuoteSelection();
    // Replaces the special characters, or says that there are none.
    void ReplaceSpecial();
    // Inserts a chosen file as uuencoded text behind the cursor's line.
    void UUEncodeFile();

private:
    // The special-character question of Valid; false keeps the editor.
    bool SpecialCharsValid();

    TMailApp& app_;
    bool graphicsRefused_ = false;
};
