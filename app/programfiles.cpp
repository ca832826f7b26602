/*
 * Loads the options and input histories at start-up, writes the settings files back when their
 * bytes have changed, and reports files that are damaged, unreadable or not writable. Each file
 * has a TProgramFileState in the app, which remembers the bytes the file is taken to hold, whether
 * it must be kept, and a waiting message. The load functions come first, then NoteSettingsLoaded,
 * and only then may ShowProgramFileMessages run, because a waiting message is how
 * NoteSettingsLoaded recognises a file that was put aside.
 */
#include "app/programfiles.h"

#include <sys/stat.h>

#include <cerrno>

#include "app/commands.h"
#include "app/config.h"
#include "app/editordialogs.h"
#include "app/mailapp.h"
#include "app/syserror.h"
#include "mailtools/tooltable.h"
#include "sys/cp437.h"
#include "sys/files.h"
#include "sys/programdir.h"
#include "tv/historystore.h"
#include "tv/msgbox.h"

namespace {
constexpr char kOptionsFile[] = "tavio15.opt";
constexpr char kHistoryFile[] = "history.dat";
constexpr char kToolFile[] = "tool.dat";

// The box formats its text: a '%' of a file name must stay a '%'.
std::string Literal(const std::string& text) {
    // For example, "50%.opt" becomes "50%%.opt", which the box shows as "50%.opt" again.
    std::string out;
    for (char c : text) {
        out.push_back(c);
        if (c == '%') out.push_back('%');
    }
    return out;
}

// A path that cannot be converted to code page 437 is shown in its raw bytes rather than left out.
std::string Shown(const std::string& path) {
    std::string shown;
    return Utf8ToCp437(path, shown) ? shown : path;
}

// The message waits in the state and a command event asks for it to be shown later, so loading
// does not stop for a box.
void QueueMessage(TMailApp& app, TProgramFileState& state, const std::string& text) {
    state.Message = text;
    app.PutEvent(TEvent::Command(cmProgramFileMessage));
}

// Only ENOENT and ENOTDIR mean that there is no file. Any other failure, such as EACCES, counts as
// existing, so the file is then reported as unreadable and kept instead of being taken for missing
// and overwritten.
bool Exists(const std::string& path) {
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 || (errno != ENOENT && errno != ENOTDIR);
}
}  // namespace

bool WriteProgramFiles(TMailApp& app, const std::vector<TProgramFileWrite>& files, bool force,
                       bool quiet) {
    std::string report;
    bool ok = true;
    bool madeDirectory = false;
    int directoryError = 0;
    for (const TProgramFileWrite& f : files) {
        TProgramFileState& state = *f.State;
        // Keep wins even over force: a file that could not be read or put aside is never replaced.
        if (state.Keep || (!force && !state.NeedsWrite(f.Bytes))) continue;
        // An installed program's settings directory comes into being with the first file written.
        if (!madeDirectory) {
            // Set before the attempt, so the directory is tried once per call, and not at all when
            // no file needs writing.
            madeDirectory = true;
            if (!MakeDirectories(app.ProgramFile(""))) directoryError = errno ? errno : ENOENT;
        }
        const std::string path = app.ProgramFile(f.Name);
        int error = WriteFileReplacing(path, f.Bytes).Error;
        // Without its directory a file fails with a bare ENOENT. The reason why the directory
        // could not be made, for instance EACCES, tells the user more.
        if (error == ENOENT && directoryError != 0) error = directoryError;
        if (error == 0) {
            // Remembered only after a successful write, so a failed file is tried again on the
            // next call.
            state.Content = f.Bytes;
            state.Saved = true;
            continue;
        }
        ok = false;
        // A repeated failure stays out of the box but still makes the result false. With force it
        // is reported again.
        if (state.FailureReported && !force) continue;
        state.FailureReported = true;
        report += "\r" + Shown(path) + ":\r" + FileErrorReason(error) + ".";
    }
    if (!report.empty() && !quiet)
        ReportInBox(app, Literal(std::string("\x03Nicht gespeichert:") + report), {});
    return ok;
}

