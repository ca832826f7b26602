/*
 * Builds the window around one text and keeps it in step with its editor. The constructor inserts
 * the scroll bars and the indicator first, then the editor that is given pointers to them, and
 * last copies the application's settings into that editor. Title and closing depend on the
 * editor's state: a clipboard is hidden instead of closed, and a long file name is cut from the
 * left.
 */
#include "app/editorwindow.h"

#include "app/commands.h"
#include "app/config.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "editor/indicator.h"
#include "editor/longscrollbar.h"
#include "sys/cp437.h"
#include "sys/unicode.h"
#include "tv/filepath.h"
#include "tv/frame.h"
#include "tv/scrollbar.h"

namespace {
// Window entries 1-8, then the mail colours of the application palette (entries 128-132).
TPalette EditorWindowPalette(int first) {
    TPalette p;
    // A first of 0x10 gives the entries 0x10 to 0x17, followed by 0x80 to 0x84.
    for (int i = 0; i < 8; ++i) p.push_back(static_cast<char>(first + i));
    for (int i = 0; i < 5; ++i) p.push_back(static_cast<char>(0x80 + i));
    return p;
}
const TPalette kPalettes[3] = {EditorWindowPalette(0x08), EditorWindowPalette(0x10),
                               EditorWindowPalette(0x18)};

}  // namespace

void ApplyEditorOptions(TTextEditor& editor, const TConfig& config) {
    editor.SetAutoIndent((config.EditorOptions & eoAutoIndent) != 0);
    // The option bit means insert mode, so overwriting is on when it is clear; the cursor shape
    // below follows from this.
    editor.SetOverwrite((config.EditorOptions & eoInsertMode) == 0);
    editor.SetRightMargin(config.LineLength);
    editor.SetTabSize(config.TabWidth);
    if (editor.Overwrite())
        editor.BlockCursor();
    else
        editor.NormalCursor();
}

TEditorWindow::TEditorWindow(const TRect& bounds, const std::string& fileName, int number,
                             TMailApp& app)
    : TWindow(bounds, "", number), app_(app) {
    Options |= ofTileable;
    int w = Size.x, h = Size.y;
    auto hBar = std::make_unique<TScrollBar>(TRect(18, h - 1, w - 2, h));
    auto vBar = std::make_unique<TLongScrollBar>(TRect(w - 1, 1, w, h - 1));
    auto indicator = std::make_unique<TPositionIndicator>(TRect(2, h - 1, 16, h));
    hBar->Hide();
    vBar->Hide();
    indicator->Hide();
    auto* hs = static_cast<TScrollBar*>(Insert(std::move(hBar)));
    auto* vs = static_cast<TScrollBar*>(Insert(std::move(vBar)));
    auto* ind = static_cast<TPositionIndicator*>(Insert(std::move(indicator)));
    TRect interior = GetExtent();
    interior.Grow(-1, -1);
    Editor = static_cast<TMailEditor*>(
        Insert(std::make_unique<TMailEditor>(interior, hs, vs, ind, fileName, app)));
    ApplyEditorOptions(*Editor, app.Config);
}

const TPalette& TEditorWindow::GetPalette() const {
    // A Palette outside 0 to 2 falls back to the first palette instead of reading past the array.
    int p = Palette >= 0 && Palette <= 2 ? Palette : 0;
    return kPalettes[p];
}

void TEditorWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What != evBroadcast) return;
    if (event.Message.Command == cmUpdateTitle) {
        if (Frame) Frame->DrawView();
        ClearEvent(event);
    } else if (event.Message.Command == cmFindEditorWindow) {
        // Clearing the broadcast is the whole answer: it shows the sender that an editor window is
        // there.
        ClearEvent(event);
    }
}

void TEditorWindow::SizeLimits(TPoint& min, TPoint& max) {
    TWindow::SizeLimits(min, max);
    if (min.x < MinWidth) min.x = MinWidth;
}

void TEditorWindow::Close() {
    // The early return also keeps the window's number reserved while the clipboard is hidden.
    if (Editor && Editor->IsClipboard()) {
        Hide();
        return;
    }
    app_.ReleaseWindowNumber(Number);
    TWindow::Close();
}

std::string TEditorWindow::GetTitle(int maxSize) {
    if (Editor && Editor->IsClipboard()) return std::string("Zwischenablage");
    if (!Editor || Editor->FileName.empty()) return std::string("Unbenannt");
    std::string name = DisplayName(Editor->FileName);
    if (maxSize <= 3 || TextWidth(name) <= maxSize) return name;
    // The end of the name, whole characters only, behind "...".
    size_t from = 0;
    // With maxSize 10, the 17 columns of "/home/a/brief.txt" lose whole characters until 7 are
    // left, giving "...ief.txt".
    while (from < name.size() && TextWidth(std::string_view(name).substr(from)) > maxSize - 3)
        from += ClusterLength(std::string_view(name).substr(from));
    return "..." + name.substr(from);
}
