// The root of the view tree: owns the screen, the console, the command set, the desktop, the
// menu bar and the status line, and runs the event loop.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "tv/commandset.h"
#include "tv/driver/console.h"
#include "tv/group.h"
#include "tv/historystore.h"

class TDeskTop;
class TMenuBar;
class TStatusLine;
class TWindow;

class TProgram : public TGroup {
public:
    // The console stays owned by the caller and must outlive the program.
    explicit TProgram(TConsole& console);
    ~TProgram() override;

    // The one program object alive (set by the constructor, cleared by the destructor).
    static TProgram* Application;

    // Builds desktop, status line and menu bar through the Init functions; call once after
    // construction (virtual calls do not reach derived classes from a constructor).
    void InitViews();
    virtual std::unique_ptr<TDeskTop> InitDeskTop(const TRect& r);
    virtual std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r);
    virtual std::unique_ptr<TMenuBar> InitMenuBar(const TRect& r);

    virtual void Run();
    void GetEvent(TEvent& event) override;
    void PutEvent(const TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    virtual void Idle();
    const TPalette& GetPalette() const override;
    // Runs dialog modally on the desktop. Returns the ending command.
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog) {
        return ExecuteDialogWith(std::move(dialog), nullptr, 0);
    }
    // The same with a data record whose layout mirrors the dialog's controls: loaded into the
    // dialog before and copied back when it ends with anything but cmCancel. A record smaller
    // than the dialog's data runs nothing.
    template <class Record>
    uint16_t ExecuteDialog(std::unique_ptr<TView> dialog, Record& data) {
        static_assert(std::is_trivially_copyable_v<Record> && !std::is_pointer_v<Record>);
        return ExecuteDialogWith(std::move(dialog), &data, sizeof(Record));
    }
    TWindow* InsertWindow(std::unique_ptr<TWindow> window);
    void SetScreenSize(int width, int height);
    // Puts the views that belong to fixed places (menu bar, desktop, status line) there for the
    // current screen size.
    virtual void PlaceViews();
    // Shows a short note (code page 437) in the status line for a few seconds.
    virtual void ShowNote(std::string text);
    // Gives the terminal to another program for the duration of run.
    void Suspended(const std::function<void()>& run);

    // No more input will come (the terminal hung up, or the program was told to end): the
    // program puts what it must in safety and ends.
    virtual void TerminalLost() { Abort(); }
    // Ends every modal loop at once (the test harness and a hang-up use this).
    void Abort() { aborting_ = true; }
    bool Aborting() const { return aborting_; }

    const TCommandSet& Commands() const { return commands_; }
    void EnableCommand(uint16_t command);
    void DisableCommand(uint16_t command);
    // Keeps a view that was taken out of the tree alive until the current event is done with.
    void DeferDestroy(std::unique_ptr<TView> view) { graveyard_.push_back(std::move(view)); }

    // The input-line histories of every dialog.
    THistoryStore& History() { return history_; }

    TScreenBuffer& Screen() { return screen_; }
    TConsole& Console() { return console_; }
    // Makes the console show the screen buffer and the cursor of the focused view.
    void FlushScreen();

    TDeskTop* DeskTop = nullptr;
    TMenuBar* MenuBar = nullptr;
    TStatusLine* StatusLine = nullptr;

protected:
    void WriteToScreen(int x, int y, int count, const TCell* cells, bool shadowed) override;
    // Milliseconds the console may wait for input before Idle must run again.
    virtual int IdleTimeout();

private:
    uint16_t ExecuteDialogWith(std::unique_ptr<TView> dialog, void* data, size_t size);
    void UpdateCursor();
    bool NextInput(TEvent& event);

    TConsole& console_;
    TScreenBuffer screen_;
    TCommandSet commands_;
    THistoryStore history_;
    std::deque<TEvent> pending_;
    std::vector<std::unique_ptr<TView>> graveyard_;
    bool commandSetChanged_ = false;
    bool aborting_ = false;
    uint8_t heldButtons_ = 0;
    TPoint lastMouse_;
    int autoDelayMs_ = 0;
};

// The program with the standard command handling of an application: tile, cascade, shell.
class TApplication : public TProgram {
public:
    explicit TApplication(TConsole& console);
    void HandleEvent(TEvent& event) override;
    void Tile();
    void Cascade();
    virtual void DosShell();
    virtual TRect GetTileRect();
};
