#include "app/mailapp.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/commands.h"
#include "app/commandtable.h"
#include "app/dictionarycommands.h"
#include "app/editordialogs.h"
#include "app/editorwindow.h"
#include "app/filechoice.h"
#include "app/gadgets.h"
#include "app/helpcommands.h"
#include "app/helpcontexts.h"
#include "app/maileditor.h"
#include "app/menus.h"
#include "app/programfiles.h"
#include "app/progressbar.h"
#include "app/tools.h"
#include "editor/progress.h"
#include "spell/dictionary.h"
#include "spell/secondopinion.h"
#include "sys/files.h"
#include "sys/process.h"
#include "sys/programdir.h"
#include "tv/desktop.h"
#include "tv/filedialog.h"
#include "tv/menuview.h"
#include "tv/msgbox.h"
#include "tv/statusline.h"
#include "tv/window.h"

namespace {
constexpr int kPopupWidth = 23;
constexpr int kPopupHeight = 8;
// The clock takes the end of the bottom row, the free-memory figure the end of the top row but
// its last column.
constexpr int kClockWidth = 9;
constexpr int kFreeMemoryWidth = 10;

// On a screen of 80 by 25 the clock covers columns 71 to 79 of row 24. The lower limit of 0 keeps
// the left edge on a screen narrower than the clock.
TRect ClockBounds(TPoint screen) {
    return TRect(std::max(0, screen.x - kClockWidth), screen.y - 1, screen.x, screen.y);
}
TRect FreeMemoryBounds(TPoint screen) {
    return TRect(std::max(0, screen.x - kFreeMemoryWidth - 1), 0, std::max(1, screen.x - 1), 1);
}
// Ends where the clock begins, at column 71 of 80, and keeps at least one column on a very narrow
// screen.
TRect StatusLineBounds(TPoint screen) {
    return TRect(0, screen.y - 1, std::max(1, screen.x - kClockWidth), screen.y);
}
}  // namespace

// The progress line for the editor's long passes. No events are handled meanwhile, so every step
// is shown on the terminal at once.
class TAppProgress : public TProgressReporter {
public:
    explicit TAppProgress(TMailApp& app) : app_(app) {}
    void Start(const std::string& message) override {
        cancelled_ = false;
        if (!app_.ProgressBar) return;
        shown_.clear();
        lastFlush_ = std::chrono::steady_clock::now();
        app_.ProgressBar->SetText(message);
        app_.ProgressBar->SetValues(0, 0, 0);
        app_.ShowProgress();
        app_.FlushScreen();
    }
    // The terminal is only written when the figure shown changes and some time has passed:
    // a fast pass would otherwise spend more time drawing than working.
    void Step(int32_t max, int32_t done) override {
        if (!app_.ProgressBar) return;
        app_.ProgressBar->SetValues(0, max, done);
        std::string line = app_.ProgressBar->LineText();
        auto now = std::chrono::steady_clock::now();
        if (line == shown_ || now - lastFlush_ < std::chrono::milliseconds(40)) return;
        shown_ = line;
        lastFlush_ = now;
        app_.ProgressBar->DrawView();
        app_.FlushScreen();
    }
    void Stop() override { app_.HideProgress(); }
    // The terminal is asked without waiting; an Esc is taken, anything else waits for the
    // program's event loop, and a resized screen is followed at once.
    bool Cancelled() override {
        TEvent event;
        while (!cancelled_ && app_.Console().GetEvent(event, 0)) {
            if (event.What == evKeyDown && event.KeyDown.KeyCode == kbEsc) {
                cancelled_ = true;
            } else if (event.What == evScreenResize) {
                const TPoint s = app_.Console().GetSize();
                app_.SetScreenSize(s.x, s.y);
                app_.FlushScreen();
            } else {
                app_.PutEvent(event);
            }
        }
        return cancelled_;
    }

private:
    TMailApp& app_;
    std::string shown_;
    std::chrono::steady_clock::time_point lastFlush_;
    bool cancelled_ = false;
};

