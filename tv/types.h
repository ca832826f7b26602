// Basic value types and constants of the text-mode framework.
#pragma once

#include <cstdint>

struct TPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const TPoint&, const TPoint&) = default;
    TPoint operator+(TPoint o) const { return {x + o.x, y + o.y}; }
    TPoint operator-(TPoint o) const { return {x - o.x, y - o.y}; }
};

// A rectangle from A (inclusive) to B (exclusive), in cells.
struct TRect {
    TPoint a;
    TPoint b;
    TRect() = default;
    TRect(int ax, int ay, int bx, int by) : a{ax, ay}, b{bx, by} {}
    TRect(TPoint pa, TPoint pb) : a(pa), b(pb) {}
    friend bool operator==(const TRect&, const TRect&) = default;

    void Move(int dx, int dy) {
        a.x += dx;
        a.y += dy;
        b.x += dx;
        b.y += dy;
    }
    void Grow(int dx, int dy) {
        a.x -= dx;
        a.y -= dy;
        b.x += dx;
        b.y += dy;
    }
    void Intersect(const TRect& r);
    void Union(const TRect& r);
    bool Contains(TPoint p) const { return p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y; }
    bool Empty() const { return a.x >= b.x || a.y >= b.y; }
    int Width() const { return b.x - a.x; }
    int Height() const { return b.y - a.y; }
};

inline void TRect::Intersect(const TRect& r) {
    if (r.a.x > a.x) a.x = r.a.x;
    if (r.a.y > a.y) a.y = r.a.y;
    if (r.b.x < b.x) b.x = r.b.x;
    if (r.b.y < b.y) b.y = r.b.y;
}

inline void TRect::Union(const TRect& r) {
    if (r.a.x < a.x) a.x = r.a.x;
    if (r.a.y < a.y) a.y = r.a.y;
    if (r.b.x > b.x) b.x = r.b.x;
    if (r.b.y > b.y) b.y = r.b.y;
}

// Event classes.
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
// The screen changed its size; only the program object sees it.
constexpr uint16_t evScreenResize = 0x0020;
// A turn of the mouse wheel over a view (TMouseEvent::Wheel).
constexpr uint16_t evMouseWheel = 0x0040;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;
constexpr uint16_t evMouse = 0x004F;
constexpr uint16_t evKeyboard = 0x0010;
constexpr uint16_t evMessage = 0xFF00;

// Mouse buttons.
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;
constexpr uint8_t mbMiddleButton = 0x04;

// Modifier state of a key or mouse event.
constexpr uint16_t kbShift = 0x0003;  // either shift key
constexpr uint16_t kbCtrlShift = 0x0004;
constexpr uint16_t kbAltShift = 0x0008;
constexpr uint16_t kbInsState = 0x0080;
// The key is part of text pasted into the terminal: it is inserted as it is, without the
// indentation and wrapping that typing gets.
constexpr uint16_t kbPasted = 0x0200;

// Key codes: scan code in the high byte, character in the low byte.
constexpr uint16_t kbNoKey = 0x0000;
constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbBack = 0x0E08;
constexpr uint16_t kbAltBack = 0x0E00;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbCtrlEnter = 0x1C0A;
constexpr uint16_t kbF1 = 0x3B00;
constexpr uint16_t kbF2 = 0x3C00;
constexpr uint16_t kbF3 = 0x3D00;
constexpr uint16_t kbF4 = 0x3E00;
constexpr uint16_t kbF5 = 0x3F00;
constexpr uint16_t kbF6 = 0x4000;
constexpr uint16_t kbF7 = 0x4100;
constexpr uint16_t kbF8 = 0x4200;
constexpr uint16_t kbF9 = 0x4300;
constexpr uint16_t kbF10 = 0x4400;
constexpr uint16_t kbF11 = 0x8500;
constexpr uint16_t kbF12 = 0x8600;
constexpr uint16_t kbShiftF11 = 0x8700;
constexpr uint16_t kbShiftF12 = 0x8800;
constexpr uint16_t kbCtrlF11 = 0x8900;
constexpr uint16_t kbCtrlF12 = 0x8A00;
constexpr uint16_t kbAltF11 = 0x8B00;
constexpr uint16_t kbAltF12 = 0x8C00;
constexpr uint16_t kbShiftF1 = 0x5400;
constexpr uint16_t kbShiftF4 = 0x5700;
constexpr uint16_t kbShiftF5 = 0x5800;
constexpr uint16_t kbShiftF6 = 0x5900;
constexpr uint16_t kbShiftF7 = 0x5A00;
constexpr uint16_t kbShiftF8 = 0x5B00;
constexpr uint16_t kbShiftF9 = 0x5C00;
constexpr uint16_t kbShiftF10 = 0x5D00;
constexpr uint16_t kbCtrlF1 = 0x5E00;
constexpr uint16_t kbCtrlF5 = 0x6200;
constexpr uint16_t kbCtrlF6 = 0x6300;
constexpr uint16_t kbAltF1 = 0x6800;
constexpr uint16_t kbAltF3 = 0x6A00;
constexpr uint16_t kbHome = 0x4700;
constexpr uint16_t kbUp = 0x4800;
constexpr uint16_t kbPgUp = 0x4900;
constexpr uint16_t kbLeft = 0x4B00;
constexpr uint16_t kbRight = 0x4D00;
constexpr uint16_t kbEnd = 0x4F00;
constexpr uint16_t kbDown = 0x5000;
constexpr uint16_t kbPgDn = 0x5100;
constexpr uint16_t kbIns = 0x5200;
constexpr uint16_t kbDel = 0x5300;
constexpr uint16_t kbCtrlLeft = 0x7300;
constexpr uint16_t kbCtrlRight = 0x7400;
constexpr uint16_t kbCtrlEnd = 0x7500;
constexpr uint16_t kbCtrlPgDn = 0x7600;
constexpr uint16_t kbCtrlHome = 0x7700;
constexpr uint16_t kbCtrlPgUp = 0x8400;
constexpr uint16_t kbCtrlUp = 0x8D00;
constexpr uint16_t kbCtrlDown = 0x9100;
constexpr uint16_t kbCtrlIns = 0x0400;
constexpr uint16_t kbShiftIns = 0x0500;
constexpr uint16_t kbCtrlDel = 0x0600;
constexpr uint16_t kbShiftDel = 0x0700;
constexpr uint16_t kbAltA = 0x1E00;
constexpr uint16_t kbAltE = 0x1200;
constexpr uint16_t kbAltL = 0x2600;
constexpr uint16_t kbAltT = 0x1400;
constexpr uint16_t kbAltU = 0x1600;
constexpr uint16_t kbAltX = 0x2D00;
constexpr uint16_t kbAlt1 = 0x7800;  // Alt+1 … Alt+9 follow in order, Alt+0 is 0x8100
constexpr uint16_t kbAlt0 = 0x8100;
constexpr uint16_t kbCtrlA = 0x0001;  // Ctrl+letters: the control character alone
// Scan code of a typed character that its code alone would misread: one whose code page 437 code
// is a control code (§ is 0x15, ¶ 0x14, the arrows and card suits 0x01-0x1F), which with scan
// code 0 would be a Ctrl key, and one code page 437 lacks (low byte 0, the event's Char holds
// it).
constexpr uint8_t kbGlyphScan = 0xFE;

