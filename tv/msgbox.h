// German message boxes: a kind with its title, a text formatted from typed arguments (%s, %d …)
// in which 0x03 centres a line and 0x0D breaks one, and up to four buttons.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "tv/formatstr.h"
#include "tv/types.h"

// Kinds (the low two bits): the title of the box.
constexpr uint16_t mfWarning = 0x0000;       // "Warnung"
constexpr uint16_t mfError = 0x0001;         // "Fehler"
constexpr uint16_t mfInformation = 0x0002;   // "Information"
constexpr uint16_t mfConfirmation = 0x0003;  // "Bestätigung"
// Centred on the whole screen instead of the desktop.
constexpr uint16_t mfInsertInApp = 0x0080;
// "Nein" is the button Enter presses (for questions whose "Ja" changes the user's text).
constexpr uint16_t mfDefaultNo = 0x0040;
// Buttons, in this order from the left.
constexpr uint16_t mfYesButton = 0x0100;     // "~J~a" → cmYes
constexpr uint16_t mfNoButton = 0x0200;      // "~N~ein" → cmNo
constexpr uint16_t mfOKButton = 0x0400;      // "O~K~" → cmOK
constexpr uint16_t mfCancelButton = 0x0800;  // "Abbruch" → cmCancel
constexpr uint16_t mfYesNoCancel = mfYesButton | mfNoButton | mfCancelButton;
constexpr uint16_t mfOKCancel = mfOKButton | mfCancelButton;

// Shows a 40 × 9 box and waits for the answer: the command of the chosen button, or cmCancel when
// the box was closed otherwise (Esc, the close icon) or there is no program to show it.
// msg is code page 437 text.
uint16_t MessageBox(std::string_view msg, std::initializer_list<TFormatArg> args, uint16_t options);
uint16_t MessageBox(std::string_view msg, uint16_t options);
// The same in a box of bounds r (in the coordinates of the desktop, or of the screen with
// mfInsertInApp).
uint16_t MessageBoxRect(const TRect& r, std::string_view msg,
                        std::initializer_list<TFormatArg> args, uint16_t options);
