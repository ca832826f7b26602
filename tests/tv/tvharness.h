// Runs a bare application of the framework on the memory screen in a thread of its own. Tests
// hand it jobs that build and run dialogs in the program's thread, push keys and mouse events,
// wait until it idles, and read rows and colours. The program has no palette of its own, so a
// cell's attribute is the application palette entry (the colour role) the view mapped to.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tv/driver/memoryconsole.h"
#include "tv/program.h"

class TTvHarness {
public:
    explicit TTvHarness(int width = 80, int height = 25);
    ~TTvHarness();
    TTvHarness(const TTvHarness&) = delete;
    TTvHarness& operator=(const TTvHarness&) = delete;

    // Runs job in the program's thread (also while a dialog runs modally) and waits until the
    // program idles: a job that runs a dialog is then waiting inside it.
    void Run(std::function<void()> job);
    // Whether every job has returned.
    bool JobDone() const { return jobsRunning_ == 0; }

    void Key(uint16_t keyCode, uint16_t shiftState = 0);
    // Types each character of a UTF-8 text as the terminal's key decoder delivers it.
    void Type(std::string_view text);
    void Click(int x, int y, bool isDouble = false);
    void MouseDown(int x, int y, bool isDouble = false);
    void MouseMove(int x, int y);
    void MouseUp(int x, int y);

    // Row y, and a part of the screen, row by row, as UTF-8.
    std::string Row(int y);
    std::vector<std::string> Box(int x, int y, int width, int height);
    // count cells of row y from x, as UTF-8.
    std::string Text(int y, int x, int count);
    uint8_t Attr(int x, int y);
    TPoint Cursor();

    TMemoryConsole console;
    std::unique_ptr<TApplication> app;

private:
    std::thread thread_;
    std::function<void()> job_;
    std::atomic<int> jobsRunning_{0};
    std::atomic<bool> finished_{false};
    friend class THarnessApp;
};

// A fresh empty directory under the system's temporary directory, with its path ending in '/';
// removed with everything in it when the object goes.
class TTempDir {
public:
    TTempDir();
    ~TTempDir();
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;
    const std::string& Path() const { return path_; }
    // Creates a file (and its directories) with contents, relative to the directory.
    void File(const std::string& name, std::string_view contents = "");
    void Dir(const std::string& name);

private:
    std::string path_;
};
