#include "app/insertfile.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include "app/editordialogs.h"
#include "app/helpcontexts.h"
#include "editor/editordialog.h"
#include "editor/filetexteditor.h"
#include "sys/files.h"
#include "sys/memory.h"
#include "sys/textfile.h"
#include "sys/textfile_io.h"
#include "tv/filedialog.h"
#include "tv/msgbox.h"
#include "tv/program.h"

namespace {

// A NUL byte this early marks a file that is no text.
constexpr size_t kBinaryProbe = 8192;

bool AskFileName(TProgram& app, std::string& name) {
    auto dialog =
        std::make_unique<TFileDialog>("*.*", std::string("Datei einfügen"), std::string("~N~ame"),
                                      fdOpenButton, hiDictionaryFile);
    dialog->HelpCtx = hcInsertFile;
    TFileDialogRec record{};
    record.Set("*.*");
    if (app.ExecuteDialog(std::move(dialog), record) == cmCancel) return false;
    name = record.Str();
    return true;
}

}  // namespace

namespace {
void ReportReadError(const TTextEditor& editor, const std::string& name, int error) {
    const TFileErrorInfo info{
        .Kind = edReadError, .FileName = name, .Error = error, .KeptCopy = {}};
    editor.CallEditorDialog(edFileError, &info);
}
}  // namespace

void InsertFile(TProgram& app, TFileTextEditor& editor) {
    std::string name;
    if (AskFileName(app, name)) InsertTextFile(editor, name);
}

void InsertTextFile(TFileTextEditor& editor, const std::string& name) {
    const TFileResult<TWholeFile> start =
        ReadWholeFile(name, kBinaryProbe, SystemFiles(), TLongerFile::KeepStart);
    if (!start.Ok()) {
        ReportReadError(editor, name, start.Error);
        return;
    }
    // A size of 0 says nothing for files the kernel makes up as they are read (/proc/cpuinfo):
    // they are read to their end like any other, and an empty file inserts nothing below.
    const uint64_t size = start.Value.FileSize;
    // Line ends may double in length when LF becomes CR LF.
    if (2 * size > AvailableMemory() || size > TGapBuffer::MaxSize - editor.BufLen()) {
        editor.CallEditorDialog(edOutOfMemory);
        return;
    }
    if (start.Value.Contents.View().find('\0') != std::string_view::npos) {
        MessageBox(std::string("\x03%s ist keine Textdatei\r\x03und wird nicht eingefügt."),
                   {ShortFileName(name)}, mfError | mfOKButton);
        return;
    }
    // An 8-bit file may be a Windows text, which the editor decides, asking where it looks like
    // graphics.
    TLoadOptions options;
    options.ReadAsWindows = [&](std::string_view bytes) { return editor.ReadAsWindowsText(bytes); };
    std::string text;
    TTextFormat format;
    if (int err = LoadTextFile(name, text, format, options)) {
        if (err == ENOMEM)
            editor.CallEditorDialog(edOutOfMemory);
        else
            ReportReadError(editor, name, err);
        return;
    }
    if (text.empty()) return;
    if (text.back() != '\r' && text.back() != '\n') text += "\r\n";
    if (editor.InsertText(text, false)) editor.TrackCursor(false);
}
