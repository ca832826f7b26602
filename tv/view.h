// The base of everything on screen: a rectangle that draws itself and handles events.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/drawbuffer.h"
#include "tv/event.h"
#include "tv/palette.h"
#include "tv/types.h"

class TGroup;
class TProgram;

class TView {
public:
    explicit TView(const TRect& bounds);
    virtual ~TView();
    TView(const TView&) = delete;
    TView& operator=(const TView&) = delete;

    // --- geometry ---
    TRect GetBounds() const;
    TRect GetExtent() const { return TRect(0, 0, Size.x, Size.y); }
    // Bounds in screen coordinates.
    TRect GetScreenBounds() const;
    virtual void ChangeBounds(const TRect& bounds);
    // New bounds after the owner's size changed by delta, following GrowMode.
    virtual void CalcBounds(TRect& bounds, TPoint delta) const;
    void Locate(TRect bounds);
    void MoveTo(int x, int y);
    virtual void SizeLimits(TPoint& min, TPoint& max);
    TPoint MakeGlobal(TPoint local) const;
    TPoint MakeLocal(TPoint global) const;
    bool MouseInView(TPoint global) const;
    bool ContainsMouse(const TEvent& event) const;

    // --- drawing ---
    virtual void Draw();
    // Draws the view if any part of it can be seen.
    void DrawView();
    bool Exposed() const;
    virtual const TPalette& GetPalette() const;
    // Maps colour number index through this view's and its owners' palettes to an attribute.
    uint8_t MapColor(uint8_t index) const;
    // Two colours at once: low byte from the low number, high byte from the high number.
    uint16_t GetColor(uint16_t colorPair) const;
    void WriteLine(int x, int y, int w, int h, const TDrawBuffer& buf);
    void WriteChar(int x, int y, char32_t c, uint8_t color, int count);
    // Whether the cell at local (x, y) is visible on screen (not covered, inside every owner).
    bool CellVisible(int x, int y) const;

    // --- cursor ---
    void SetCursor(int x, int y);
    void ShowCursor();
    void NormalCursor();
    void BlockCursor();

    // --- events ---
    virtual void HandleEvent(TEvent& event);
    virtual void GetEvent(TEvent& event);
    virtual void PutEvent(const TEvent& event);
    void ClearEvent(TEvent& event);
    // Waits for the next mouse event of a kind in mask; false when the button was released. Any
    // event other than mouse movement also ends the wait: it is put back, and event becomes a
    // release at (-1, -1), outside every view.
    bool MouseEvent(TEvent& event, uint16_t mask);
    virtual uint16_t GetHelpCtx();
    virtual bool Valid(uint16_t command);

    // --- state and focus ---
    virtual void SetState(uint16_t state, bool enable);
    bool GetState(uint16_t state) const { return (State & state) == state; }
    void Select();
    bool Focus();
    void Show();
    void Hide();
    void MakeFirst();
    void PutInFrontOf(TView* target);
    TView* TopView();

    // --- modal execution ---
    virtual uint16_t Execute();
    virtual void EndModal(uint16_t command);

    // --- commands ---
    static bool CommandEnabled(uint16_t command);
    static void EnableCommand(uint16_t command);
    static void DisableCommand(uint16_t command);

    // --- dialog data ---
    virtual size_t DataSize() { return 0; }
    virtual void GetData(void* /*rec*/) {}
    virtual void SetData(const void* /*rec*/) {}

    // Moves or resizes the view with the mouse or the keyboard inside limits.
    void DragView(TEvent& event, uint8_t mode, TRect limits, TPoint minSize, TPoint maxSize);

    // What a drag may do: mode's dmDrag bits (move, grow) and dmLimit bits, the owner's area
    // and the size limits.
    struct TDragLimits {
        uint8_t Mode = 0;
        TRect Limits;
        TPoint MinSize;
        TPoint MaxSize;
    };
    // The bounds a drag gives for origin p and size s: the size clamped into MinSize … MaxSize
    // (MinSize wins), the origin kept so that a cell of the view stays inside Limits, and each
    // side named by a dmLimit bit kept inside Limits.
    static TRect DragBounds(TPoint p, TPoint s, const TDragLimits& drag);

    TGroup* Owner = nullptr;
    TPoint Origin;
    TPoint Size;
    TPoint Cursor;
    uint8_t GrowMode = 0;
    uint8_t DragMode = dmLimitLoY;
    uint16_t HelpCtx = hcNoContext;
    uint16_t State = sfVisible;
    uint16_t Options = 0;
    uint16_t EventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand;

protected:
    // Sends a span of cells of this view's row y (local) on towards the screen.
    void WriteCells(int x, int y, int count, const TCell* cells);

private:
    void DragWithMouse(TEvent& event, const TDragLimits& drag);
    void DragWithKeys(TEvent& event, const TDragLimits& drag);
    // The origin p and size s one key of a keyboard drag asks for, before DragBounds.
    static void KeyDragStep(const TKeyDownEvent& key, const TDragLimits& drag, TPoint& p,
                            TPoint& s);

    friend class TGroup;
};

// Sends a message event to receiver; returns the InfoPtr of the answer (the view that cleared
// the event sets InfoPtr to itself) or nullptr when nobody handled it.
void* Message(TView* receiver, uint16_t what, uint16_t command, void* infoPtr);