TMailApp::TMailApp(TConsole& console, TAppSetup setup)
    : TApplication(console), setup_(std::move(setup)) {
    EditorContext.Dialog = [this](int code, const void* info) {
        return GermanEditorDialog(*this, code, info);
    };
    EditorContext.Memory = setup_.Memory;
    LoadOptionsFile(*this);
    ApplyPalette();
    InitViews();
    LoadHistoryFile(*this);
    LoadTools(*this);
    MainStatusLine = StatusLine;
    if (StatusLine) {
        auto bar = std::make_unique<TProgressBar>(StatusLine->GetBounds());
        ProgressBar = bar.get();
        outOfGroup_ = std::move(bar);
    }
    // Until an editor is active, the commands that need one are greyed.
    for (const TCommandRule& rule : EditorCommandRules()) DisableCommand(rule.Command);
    for (const TCommandRow& row : CommandTable())
        if (row.Need) DisableCommand(row.Command);

    PopupActive = false;
    PopupMenu = MakePopupMenu();
    EventMask |= evBroadcast;

    Clock = static_cast<TClockDisplay*>(
        Insert(std::make_unique<TClockDisplay>(ClockBounds(Size), setup_.Clock)));
    FreeMemory = static_cast<TFreeMemoryDisplay*>(
        Insert(std::make_unique<TFreeMemoryDisplay>(FreeMemoryBounds(Size), setup_.Memory)));
    WindowNumberUsed.fill(false);

    progress_ = std::make_unique<TAppProgress>(*this);
    EditorContext.Progress = progress_.get();
    CreateClipWindow();
    OpenCommandLineFiles();
    StartDictionary(*this);
    SecondOpinion = std::make_unique<TSecondOpinion>(
        std::make_unique<THunspellDictionary>(setup_.HunspellAffix, setup_.HunspellDictionary));
    NoteSettingsLoaded(*this);
}

TMailApp::~TMailApp() {
    SaveToolsQuietly(*this);
    Dictionary.reset();
    EditorContext.Progress = nullptr;
}

void TMailApp::CreateClipWindow() {
    if (!DeskTop) return;
    auto window = std::make_unique<TEditorWindow>(NewWindowBounds(), "", 0, *this);
    if (!window->Valid(cmValid)) return;
    window->Hide();
    ClipWindow = static_cast<TEditorWindow*>(DeskTop->Insert(std::move(window)));
    EditorContext.Clipboard = ClipWindow->Editor;
    ClipWindow->Editor->SetCanUndo(false);
}

// Each file in a window of its own, numbered as New and Open number them; the first file ends in
// front, where the mail client's message belongs.
void TMailApp::OpenCommandLineFiles() {
    TEditorWindow* first = nullptr;
    for (const TStartFile& file : setup_.Files) {
        TEditorWindow* w = OpenEditor(file.Path);
        if (!w) continue;
        // The first file that really opened, which need not be the first in the list.
        if (!first) first = w;
        if (file.Line == 0) continue;
        TMailEditor& e = *w->Editor;
        uint32_t p = e.LineStart(e.LineMove(0, static_cast<int64_t>(file.Line) - 1));
        if (file.Column > 1) p = e.CharPtr(p, file.Column - 1);
        e.SetCurPtr(p, 0);
        e.TrackCursor(true);
    }
    if (first && first != DeskTop->Current) first->Select();
}

std::vector<std::string> TMailApp::DataFiles(const std::string& name) const {
    std::vector<std::string> found;
    std::vector<std::string> dirs = setup_.DataDirs;
    if (dirs.empty()) dirs.push_back(setup_.ProgramDir);
    for (const std::string& dir : dirs) {
        TProgramDirs one;
        one.Data = {dir};
        std::string path = FindDataFile(one, name);
        if (!path.empty() && std::find(found.begin(), found.end(), path) == found.end())
            found.push_back(path);
    }
    return found;
}

std::string TMailApp::DataFile(const std::string& name) const {
    TProgramDirs dirs;
    dirs.Data = setup_.DataDirs;
    if (dirs.Data.empty()) dirs.Data.push_back(setup_.ProgramDir);
    return FindDataFile(dirs, name);
}

TEditorWindow* TMailApp::OpenEditor(const std::string& fileName) {
    int number = AllocateWindowNumber();
    auto window = std::make_unique<TEditorWindow>(NewWindowBounds(), fileName, number, *this);
    return static_cast<TEditorWindow*>(InsertWindow(std::move(window)));
}

// Kept in a member because GetPalette returns a reference, which must stay valid after the call.
// Changed colours take effect only after another call of this.
void TMailApp::ApplyPalette() { palette_ = Config.PaletteString(); }

const TPalette& TMailApp::GetPalette() const { return palette_; }

std::unique_ptr<TMenuBar> TMailApp::InitMenuBar(const TRect& r) {
    return std::make_unique<TMenuBar>(TRect(r.a.x, r.a.y, r.b.x, r.a.y + 1), MakeMainMenu());
}