// Key code of Alt+letter ('A'-'Z', 'a'-'z', '0'-'9'); 0 for any other character.
uint16_t GetAltCode(char c);
// The letter or digit of an Alt key code, or 0.
char GetAltChar(uint16_t keyCode);

// Standard commands.
constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmZoom = 5;
constexpr uint16_t cmResize = 6;
constexpr uint16_t cmNext = 7;
constexpr uint16_t cmPrev = 8;
constexpr uint16_t cmHelp = 9;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;
constexpr uint16_t cmCut = 20;
constexpr uint16_t cmCopy = 21;
constexpr uint16_t cmPaste = 22;
constexpr uint16_t cmUndo = 23;
constexpr uint16_t cmClear = 24;
constexpr uint16_t cmTile = 25;
constexpr uint16_t cmCascade = 26;
constexpr uint16_t cmDosShell = 36;
// Broadcasts of the framework.
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmCommandSetChanged = 52;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmSelectWindowNum = 55;
constexpr uint16_t cmRecordHistory = 60;
// Asks windows to draw their titles again (a file was saved under a new name).
constexpr uint16_t cmUpdateTitle = 523;

// View state flags.
constexpr uint16_t sfVisible = 0x0001;
constexpr uint16_t sfCursorVis = 0x0002;
constexpr uint16_t sfCursorIns = 0x0004;
constexpr uint16_t sfShadow = 0x0008;
constexpr uint16_t sfActive = 0x0010;
constexpr uint16_t sfSelected = 0x0020;
constexpr uint16_t sfFocused = 0x0040;
constexpr uint16_t sfDragging = 0x0080;
constexpr uint16_t sfDisabled = 0x0100;
constexpr uint16_t sfModal = 0x0200;
constexpr uint16_t sfExposed = 0x0800;

// View options.
constexpr uint16_t ofSelectable = 0x0001;
constexpr uint16_t ofTopSelect = 0x0002;
constexpr uint16_t ofFirstClick = 0x0004;
constexpr uint16_t ofFramed = 0x0008;
constexpr uint16_t ofPreProcess = 0x0010;
constexpr uint16_t ofPostProcess = 0x0020;
constexpr uint16_t ofBuffered = 0x0040;
constexpr uint16_t ofTileable = 0x0080;
constexpr uint16_t ofCenterX = 0x0100;
constexpr uint16_t ofCenterY = 0x0200;
constexpr uint16_t ofCentered = 0x0300;
constexpr uint16_t ofValidate = 0x0400;

// How a view follows a change of its owner's size.
constexpr uint8_t gfGrowLoX = 0x01;
constexpr uint8_t gfGrowLoY = 0x02;
constexpr uint8_t gfGrowHiX = 0x04;
constexpr uint8_t gfGrowHiY = 0x08;
constexpr uint8_t gfGrowAll = 0x0F;
constexpr uint8_t gfGrowRel = 0x10;

// Drag modes.
constexpr uint8_t dmDragMove = 0x01;
constexpr uint8_t dmDragGrow = 0x02;
constexpr uint8_t dmLimitLoX = 0x10;
constexpr uint8_t dmLimitLoY = 0x20;
constexpr uint8_t dmLimitHiX = 0x40;
constexpr uint8_t dmLimitHiY = 0x80;
constexpr uint8_t dmLimitAll = 0xF0;

// Help contexts.
constexpr uint16_t hcNoContext = 0;
constexpr uint16_t hcDragging = 1;

// Window flags.
constexpr uint8_t wfMove = 0x01;
constexpr uint8_t wfGrow = 0x02;
constexpr uint8_t wfClose = 0x04;
constexpr uint8_t wfZoom = 0x08;
constexpr int wnNoNumber = 0;

// Window palettes.
constexpr int wpBlueWindow = 0;
constexpr int wpCyanWindow = 1;
constexpr int wpGrayWindow = 2;

// Phases of event dispatch in a group.
enum class TPhase { Focused, PreProcess, PostProcess };
