#include "app/dictionarycommands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <optional>
#include <vector>

#include "app/commands.h"
#include "app/editordialogs.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/spelldialogs.h"
#include "app/translate.h"
#include "editor/editordialog.h"
#include "mailtools/damagedfile.h"
#include "spell/dictionary.h"
#include "spell/secondopinion.h"
#include "sys/cp437.h"
#include "tv/desktop.h"
#include "tv/filedialog.h"
#include "tv/filepath.h"
#include "tv/msgbox.h"
#include "tv/waitbox.h"

namespace {
const std::string kNoName = "NONAME.WOB";

enum class TSaveResult { Saved, Failed, Cancelled };

// Matches the placeholder anywhere in the path, so "DIR/NONAME.WOB" counts as well. The comparison
// is case-sensitive.
bool IsNoName(const std::string& name) { return name.find(kNoName) != std::string::npos; }

std::string BaseName(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A directory of that name counts as no file, and so does a path that stat cannot reach.
bool FileExists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

// A file dialog for a dictionary file; the chosen full path, or nothing when cancelled.
std::optional<std::string> AskFileName(TMailApp& app, const char* wildCard, const char* title,
                                       uint16_t buttons, uint16_t helpCtx,
                                       const std::string& proposal) {
    auto dialog = std::make_unique<TFileDialog>(wildCard, std::string(title), std::string("~N~ame"),
                                                buttons, hiDictionaryFile);
    dialog->HelpCtx = helpCtx;
    TFileDialogRec record{};
    record.Set(proposal);
    if (app.ExecuteDialog(std::move(dialog), record) == cmCancel) return std::nullopt;
    return record.Str();
}

// A name from the dialog that is not "NONAME.WOB" (which would pass for an unsaved store).
std::optional<std::string> AskNewName(TMailApp& app, const char* wildCard, const char* title,
                                      uint16_t helpCtx, std::string proposal) {
    // Asks again until the user cancels or picks an acceptable name. A proposal containing the
    // placeholder is emptied, so that merely confirming the dialog does not offer the refused name
    // again.
    for (;;) {
        if (IsNoName(proposal)) proposal.clear();
        std::optional<std::string> name =
            AskFileName(app, wildCard, title, fdOKButton, helpCtx, proposal);
        if (!name || !IsNoName(*name)) return name;
    }
}

bool MayOverwrite(const std::string& name) {
    if (!FileExists(name)) return true;
    return MessageBox(std::string("\x03%s existiert bereits !\r\x03Überschreiben ?"),
                      {DisplayName(name)}, mfInformation | mfYesButton | mfNoButton) == cmYes;
}

TSaveResult WriteDictionary(TMailApp& app) {
    TDictionary& d = *app.Dictionary;
    TFileStatus saved;
    {
        TWaitBoxShown wait(std::string("\x03Schreibe Wörterbuch..."));
        saved = d.SaveToFile();
    }
    if (saved.Ok()) return TSaveResult::Saved;
    std::string name = d.Name();
    app.EditorContext.CallDialog(edWriteError, &name);
    return TSaveResult::Failed;
}

// The new name goes into the dictionary and the settings before writing, because SaveToFile takes
// no name of its own. After a failed write both keep that name, and it becomes the proposal when
// OfferOtherName asks again. Cancelling, or declining to overwrite, changes neither.
TSaveResult SaveDictionaryAs(TMailApp& app) {
    TDictionary& d = *app.Dictionary;
    std::optional<std::string> name = AskNewName(app, "*.wob", "Speichern als", hcIndex, d.Name());
    if (!name || !MayOverwrite(*name)) return TSaveResult::Cancelled;
    d.SetName(*name);
    app.Config.SetDictionary(*name);
    return WriteDictionary(app);
}

TSaveResult SaveDictionary(TMailApp& app) {
    TDictionary& d = *app.Dictionary;
    if (IsNoName(d.Name())) {
        TSaveResult r = SaveDictionaryAs(app);
        // Runs for every result; after a cancel it records the placeholder that the dictionary
        // still carries.
        app.Config.SetDictionary(d.Name());
        return r;
    }
    return WriteDictionary(app);
}

// After a failed save, the user may name another file until one takes the words or the user
// gives up.
bool OfferOtherName(TMailApp& app, TSaveResult result) {
    while (result == TSaveResult::Failed) result = SaveDictionaryAs(app);
    // Cancelled ends the loop as well and counts as not saved.
    return result == TSaveResult::Saved;
}

uint16_t AskSaveChanged(TMailApp& app, uint16_t buttons) {
    return MessageBox(std::string("\x03"
                                  "Das derzeitige Wörterbuch mit Namen %s wurde geändert !\r"
                                  "\x03Speichern?"),
                      {ShortFileName(app.Dictionary->Name())}, mfInformation | buttons);
}

void NewDictionary(TMailApp& app) {
    TDictionary& d = *app.Dictionary;
    if (d.Modified()) {
        uint16_t answer = AskSaveChanged(app, mfYesNoCancel);
        if (answer == cmCancel) return;
        if (answer == cmYes) {
            TSaveResult r = WriteDictionary(app);
            bool saved = r == TSaveResult::Saved || OfferOtherName(app, r);
            app.Config.SetDictionary(d.Name());
            // Words that could not be saved anywhere are not thrown away.
            if (!saved) return;
        }
    }
    d.Reset(kNoName);
    MessageBox(std::string("\x03Neues Wörterbuch mit Namen %s wurde angelegt"), {d.Name()},
               mfInformation | mfOKButton);
}

void LoadDictionary(TMailApp& app) {
    std::optional<std::string> name = AskFileName(
        app, "*.wob", "Wörterbuch laden", fdOpenButton | fdOKButton, hcLoadDictionary, "*.wob");
    if (!name) return;
    TFileStatus loaded;
    {
        TWaitBoxShown wait(std::string("\x03Lade Wörterbuch..."));
        loaded = app.Dictionary->LoadFromFile(*name);
    }
    if (!loaded.Ok()) {
        app.EditorContext.CallDialog(edReadError, &*name);
        return;
    }
    app.Config.SetDictionary(*name);
    ShowDictionaryInfo(app);
}

// "DIR/NAME.wob" proposes "DIR/NAME.txt".
std::string TextNameFor(const std::string& name) {
    auto slash = name.rfind('/');
    auto dot = name.rfind('.');
    // A dot before the last slash belongs to a directory: "a.b/NAME" has its dot at 1 and its
    // slash at 3 and becomes "a.b/NAME.txt". Only the last extension is replaced, so "x.y.wob"
    // gives "x.y.txt".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return name + ".txt";
    return name.substr(0, dot) + ".txt";
}

void SaveDictionaryAsText(TMailApp& app) {
    std::optional<std::string> name =
        AskNewName(app, "*.*", "Als Text speichern", hcSaveDictionaryAsText,
                   TextNameFor(app.Dictionary->Name()));
    if (!name || !MayOverwrite(*name)) return;
    if (!app.Dictionary->ExportText(*name).Ok()) app.EditorContext.CallDialog(edWriteError, &*name);
}

void RemoveWord(TMailApp& app) {
    std::optional<std::string> word = RunWordDialog(app, false, "");
    if (!word) return;
    if (app.Dictionary->Contains(*word)) {
        app.Dictionary->Remove(*word);
        // The user has said the word is wrong: Hunspell must not let it pass either.
        if (app.SecondOpinion) app.SecondOpinion->Reject(Cp437ToUtf8(*word));
        return;
    }
    MessageBox(std::string("\x03"
                           "Dieses Wort ist im Wörterbuch nicht vorhanden"),
               mfInformation | mfOKButton);
}

// A damaged dictionary file is never written over with fewer words: the user's own one goes
// aside as NAME.defekt, and the words loaded in its place are saved under the user's own name
// only where that name is free then. The report waits until the program runs.
void ReportDamagedDictionary(TMailApp& app, const std::string& damaged, const std::string& own,
                             bool shippedLoaded) {
    TDictionary& d = *app.Dictionary;
    std::string text = "\x03" + DisplayName(BaseName(damaged)) +
                       std::string(" ist beschädigt;\r\x03") +
                       (shippedLoaded ? std::string("das mitgelieferte Wörterbuch wird benutzt.")
                                      : std::string("das Wörterbuch ist leer."));
    std::string kept;
    if (damaged == own) kept = SetAsideDamagedFile(damaged);
    if (!kept.empty())
        text += std::string(
                    "\r\x03"
                    "Alte Datei: ") +
                DisplayName(BaseName(kept));
    else if (damaged == own)
        text += std::string(
            "\r\x03"
            "Sie wird nicht überschrieben.");
    if (shippedLoaded) {
        // Saved under the user's name only where nothing would be lost by it.
        const bool ownFree = damaged != own || !kept.empty();
        d.SetName(ownFree ? own : kNoName);
        app.Config.SetDictionary(d.Name());
    }
    app.DictionaryFile.Message = text;
    app.PutEvent(TEvent::Command(cmProgramFileMessage));
}
}  // namespace

void ShowDictionaryInfo(TMailApp& app) {
    TDictionaryInfo info = app.Dictionary->GetInfo();
    MessageBox(std::string("Name : %s\rZahl der Wörter : %d\rBelegter Speicher : %d Bytes"),
               {ShortFileName(info.Name), info.WordCount, info.ByteCount},
               mfInformation | mfOKButton);
}

void StartDictionary(TMailApp& app) {
    TWaitBoxShown wait(std::string("\x03Lade Wörterbuch..."));
    app.Dictionary = std::make_unique<TDictionary>();
    TDictionary& d = *app.Dictionary;
    const bool firstStart = ::access(app.ProgramFile("tavio15.opt").c_str(), F_OK) != 0;
    if (firstStart) app.Config.SetDictionary(app.ProgramFile("deutsch.wob"));
    std::string name = app.Config.Dictionary();
    if (name == kNoName) {
        d.Reset(name);
        return;
    }
    const TFileStatus status = d.LoadFromFile(name);
    if (status.Ok()) return;
    // The file under the settings directory, or until the user has saved a copy there, the
    // shipped one, which is only read: learned words go to the user's own file.
    const std::string own = app.ProgramFile(BaseName(name));
    app.Config.SetDictionary(own);
    std::string damaged = status.Damaged ? name : std::string();
    bool loaded = false;
    for (const std::string& found : app.DataFiles(BaseName(name))) {
        if (found == name) continue;
        const TFileStatus s = d.LoadFromFile(found);
        if (s.Ok()) {
            loaded = true;
            break;
        }
        if (s.Damaged && damaged.empty()) damaged = found;
    }
    if (!damaged.empty()) {
        ReportDamagedDictionary(app, damaged, own, loaded);
        if (!loaded) {
            d.Reset(kNoName);
            app.Config.SetDictionary(kNoName);
        }
        return;
    }
    if (loaded) {
        d.SetName(own);
        return;
    }
    // A first start of an installation without the German dictionary has nothing to report.
    if (!firstStart) app.EditorContext.CallDialog(edReadError, &own);
    d.Reset(kNoName);
    app.Config.SetDictionary(kNoName);
}

bool AskSaveDictionaryOnQuit(TMailApp& app) {
    if (!app.Dictionary || !app.Dictionary->Modified()) return true;
    const uint16_t answer = AskSaveChanged(app, mfYesButton | mfNoButton);
    // Esc closes the question without an answer: the learned words are neither saved nor
    // thrown away, so the program stays.
    if (answer == cmCancel) return false;
    if (answer == cmYes) OfferOtherName(app, SaveDictionary(app));
    return true;
}

namespace {
void WithDictionary(TMailApp& app, void (*command)(TMailApp&)) {
    if (app.Dictionary) command(app);
}
}  // namespace

void NewDictionaryCommand(TMailApp& app) { WithDictionary(app, NewDictionary); }
void LoadDictionaryCommand(TMailApp& app) { WithDictionary(app, LoadDictionary); }
void SaveDictionaryCommand(TMailApp& app) {
    WithDictionary(app, [](TMailApp& a) { SaveDictionary(a); });
}
void SaveDictionaryAsCommand(TMailApp& app) {
    WithDictionary(app, [](TMailApp& a) { SaveDictionaryAs(a); });
}
void SaveDictionaryAsTextCommand(TMailApp& app) { WithDictionary(app, SaveDictionaryAsText); }
void DictionaryInfoCommand(TMailApp& app) { WithDictionary(app, ShowDictionaryInfo); }
void RemoveWordCommand(TMailApp& app) { WithDictionary(app, RemoveWord); }
void TranslateCommand(TMailApp& app) { WithDictionary(app, Translate); }
void TranslateOnEditor(TMailApp& app, TMailEditor& editor) {
    if (app.Dictionary) Translate(app, &editor);
}
