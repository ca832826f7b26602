/*
 * Shows a message box with the version line above a credit line, both centred.
 */
#include "app/aboutbox.h"

#include <string>

#include "app/texts.h"
#include "app/version.h"
#include "tv/msgbox.h"

void ShowAboutBox() {
    std::string text = "\x03" + Cp(kVersionText) + "\r\x03" + Cp("von den Tavio-Entwicklern");
    MessageBox(text, mfInformation | mfOKButton);
}
