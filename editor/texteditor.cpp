#include "editor/texteditor.h"

#include "editor/editordialog.h"

TTextEditor* TTextEditor::Clipboard = nullptr;

TTextEditor::TTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TPositionIndicator* indicator, uint32_t bufSize)
    : TView(bounds),
      HScrollBar(hScrollBar),
      VScrollBar(vScrollBar),
      Indicator(indicator),
      BufSize(Buffer.Size()),
      BufLen(Buffer.Length()),
      GapLen(Buffer.GapLen()) {
    GrowMode = gfGrowHiX | gfGrowHiY;
    Options |= ofSelectable;
    EventMask = evMouseDown | evKeyDown | evCommand | evBroadcast;
    State |= sfCursorVis;
    DrawWholeView();
    InitialBufSize = bufSize;
    InitBuffer();
    if (BufSize == bufSize) {
        IsValid = true;
    } else {
        CallEditorDialog(edOutOfMemory);
    }
    SetBufLen(0);
    CanUndo = true;
    ClearUndo();
}

TTextEditor::~TTextEditor() {
    if (Clipboard == this) Clipboard = nullptr;
    DoneBuffer();
}

void TTextEditor::InitBuffer() {
    if (!Buffer.Allocate(InitialBufSize)) Buffer.Release();
}

void TTextEditor::DoneBuffer() { Buffer.Release(); }

bool TTextEditor::SetBufSize(uint32_t newSize) { return newSize <= BufSize; }

bool TTextEditor::IsClipboard() const { return Clipboard == this; }

bool TTextEditor::Valid(uint16_t command) { return command == cmValid ? IsValid : true; }

void TTextEditor::SetBufLen(uint32_t length) {
    Buffer.SetLength(length);
    ResetView(CountLines(0, BufLen));
}

void TTextEditor::SetLoadedText(uint32_t length, uint32_t lines) {
    Buffer.SetLengthAtStart(length);
    ResetView(lines);
}

void TTextEditor::ResetView(uint32_t lines) {
    SelStart = SelEnd = CurPtr = 0;
    CurPos = {};
    Delta = {};
    Limit.X = MinLimitX;
    Limit.Y = lines + 1;
    DrawLine = DrawPtr = 0;
    Modified = false;
    Selecting = false;
    DrawWholeView();
    Update();
}

uint8_t TTextEditor::ReadRawByte(uint32_t offset) const {
    return offset < BufSize ? Buffer.Data()[offset] : 0;
}

void TTextEditor::WriteRawByte(uint32_t offset, uint8_t ch) {
    if (offset < BufSize) Buffer.Data()[offset] = ch;
}

void TTextEditor::Lock() { ++LockCount; }

void TTextEditor::Unlock() {
    if (LockCount > 0 && --LockCount == 0) DoUpdate();
}

void TTextEditor::Update() {
    UpdatePending = true;
    if (LockCount == 0) DoUpdate();
}

void TTextEditor::AddDrawRect(const TRect& r) {
    if (DrawRect.Empty())
        DrawRect = r;
    else
        DrawRect.Union(r);
}
