// The application object: menus, status line, gadgets, context menu, settings, windows.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "app/commandline.h"
#include "app/config.h"
#include "editor/editorcontext.h"
#include "mailtools/addresslist.h"
#include "mailtools/damagedfile.h"
#include "mailtools/tooltable.h"
#include "sys/clock.h"
#include "sys/memory.h"
#include "tv/menu.h"
#include "tv/program.h"

class TClockDisplay;
class TProgressBar;
class TFreeMemoryDisplay;
class TWindow;
class TEditorWindow;
class TDictionary;
class TSecondOpinion;

// What the application takes from its surroundings; tests replace clock and memory.
struct TAppSetup {
    // The settings directory, ending in '/'.
    std::string ProgramDir;
    // Where shipped data is looked for, in order (empty: the settings directory alone).
    std::vector<std::string> DataDirs;
    // The files named on the command line; the first opens as window 1.
    std::vector<TStartFile> Files;
    TClockSource Clock = LocalTimeNow;
    TMemorySource Memory = AvailableMemory;
    // The Hunspell dictionary asked about words the user's dictionary lacks (empty: none).
    std::string HunspellAffix;
    std::string HunspellDictionary;
};

// The editor context is held ahead of the application's base class: the views that refer to it
// are destroyed by that base, after the application's own members.
class TMailApp : public TEditorContextHolder, public TApplication {
public:
    TMailApp(TConsole& console, TAppSetup setup);
    ~TMailApp() override;

    void GetEvent(TEvent& event) override;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;
    void Idle() override;
    const TPalette& GetPalette() const override;
    std::unique_ptr<TMenuBar> InitMenuBar(const TRect& r) override;
    std::unique_ptr<TStatusLine> InitStatusLine(const TRect& r) override;
    std::unique_ptr<TDeskTop> InitDeskTop(const TRect& r) override;
    void DosShell() override;
    void PlaceViews() override;
    // Writes every changed text to a rescue file beside it ("NAME.save"; an untitled text to
    // "tavio-unbenannt.save" in the current directory; where that fails, in $HOME or /tmp),
    // leaving the files themselves alone.
    void TerminalLost() override;

    // Opens a window for fileName (empty: a new text) on the whole desktop with the next free
    // number; nullptr when the file could not be loaded.
    TEditorWindow* OpenEditor(const std::string& fileName);
    // The first free window number 1-9, marked as used; 0 when all nine are taken.
    int AllocateWindowNumber();
    void ReleaseWindowNumber(int number);
    // Swap the progress line in for the status line and back; every caller that shows it hides
    // it again on every path.
    void ShowProgress();
    void HideProgress();
    // Writes the options file and the histories (Option → Speichern); tells the user when they
    // could not be written.
    void SaveOptions();
    // Asks for a file name and opens it in a new window.
    void OpenFile();
    // Brings the clipboard window to the front.
    void ShowClipboard();
    // Where a new editor window goes: the whole desktop as it is now.
    TRect NewWindowBounds() const;
    // Takes the palette from Config (after loading or the colour dialog).
    void ApplyPalette();
    // A file of the settings directory (read or written).
    std::string ProgramFile(const std::string& name) const { return setup_.ProgramDir + name; }
    // A data file the program ships (a user's copy in the settings directory wins); empty when it
    // is nowhere.
    std::string DataFile(const std::string& name) const;
    // Every data file called name, in the order DataFile looks (a user's copy first).
    std::vector<std::string> DataFiles(const std::string& name) const;

    TConfig Config;
    // The one dictionary of the program (its first start-up step creates it).
    std::unique_ptr<TDictionary> Dictionary;
    // Hunspell's opinion on the words the dictionary lacks; read on its first question.
    std::unique_ptr<TSecondOpinion> SecondOpinion;
    // The second opinion when the spelling options ask for it and its dictionary is installed;
    // nullptr otherwise.
    TSecondOpinion* ActiveSecondOpinion();
    // The word F4 stopped at: Hunspell's corrections for it are worked out when the program is
    // next idle, so that Shift+F4 shows them at once.
    std::string SuggestAhead;
    TEditorWindow* ClipWindow = nullptr;
    TClockDisplay* Clock = nullptr;
    TFreeMemoryDisplay* FreeMemory = nullptr;
    std::shared_ptr<TMenu> PopupMenu;
    bool PopupActive = false;
    bool HelpInUse = false;
    std::vector<int> ColorIndexes;  // the colour dialog's last group and items
    TStatusLine* MainStatusLine = nullptr;
    TProgressBar* ProgressBar = nullptr;
    std::array<bool, 10> WindowNumberUsed{};  // index 1-9
    // The external tools ("tool.dat") and the address book ("inet.adr") with their files.
    TToolTable Tools;
    TAddressList Addresses;
    TProgramFileState ToolFile;
    TProgramFileState AddressFile;
    // "tavio15.opt" and "history.dat".
    TProgramFileState OptionsFile;
    TProgramFileState HistoryFile;
    // The dictionary loaded at start-up (only its report is used).
    TProgramFileState DictionaryFile;

private:
    void OpenPopupMenu(TPoint where);
    void SwapStatusLine(TStatusLine* incoming);
    void CreateClipWindow();
    void OpenCommandLineFiles();

    TAppSetup setup_;
    TPalette palette_;
    std::unique_ptr<TView> outOfGroup_;  // the one of status line and progress line not shown
    std::unique_ptr<class TAppProgress> progress_;
};
