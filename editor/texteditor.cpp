/*
 * Sets up a text editor view, gives it its block of memory, resets it for a new text and gathers
 * refresh requests. Both ways of setting a text's length end in ResetView, which puts cursor,
 * selection, scroll position and undo history back to the start before it asks for a refresh.
 * Areas to redraw collect in DrawRect, while Update either runs DoUpdate at once or leaves it to
 * the last Unlock.
 */
#include "editor/texteditor.h"

#include <algorithm>

TTextEditor::TTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TPositionIndicator* indicator, uint32_t bufSize, TEditorContext& context)
    : TView(bounds),
      TEditableText(Buffer),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      Indicator(indicator),
      context_(context) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofSelectable;
    EventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
    State |= sfCursorVis;
    DrawWholeView();
    InitialBufSize = bufSize;
    InitBuffer();
    if (BufSize() == bufSize) {
        isValid_ = true;
    } else {
        CallEditorDialog(edOutOfMemory);
    }
    SetBufLen(0);
    canUndo_ = true;
    ClearUndo();
}

TTextEditor::~TTextEditor() {
    // The context outlives the editor, so its pointer must go first; otherwise other editors would
    // paste from a destroyed clipboard.
    if (Context().Clipboard == this) Context().Clipboard = nullptr;
    DoneBuffer();
}

void TTextEditor::InitBuffer() {
    if (!Buffer.Allocate(InitialBufSize)) Buffer.Release();
}

void TTextEditor::DoneBuffer() { Buffer.Release(); }

bool TTextEditor::SetBufSize(uint32_t newSize) { return newSize <= BufSize(); }

bool TTextEditor::IsClipboard() const { return Context().Clipboard == this; }

bool TTextEditor::Valid(uint16_t command) { return command == cmValid ? isValid_ : true; }

void TTextEditor::SetBufLen(uint32_t length) {
    Buffer.SetLength(length);
    ResetView(CountLines(0, BufLen()));
}

void TTextEditor::SetLoadedText(uint32_t length, uint32_t lines) {
    Buffer.SetLengthAtStart(length);
    ResetView(lines);
}

void TTextEditor::ResetView(uint32_t lines) {
    selStart_ = selEnd_ = curPtr_ = 0;
    curPos_ = {};
    delta_ = {};
    limit_.X = MinLimitX;
    // lines counts the CRs, so an empty text has 0 + 1 = 1 line.
    limit_.Y = lines + 1;
    drawLine_ = drawPtr_ = 0;
    modified_ = false;
    selecting_ = false;
    undoHistory_.Reset();
    RescanMailHeader(0);
    DrawWholeView();
    Update();
}

void TTextEditor::RescanMailHeader(uint32_t at) {
    if (at > mailHeader_.Looked) return;
    const TMailHeader found = FindMailHeader(*this);
    if (found.End != mailHeader_.End) DrawWholeView();
    mailHeader_ = found;
}

void TTextEditor::Lock() { ++lockCount_; }

void TTextEditor::Unlock() {
    // An Unlock without a Lock is ignored, which keeps the count from going negative. After two
    // Locks, the first Unlock only lowers the count to 1 and the second calls DoUpdate.
    if (lockCount_ > 0 && --lockCount_ == 0) DoUpdate();
}

void TTextEditor::Update() {
    updatePending_ = true;
    if (lockCount_ == 0) DoUpdate();
}

void TTextEditor::AddDrawRect(const TRect& r) {
    if (DrawRect.Empty())
        DrawRect = r;
    else
        DrawRect.Union(r);
}
