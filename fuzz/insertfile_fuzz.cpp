// Any bytes as a file inserted with Alt+A: the binary probe, loading with the Windows scanner's
// answer and the question answered either way, and the insertion into a text that already holds
// some. The input's first byte chooses the answers.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editorcontext.h"
#include "editor/texteditor.h"
#include "mailtools/windowschars.h"
#include "sys/files.h"
#include "sys/textfile_io.h"

namespace {

class TFuzzEditor : private TEditorContextHolder, public TTextEditor {
public:
    TFuzzEditor() : TTextEditor(TRect(0, 0, 80, 25), nullptr, nullptr, nullptr, 0, EditorContext) {}
    bool SetBufSize(uint32_t newSize) override { return Buffer.Refit(newSize); }
};

const std::string& TempPath() {
    static const std::string path = "/tmp/tavio-fuzz-insert-" + std::to_string(::getpid());
    return path;
}

// The fuzzer may end the process without running exit handlers: every input removes its file.
struct TRemoveAtEnd {
    ~TRemoveAtEnd() { ::unlink(TempPath().c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const uint8_t choice = data[0];
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    const TRemoveAtEnd remove;
    if (WriteFileReplacing(TempPath(), std::string(bytes)).Error != 0) return 0;
    const TFileResult<TWholeFile> start =
        ReadWholeFile(TempPath(), 8192, SystemFiles(), TLongerFile::KeepStart);
    const std::string_view probe = start.Value.Contents.View();
    if (!start.Ok() || probe != bytes.substr(0, 8192) || start.Value.Cut != (bytes.size() > 8192))
        __builtin_trap();
    if (probe.find('\0') != std::string_view::npos) return 0;

    TLoadOptions options;
    options.ReadAsWindows = [&](std::string_view text) {
        TGraphicsScanner scanner;
        for (size_t at = 0; at < text.size() && !scanner.Graphics(); at += 7)
            scanner.Feed(text.substr(at, 7));
        return scanner.Found() && (!scanner.Graphics() || (choice & 2) != 0);
    };
    std::string text;
    TTextFormat format;
    if (LoadTextFile(TempPath(), text, format, options) != 0) return 0;
    // A byte of the file becomes at most a CR LF, or an escape of a few characters.
    if (text.size() > 8 * bytes.size() + 8) __builtin_trap();

    TFuzzEditor editor;
    if (!editor.InsertText("Anfang\r\nEnde\r\n", false)) return 0;
    editor.SetCurPtr(8, 0);
    if (!editor.InsertText(text, false)) return 0;
    if (editor.BufLen() != 14 + text.size() || editor.CurPtr() != 8 + text.size()) __builtin_trap();
    if (editor.GetText(editor.CurPtr(), editor.BufLen()) != "Ende\r\n") __builtin_trap();
    return 0;
}
