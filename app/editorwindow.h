// The window of one text: frame, scroll bars, position indicator and the program's editor.
#pragma once

#include <string>

#include "tv/window.h"

class TMailApp;
class TMailEditor;
class TTextEditor;
struct TConfig;

class TEditorWindow : public TWindow {
public:
    // fileName empty: an untitled text. number 1-9 for Alt+1 … Alt+9, 0 for none. The editor
    // works for app, which must outlive the window.
    TEditorWindow(const TRect& bounds, const std::string& fileName, int number, TMailApp& app);

    const TPalette& GetPalette() const override;
    void HandleEvent(TEvent& event) override;
    void SizeLimits(TPoint& min, TPoint& max) override;
    void Close() override;
    // "Zwischenablage", the file's full path (its end, when it is too long), or "Unbenannt".
    std::string GetTitle(int maxSize) override;

    TMailEditor* Editor = nullptr;

private:
    TMailApp& app_;

    static constexpr int MinWidth = 23;
};

// Copies the editor settings (auto-indent, insert mode, line length, tab width) into an editor.
void ApplyEditorOptions(TTextEditor& editor, const TConfig& config);