void SetAsideDamagedProgramFile(TMailApp& app, TProgramFileState& state, const std::string& name,
                                const std::string& consequence) {
    std::string text = "\x03" + name + std::string(" ist beschädigt;\r\x03") + consequence;
    const std::string kept = SetAsideDamagedFile(app.ProgramFile(name));
    // The remembered bytes no longer describe the file under this name.
    state.Content.reset();
    if (kept.empty()) {
        state.Keep = true;
        text += std::string(
            "\r\x03"
            "Sie wird nicht überschrieben.");
    } else {
        // Only the file name is shown. Without a slash rfind gives npos, and npos + 1 wraps to 0,
        // which keeps the whole string.
        text += std::string(
                    "\r\x03"
                    "Alte Datei: ") +
                Shown(kept.substr(kept.rfind('/') + 1));
    }
    QueueMessage(app, state, text);
}

void KeepUnreadableProgramFile(TMailApp& app, TProgramFileState& state, const std::string& name,
                               const std::string& consequence) {
    state.Keep = true;
    QueueMessage(app, state,
                 "\x03" + name + std::string(" kann nicht gelesen werden;\r\x03") + consequence +
                     std::string("\r\x03"
                                 "Sie wird nicht überschrieben."));
}

void ShowProgramFileMessages(TMailApp& app) {
    for (TProgramFileState* state :
         {&app.OptionsFile, &app.HistoryFile, &app.ToolFile, &app.DictionaryFile}) {
        if (state->Message.empty()) continue;
        // The message is taken out before the box opens, so that it is not shown a second time.
        // The clear is needed because a moved-from string has no guaranteed content.
        const std::string text = std::move(state->Message);
        state->Message.clear();
        MessageBox(Literal(text), mfError | mfOKButton);
    }
}

void LoadOptionsFile(TMailApp& app) {
    switch (ReadOptionsFile(app.Config, app.ProgramFile(kOptionsFile))) {
        case TOptionsFileResult::Read:
        case TOptionsFileResult::Missing:
            break;
        case TOptionsFileResult::Damaged:
            SetAsideDamagedProgramFile(app, app.OptionsFile, kOptionsFile,
                                       std::string("es gelten die Standardeinstellungen."));
            break;
        case TOptionsFileResult::Unreadable:
            KeepUnreadableProgramFile(app, app.OptionsFile, kOptionsFile,
                                      std::string("es gelten die Standardeinstellungen."));
            break;
    }
}

void LoadHistoryFile(TMailApp& app) {
    const std::string path = app.ProgramFile(kHistoryFile);
    // A missing history file is normal, as on a first start, and raises no message.
    if (!Exists(path)) return;
    const TFileResult<TWholeFile> file = ReadWholeFile(path, 2 + THistoryStore::kCapacity + 1,
                                                       SystemFiles(), TLongerFile::KeepStart);
    if (!file.Ok()) {
        KeepUnreadableProgramFile(app, app.HistoryFile, kHistoryFile,
                                  std::string("die Eingabelisten sind leer."));
        return;
    }
    if (!ReadHistoryFile(file.Value.Contents.View(), app.History()))
        SetAsideDamagedProgramFile(app, app.HistoryFile, kHistoryFile,
                                   std::string("die Eingabelisten sind leer."));
}

// A missing file is also credited with the current bytes, so a first start without changes creates
// no file. A kept file is left out because its content is unknown.
void NoteSettingsLoaded(TMailApp& app) {
    // A file put aside holds nothing any more: the defaults are written in its place.
    if (!app.OptionsFile.Keep && app.OptionsFile.Message.empty()) {
        const auto bytes = app.Config.ToBytes();
        app.OptionsFile.Content =
            std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    }
    if (!app.HistoryFile.Keep && app.HistoryFile.Message.empty())
        app.HistoryFile.Content = HistoryFileBytes(app.History());
}

bool SaveSettings(TMailApp& app, bool force, bool tools, bool quiet) {
    const auto options = app.Config.ToBytes();
    std::vector<TProgramFileWrite> files{
        {&app.OptionsFile, kOptionsFile,
         std::string(reinterpret_cast<const char*>(options.data()), options.size())},
        {&app.HistoryFile, kHistoryFile, HistoryFileBytes(app.History())}};
    // The tool table is written only on request, since it is not among the files that
    // NoteSettingsLoaded covers.
    if (tools) files.push_back({&app.ToolFile, kToolFile, ToolTableBytes(app.Tools)});
    return WriteProgramFiles(app, files, force, quiet);
}
