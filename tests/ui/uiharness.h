// Runs the real application on the memory screen in a thread of its own. A test pushes keys and
// mouse events, waits until the program idles, then reads rows, colours and files.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/mailapp.h"
#include "tv/driver/memoryconsole.h"

class TUiApp {
public:
    // dataDirs: where shipped data is looked for (empty: home alone).
    explicit TUiApp(int width = 80, int height = 25, std::vector<TStartFile> files = {},
                    std::string home = "", std::vector<std::string> dataDirs = {},
                    std::pair<std::string, std::string> hunspell = {});
    ~TUiApp();

    void Key(uint16_t keyCode, uint16_t shiftState = 0);
    void Command(uint16_t command);
    // Runs job in the program's thread (also inside a modal dialog) and waits until the program
    // idles: a job that shows a dialog is then waiting inside it.
    void Run(std::function<void()> job);
    void MouseDown(int x, int y, uint8_t buttons = mbLeftButton, bool isDouble = false);
    void MouseUp(int x, int y);
    void MouseMove(int x, int y, uint8_t buttons = mbLeftButton);
    void Click(int x, int y, uint8_t buttons = mbLeftButton);
    void Resize(int width, int height);
    // Turns the wheel over x, y: -1 up, +1 down.
    void Wheel(int x, int y, int direction);
    void WaitIdle() { console.WaitIdle(); }
    // Lets the program draw and show what a test changed directly while it idled.
    void Refresh();

    // Row y as UTF-8.
    std::string Row(int y);
    // count cells of row y from x, as UTF-8.
    std::string Text(int y, int x, int count);
    // The same as Row (an older name).
    std::string RowUtf8(int y);
    uint8_t Attr(int x, int y);
    bool Finished() const { return finished_; }

    TMemoryConsole console;
    std::unique_ptr<TMailApp> app;
    std::string home;  // the program directory of this run

private:
    friend class THarnessMailApp;
    std::thread thread_;
    std::function<void()> job_;
    bool ownHome_ = false;
    std::atomic<bool> finished_ = false;
};

// A fresh empty directory under /tmp; removed by RemoveTree.
std::string MakeTempDir();
void RemoveTree(const std::string& dir);

// A file's bytes (empty when it cannot be read), and a file written with data.
std::string ReadFile(const std::string& path);
void WriteFile(const std::string& path, const std::string& data);
// Types bytes (code page 437, or a text's own UTF-8 bytes) one key each, then waits for idle.
void TypeBytes(TUiApp& ui, const std::string& bytes);
// Types UTF-8 text as a terminal sends it, so any character arrives as itself.
void TypeUtf8(TUiApp& ui, const std::string& utf8);
// The rows of the screen in UTF-8, one line each, and whether text stands anywhere on it.
std::string ScreenText(TUiApp& ui);
bool ScreenShows(TUiApp& ui, const std::string& text);
// The editor of the front window; nullptr when the front window is no editor window.
class TMailEditor;
TMailEditor* FrontEditor(TUiApp& ui);
