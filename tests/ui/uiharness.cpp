/*
 * Runs the mail application on an in-memory console in a thread of its own while the test thread
 * drives it. The input methods push events and then wait for idle, so the screen can be read once
 * they return. Work that belongs in the program's thread goes through Run, which leaves a job in
 * job_ and pushes a command that the GetEvent override turns into a call. The destructor ends the
 * loop, joins the thread and only then frees the application and its directory.
 */
#include "tests/ui/uiharness.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/driver/keydecoder.h"

namespace {
// GetEvent below swallows this command before a view can see it, so the number must stay clear of
// the application's own commands.
constexpr uint16_t cmRunJob = 0x7F00;
}  // namespace

// Jobs are taken where every modal loop fetches its events, so they run inside dialogs too.
class THarnessMailApp : public TMailApp {
public:
    THarnessMailApp(TConsole& console, TAppSetup setup, TUiApp& harness)
        : TMailApp(console, std::move(setup)), harness_(harness) {}
    void GetEvent(TEvent& event) override {
        TMailApp::GetEvent(event);
        if (event.What == evCommand && event.Message.Command == cmRunJob) {
            // Cleared first, so the caller gets an empty event. The job moves into a local because
            // it may open a dialog whose loop comes through here again: another Run can then fill
            // job_ while the first job is still running.
            ClearEvent(event);
            std::function<void()> job = std::move(harness_.job_);
            if (job) job();
        }
    }

private:
    TUiApp& harness_;
};

std::string MakeTempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavio-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    // mkdtemp replaces the XXXXXX in place, hence the writable, null-terminated copy. On failure
    // the result is empty, which RemoveTree ignores.
    if (!::mkdtemp(buf.data())) return {};
    return std::string(buf.data()) + "/";
}

void RemoveTree(const std::string& dir) {
    std::error_code ec;
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

TUiApp::TUiApp(int width, int height, std::vector<TStartFile> files, std::string homeDir,
               std::vector<std::string> dataDirs, std::pair<std::string, std::string> hunspell)
    : console(width, height), home(std::move(homeDir)) {
    if (home.empty()) {
        home = MakeTempDir();
        ownHome_ = true;
    }
    TAppSetup setup;
    setup.ProgramDir = home;
    setup.Files = std::move(files);
    setup.DataDirs = std::move(dataDirs);
    setup.HunspellAffix = std::move(hunspell.first);
    setup.HunspellDictionary = std::move(hunspell.second);
    setup.Clock = [] { return TLocalTime{12, 34, 56}; };
    setup.Memory = [] { return uint64_t{512} * 1024 * 1024; };
    app = std::make_unique<THarnessMailApp>(console, std::move(setup), *this);
    thread_ = std::thread([this] {
        app->Run();
        finished_ = true;
        console.MarkFinished();
    });
    console.WaitIdle();
}

TUiApp::~TUiApp() {
    if (!finished_) {
        app->Abort();
        // The empty event gives a loop waiting for input something to fetch. The join must precede
        // app.reset(), since the thread may still be inside app->Run().
        console.Push(TEvent{});
    }
    thread_.join();
    app.reset();
    if (ownHome_) RemoveTree(home);
}

void TUiApp::Key(uint16_t keyCode, uint16_t shiftState) {
    console.Push(TEvent::Key(keyCode, shiftState));
    console.WaitIdle();
}

void TUiApp::Command(uint16_t command) {
    console.Push(TEvent::Command(command));
    console.WaitIdle();
}

void TUiApp::Run(std::function<void()> job) {
    // Stored before the push, because the program thread may fetch the command at once and would
    // find no job.
    job_ = std::move(job);
    console.Push(TEvent::Command(cmRunJob));
    console.WaitIdle();
}

void TUiApp::MouseDown(int x, int y, uint8_t buttons, bool isDouble) {
    console.Push(TEvent::MouseAt(evMouseDown, {x, y}, buttons, isDouble));
    console.WaitIdle();
}

void TUiApp::MouseUp(int x, int y) {
    console.Push(TEvent::MouseAt(evMouseUp, {x, y}, 0));
    console.WaitIdle();
}

void TUiApp::MouseMove(int x, int y, uint8_t buttons) {
    console.Push(TEvent::MouseAt(evMouseMove, {x, y}, buttons));
    console.WaitIdle();
}

void TUiApp::Wheel(int x, int y, int direction) {
    TEvent e = TEvent::MouseAt(evMouseWheel, {x, y}, 0);
    e.Mouse.Wheel = static_cast<int8_t>(direction);
    console.Push(e);
    console.WaitIdle();
}

void TUiApp::Click(int x, int y, uint8_t buttons) {
    // Both events are queued before the wait, so a loop tracking the press finds its release.
    console.Push(TEvent::MouseAt(evMouseDown, {x, y}, buttons));
    console.Push(TEvent::MouseAt(evMouseUp, {x, y}, 0));
    console.WaitIdle();
}

void TUiApp::Refresh() {
    console.Push(TEvent{});
    console.WaitIdle();
}

void TUiApp::Resize(int width, int height) {
    console.ResizeScreen(width, height);
    console.WaitIdle();
}

std::string TUiApp::Row(int y) { return console.Screen().RowText(y); }

std::string TUiApp::RowUtf8(int y) { return Row(y); }

std::string TUiApp::Text(int y, int x, int count) { return console.Screen().RowText(y, x, count); }

uint8_t TUiApp::Attr(int x, int y) { return console.Screen().At(x, y).Attr; }

std::string ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void WriteFile(const std::string& path, const std::string& data) {
    std::ofstream f(path, std::ios::binary);
    f << data;
}

void TypeBytes(TUiApp& ui, const std::string& bytes) {
    // Unsigned, since where char is signed the byte 0x81 would become key code 0xFF81 instead of
    // 0x0081.
    for (unsigned char c : bytes) ui.console.Push(TEvent::Key(c));
    ui.WaitIdle();
}

void TypeUtf8(TUiApp& ui, const std::string& utf8) {
    TKeyDecoder decoder;
    decoder.Feed(utf8);
    TEvent ev;
    while (decoder.Next(ev, false)) ui.console.Push(ev);
    ui.WaitIdle();
}

std::string ScreenText(TUiApp& ui) {
    std::string all;
    const int rows = ui.console.GetSize().y;
    for (int y = 0; y < rows; ++y) all += ui.RowUtf8(y) + "\n";
    return all;
}

bool ScreenShows(TUiApp& ui, const std::string& text) {
    // Each row ends in a newline, so text that runs on from one row to the next is not found.
    return ScreenText(ui).find(text) != std::string::npos;
}

TMailEditor* FrontEditor(TUiApp& ui) {
    // The cast gives nullptr both when nothing is current and when the front view is of another
    // kind.
    auto* w = dynamic_cast<TEditorWindow*>(ui.app->DeskTop->Current);
    return w ? w->Editor : nullptr;
}
