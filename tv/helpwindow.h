// The help window: "Hilfe", 50 × 18, centred, with a help viewer and a vertical scroll bar. F1
// shows the index (topic 0), Alt+F1 the previous topic, Esc ends it. A program whose status line
// turns those keys into commands names the commands in IndexCommand and PreviousCommand.
#pragma once

#include <memory>

#include "tv/helpfile.h"
#include "tv/window.h"

class THelpViewer;

class THelpWindow : public TWindow {
public:
    // Shows the topic of context from file, which the window keeps.
    THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context);
    ~THelpWindow() override;

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    void SetState(uint16_t state, bool enable) override;
    const TPalette& GetPalette() const override;

    THelpViewer* Viewer = nullptr;
    uint16_t IndexCommand = 0;
    uint16_t PreviousCommand = 0;

    static constexpr int kWidth = 50;
    static constexpr int kHeight = 18;

private:
    std::unique_ptr<THelpFile> file_;
};
