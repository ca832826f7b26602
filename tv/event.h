// Input and message events passed through the view tree.
#pragma once

#include <cstdint>

#include "tv/types.h"

class TView;

struct TKeyDownEvent {
    // Scan code in the high byte, the character's code page 437 code low (ASCII included), so
    // key tables, Ctrl and Alt letters and hot keys compare key codes as they always did.
    uint16_t KeyCode = 0;
    uint16_t ShiftState = 0;  // kbShift, kbCtrlShift, kbAltShift at the time of the key
    // The typed character (Unicode), 0 for keys that type none. A character code page 437
    // lacks has the key code kbGlyphScan << 8, low byte 0.
    char32_t Char = 0;
    uint8_t CharCode() const { return KeyCode & 0xFF; }
    uint8_t ScanCode() const { return KeyCode >> 8; }
};

// The character a key types (Unicode), 0 for a key that types none: the event's Char, or for a
// key made without one (tests, key tables) the character of its code page 437 code.
char32_t TypedChar(const TKeyDownEvent& key);

struct TMouseEvent {
    uint8_t Buttons = 0;  // mbLeftButton, mbRightButton, mbMiddleButton
    bool Double = false;  // second press at the same place in quick succession
    TPoint Where;         // screen coordinates until a view turns them into its own
    int8_t Wheel = 0;     // evMouseWheel: -1 turned away from the user (up), +1 towards
    uint16_t ShiftState = 0;
};

struct TMessageEvent {
    uint16_t Command = 0;
    void* InfoPtr = nullptr;
};

struct TEvent {
    uint16_t What = evNothing;
    TKeyDownEvent KeyDown;
    TMouseEvent Mouse;
    TMessageEvent Message;

    static TEvent Key(uint16_t keyCode, uint16_t shiftState = 0) {
        TEvent e;
        e.What = evKeyDown;
        e.KeyDown.KeyCode = keyCode;
        e.KeyDown.ShiftState = shiftState;
        return e;
    }
    static TEvent Typed(uint16_t keyCode, char32_t ch, uint16_t shiftState = 0) {
        TEvent e = Key(keyCode, shiftState);
        e.KeyDown.Char = ch;
        return e;
    }
    static TEvent Command(uint16_t command, void* info = nullptr) {
        TEvent e;
        e.What = evCommand;
        e.Message.Command = command;
        e.Message.InfoPtr = info;
        return e;
    }
    static TEvent MouseAt(uint16_t what, TPoint where, uint8_t buttons, bool isDouble = false) {
        TEvent e;
        e.What = what;
        e.Mouse.Where = where;
        e.Mouse.Buttons = buttons;
        e.Mouse.Double = isDouble;
        return e;
    }
};