std::unique_ptr<TStatusLine> TMailApp::InitStatusLine(const TRect& r) {
    return std::make_unique<TStatusLine>(StatusLineBounds(r.b - r.a), MakeStatusDefs());
}

std::unique_ptr<TDeskTop> TMailApp::InitDeskTop(const TRect& r) {
    return TApplication::InitDeskTop(r);
}

// Modal views fetch their events through here as well, so help works inside dialogs and menus too.
// The help window and the popup menu run such loops themselves; HelpInUse and PopupActive keep a
// second one from opening on top.
void TMailApp::GetEvent(TEvent& event) {
    TApplication::GetEvent(event);
    HandleHelpCommand(*this, event);
    if (event.What != evMouseDown || event.Mouse.Buttons != mbRightButton) return;
    if (!HelpInUse && !PopupActive) {
        TPoint where = event.Mouse.Where;
        ClearEvent(event);
        OpenPopupMenu(where);
    } else {
        // The right button never reaches a view.
        ClearEvent(event);
    }
}

void TMailApp::OpenPopupMenu(TPoint where) {
    PopupActive = true;
    int x = where.x + 1;
    int y = where.y + 1;
    // Moves the box back inside the screen: a click in column 70 of 80 asks for 71 but gets 57, so
    // the 23 columns end at the right edge.
    if (x > Size.x - kPopupWidth) x = Size.x - kPopupWidth;
    if (y > Size.y - kPopupHeight) y = Size.y - kPopupHeight;
    auto box = std::make_unique<TMenuBox>(TRect(x, y, x + kPopupWidth, y + kPopupHeight), PopupMenu,
                                          nullptr);
    // The box is not in a group yet and would miss this broadcast; it lets the items take on the
    // present state of their commands before they are shown.
    Message(box.get(), evBroadcast, cmCommandSetChanged, nullptr);
    uint16_t command = ExecView(box.get());
    box.reset();
    PopupActive = false;
    // Queued instead of run here, so the command arrives as an ordinary event once the box is gone
    // and PopupActive is off again.
    PutEvent(TEvent::Command(command));
}

// The base class and the views go first and clear what they handle; only a command still left is
// looked up. One without an OnApp function stays in the event.
void TMailApp::HandleEvent(TEvent& event) {
    TApplication::HandleEvent(event);
    if (event.What != evCommand) return;
    const TCommandRow* row = FindCommandRow(event.Message.Command);
    if (!row || !row->OnApp) return;
    row->OnApp(*this);
    ClearEvent(event);
}

void TMailApp::ShowClipboard() {
    if (!ClipWindow) return;
    ClipWindow->Select();
    ClipWindow->Show();
}

bool TMailApp::Valid(uint16_t command) {
    bool result = TApplication::Valid(command);
    if (command != cmQuit) return result;
    if (result && !AskSaveDictionaryOnQuit(*this)) result = false;
    // The settings go on every attempt to quit, the tools once the quit is certain; either only
    // when changed.
    static_cast<void>(SaveSettings(*this, false, result));
    return result;
}

void TMailApp::Idle() {
    TApplication::Idle();
    if (Clock) Clock->Update();
    if (FreeMemory) FreeMemory->Update();
    if (!SuggestAhead.empty()) {
        const std::string word = std::move(SuggestAhead);
        SuggestAhead.clear();
        if (TSecondOpinion* second = ActiveSecondOpinion()) {
            // The stop is on the screen before the time is spent.
            FlushScreen();
            second->Suggest(word);
        }
    }
}

void TMailApp::DosShell() {
    Suspended([this] {
        std::fputs("Mit exit kehren Sie zu Tavio zurück.\n", stdout);
        std::fflush(stdout);
        // SIGTERM or a hang-up while the shell runs: it is ended and the texts are rescued.
        RunInteractiveShell([this] { return Console().InputEnded(); });
    });
}

// incoming must be the view that outOfGroup_ holds, since that one is inserted. Asking for the
// line already shown does nothing, so a Stop without a Start, or a second Start, is harmless.
void TMailApp::SwapStatusLine(TStatusLine* incoming) {
    if (!incoming || incoming == StatusLine || !StatusLine) return;
    TStatusLine* outgoing = StatusLine;
    incoming->Locate(outgoing->GetBounds());
    std::unique_ptr<TView> out = Remove(outgoing);
    // Behind the gadgets, as the status line was.
    InsertBefore(std::move(outOfGroup_), MenuBar);
    // Only after the insertion has emptied outOfGroup_; assigned earlier, this would destroy the
    // incoming view.
    outOfGroup_ = std::move(out);
    StatusLine = incoming;
    incoming->DrawView();
}

