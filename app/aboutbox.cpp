/*
 * Shows a modal box with two centred lines, the version text above the credits.
 */
#include "app/aboutbox.h"

#include <string>

#include "app/version.h"
#include "tv/msgbox.h"

void ShowAboutBox() {
    std::string text =
        "\x03" + std::string(kVersionText) + "\r\x03" + std::string("von den Tavio-Entwicklern");
    MessageBox(text, mfInformation | mfOKButton);
}
