/*
 * Drives an application from a test: the program loops in its own thread while the test pushes
 * events into the memory console and waits after each step until the program idles. A job is
 * handed over in a single slot, announced by a command event and run where the application fetches
 * events. A counter rises before the event is pushed and falls when the job returns, so it tells
 * whether a dialog is still open. Screen reads come after such a wait and work on what the console
 * returns.
 */
#include "tests/tv/tvharness.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {
constexpr uint16_t cmRunJob = 0x7F00;
}

class THarnessApp : public TApplication {
public:
    THarnessApp(TConsole& console, TTvHarness& harness)
        : TApplication(console), harness_(harness) {}

    // Jobs are taken where every modal loop fetches its events, so they run inside dialogs too.
    void GetEvent(TEvent& event) override {
        TApplication::GetEvent(event);
        if (event.What == evCommand && event.Message.Command == cmRunJob) {
            // The event is cleared before the job runs, so the loop that fetched it finds nothing
            // left to handle.
            ClearEvent(event);
            // The job leaves the slot before it runs: it may open a dialog whose own loop comes
            // back here for the next job, which Run stores in the same slot.
            std::function<void()> job = std::move(harness_.job_);
            job();
            // Reached when the job returns, so with a dialog open inside a job the count stays
            // above zero.
            --harness_.jobsRunning_;
        }
    }

private:
    TTvHarness& harness_;
};

TTvHarness::TTvHarness(int width, int height) : console(width, height) {
    app = std::make_unique<THarnessApp>(console, *this);
    // The views are built before the thread starts, so the two threads do not touch them at once.
    app->InitViews();
    thread_ = std::thread([this] {
        app->Run();
        finished_ = true;
        console.MarkFinished();
    });
    console.WaitIdle();
}

TTvHarness::~TTvHarness() {
    // A program still running, perhaps inside a dialog, is told to stop, and the empty event wakes
    // a loop that waits for input. The join must come before app is destroyed, since the thread is
    // still using it until then.
    if (!finished_) {
        app->Abort();
        console.Push(TEvent{});
    }
    thread_.join();
    app.reset();
}

void TTvHarness::Run(std::function<void()> job) {
    // Slot and counter are set before the push because the program's thread may take the event at
    // once.
    job_ = std::move(job);
    ++jobsRunning_;
    console.Push(TEvent::Command(cmRunJob));
    console.WaitIdle();
}

void TTvHarness::Key(uint16_t keyCode, uint16_t shiftState) {
    console.Push(TEvent::Key(keyCode, shiftState));
    console.WaitIdle();
}

void TTvHarness::Type(std::string_view text) {
    while (!text.empty()) {
        char32_t cp = 0;
        const int len = DecodeUtf8(text, cp);
        if (len <= 0 || cp < 0x80) {
            // The cast to uint8_t keeps a byte above 0x7F from being sign-extended: 0xE4 becomes
            // key 0x00E4, not 0xFFE4.
            console.Push(TEvent::Key(static_cast<uint8_t>(text[0])));
            text.remove_prefix(1);
            continue;
        }
        // As the key decoder makes it: the code page 437 code where there is one.
        const int code = UnicodeToCp437(cp);
        // Codes below 0x20 and 0x7F are glyphs here but would read as control keys, so they carry
        // kbGlyphScan in the high byte: § has code 0x15 and must not arrive as Ctrl+U. A character
        // without a code has a zero low byte and is known by cp alone.
        const uint16_t key = code < 0 ? uint16_t{kbGlyphScan << 8}
                             : code < 0x20 || code == 0x7F
                                 ? static_cast<uint16_t>(kbGlyphScan << 8 | code)
                                 : static_cast<uint16_t>(code);
        console.Push(TEvent::Typed(key, cp));
        text.remove_prefix(static_cast<size_t>(len));
    }
    console.WaitIdle();
}

void TTvHarness::MouseDown(int x, int y, bool isDouble) {
    console.Push(TEvent::MouseAt(evMouseDown, {x, y}, mbLeftButton, isDouble));
    console.WaitIdle();
}

void TTvHarness::MouseMove(int x, int y) {
    console.Push(TEvent::MouseAt(evMouseMove, {x, y}, mbLeftButton));
    console.WaitIdle();
}

void TTvHarness::MouseUp(int x, int y) {
    console.Push(TEvent::MouseAt(evMouseUp, {x, y}, 0));
    console.WaitIdle();
}

void TTvHarness::Click(int x, int y, bool isDouble) {
    // Both events are queued before the wait, so a view that follows the mouse while the button is
    // held finds the release.
    console.Push(TEvent::MouseAt(evMouseDown, {x, y}, mbLeftButton, isDouble));
    console.Push(TEvent::MouseAt(evMouseUp, {x, y}, 0));
    console.WaitIdle();
}

std::string TTvHarness::Row(int y) { return console.Screen().RowText(y); }

std::vector<std::string> TTvHarness::Box(int x, int y, int width, int height) {
    // One copy of the screen serves all rows, so they belong to the same moment.
    TScreenBuffer screen = console.Screen();
    std::vector<std::string> rows;
    for (int r = y; r < y + height; ++r) rows.push_back(screen.RowText(r, x, width));
    return rows;
}

std::string TTvHarness::Text(int y, int x, int count) {
    return console.Screen().RowText(y, x, count);
}

uint8_t TTvHarness::Attr(int x, int y) { return console.Screen().At(x, y).Attr; }

TPoint TTvHarness::Cursor() { return console.CursorPos(); }

TTempDir::TTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavio-tv-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer with a closing
    // zero. If it fails, path_ stays empty and the destructor removes nothing.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (::mkdtemp(buf.data())) path_ = std::string(buf.data()) + "/";
}

TTempDir::~TTempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
}

void TTempDir::File(const std::string& name, std::string_view contents) {
    std::filesystem::path p = path_ + name;
    std::error_code ec;
    // The parent directories come first because ofstream creates none.
    std::filesystem::create_directories(p.parent_path(), ec);
    std::ofstream(p, std::ios::binary) << contents;
}

void TTempDir::Dir(const std::string& name) {
    std::error_code ec;
    std::filesystem::create_directories(path_ + name, ec);
}
