// The ↓ button beside an input line and the list of earlier entries it opens. Down in the input
// line or a click opens the list of the line's history id; the chosen entry replaces the text.
// When the dialog ends with anything but cmCancel, the line's text goes into the history store.
#pragma once

#include <cstdint>
#include <string>

#include "tv/historystore.h"
#include "tv/listviewer.h"
#include "tv/window.h"

class TInputLine;

// The program's history store, or nullptr while there is no program.
THistoryStore* ProgramHistory();

class THistoryViewer : public TListViewer {
public:
    THistoryViewer(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                   uint8_t historyId);

    std::string GetText(int item, int maxLen) override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    uint8_t HistoryId;
};

class THistoryWindow : public TWindow {
public:
    THistoryWindow(const TRect& bounds, uint8_t historyId);

    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;
    // The focused entry.
    std::string GetSelection();

    THistoryViewer* Viewer = nullptr;
};

class THistory : public TView {
public:
    THistory(const TRect& bounds, TInputLine* link, uint8_t historyId);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;
    virtual void RecordHistory(const std::string& text);

    TInputLine* Link;
    uint8_t HistoryId;

private:
    void OpenList();
};