void TMailApp::PlaceViews() {
    TApplication::PlaceViews();
    TRect status = StatusLineBounds(Size);
    if (StatusLine) StatusLine->Locate(status);
    if (outOfGroup_) {
        outOfGroup_->Origin = status.a;
        outOfGroup_->Size = status.b - status.a;
    }
    if (Clock) Clock->Locate(ClockBounds(Size));
    if (FreeMemory) {
        FreeMemory->Locate(FreeMemoryBounds(Size));
        // On a narrow screen the figure gives way to the menu titles, which a click must reach.
        const int titlesEnd =
            MenuBar && MenuBar->Menu
                ? MenuBar->GetItemRect(static_cast<int>(MenuBar->Menu->Items.size()) - 1).b.x
                : 0;
        const bool room = titlesEnd <= FreeMemory->Origin.x;
        if (room != FreeMemory->GetState(sfVisible)) room ? FreeMemory->Show() : FreeMemory->Hide();
    }
}

// Without a desktop, the menu row and the status row are taken off the height: 25 rows leave 23.
TRect TMailApp::NewWindowBounds() const {
    return DeskTop ? DeskTop->GetExtent() : TRect(0, 0, Size.x, std::max(1, Size.y - 2));
}

void TMailApp::ShowProgress() { SwapStatusLine(ProgressBar); }

void TMailApp::HideProgress() { SwapStatusLine(MainStatusLine); }

namespace {
// A rescue file is as private as the file it stands for; a text without a file is the user's
// alone.
uint32_t RescueMode(const std::string& file) {
    struct stat st;
    if (file.empty() || ::stat(file.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0600;
    return st.st_mode & 0777;
}

// Writes the text to a free name beside base (base.save, base.save.1, ...): a new file each time,
// so that nothing at those names, a planted symbolic link least of all, takes the text elsewhere.
bool WriteRescueFile(TFileTextEditor& editor, const std::string& base, uint32_t mode) {
    for (int i = 0; i <= 999; ++i) {
        const std::string name =
            base + ".save" + (i == 0 ? std::string() : "." + std::to_string(i));
        const TSaveResult saved = editor.WriteNewFile(name, mode);
        if (saved.Ok()) return true;
        if (saved.Error != EEXIST) return false;
    }
    return false;
}
}  // namespace

void TMailApp::TerminalLost() {
    if (DeskTop) {
        for (TView* v : DeskTop->Children()) {
            auto* w = dynamic_cast<TEditorWindow*>(v);
            if (!w || !w->Editor || !w->Editor->Modified() || w->Editor->IsClipboard()) continue;
            const std::string& file = w->Editor->FileName;
            std::string leaf =
                file.empty() ? std::string("tavio-unbenannt") : file.substr(file.rfind('/') + 1);
            const uint32_t mode = RescueMode(file);
            // Beside the file first; where that directory takes no file, in the home directory,
            // then in /tmp.
            std::vector<std::string> bases{file.empty() ? leaf : file};
            if (const char* home = std::getenv("HOME"); home && *home)
                bases.push_back(std::string(home) + "/" + leaf);
            bases.push_back("/tmp/" + leaf);
            for (const std::string& base : bases)
                if (WriteRescueFile(*w->Editor, base, mode)) break;
        }
    }
    Abort();
}

// Gives the lowest free number from 1 to 9, or 0 when all are in use; a window with number 0 holds
// no entry in the table.
int TMailApp::AllocateWindowNumber() {
    for (int i = 1; i <= 9; ++i) {
        if (!WindowNumberUsed[i]) {
            WindowNumberUsed[i] = true;
            return i;
        }
    }
    return 0;
}

void TMailApp::ReleaseWindowNumber(int number) {
    // The range check lets windows with number 0 be released like the others without touching the
    // table.
    if (number >= 1 && number <= 9) WindowNumberUsed[number] = false;
}

// Asked for, the files are written even when they hold these settings already.
void TMailApp::SaveOptions() { static_cast<void>(SaveSettings(*this, true, false)); }

void TMailApp::OpenFile() {
    std::string path;
    if (ChooseFileToOpen(*this, hiFileName, hcOpen, path)) OpenEditor(path);
}

TSecondOpinion* TMailApp::ActiveSecondOpinion() {
    if (!SecondOpinion || !SecondOpinion->Present()) return nullptr;
    SecondOpinion->Enabled = (Config.SpellOptions & spNoSecondOpinion) == 0;
    return SecondOpinion->Enabled ? SecondOpinion.get() : nullptr;
}
