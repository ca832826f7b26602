/*
 * Defines the palette strings of the views, written out byte by byte when short and built by Range
 * when they are a run of consecutive colour numbers.
 */
#include "tv/palette.h"

namespace {
// Range(0x08, 8) gives the eight bytes 0x08 to 0x0F, so the next window palette can start at 0x10.
TPalette Range(int first, int count) {
    TPalette p;
    for (int i = 0; i < count; ++i) p.push_back(static_cast<char>(first + i));
    return p;
}
}  // namespace

namespace Palettes {
const TPalette Background = "\x01";
const TPalette MenuView = "\x02\x03\x04\x05\x06\x07";
const TPalette StatusLine = "\x02\x03\x04\x05\x06\x07";
// Passive frame, passive title, active frame, active title, icons.
const TPalette Frame = "\x01\x01\x02\x02\x03";
// Page area, arrows, thumb.
const TPalette ScrollBar = "\x04\x05\x05";
const TPalette BlueWindow = Range(0x08, 8);
const TPalette CyanWindow = Range(0x10, 8);
const TPalette GrayWindow = Range(0x18, 8);
const TPalette GrayDialog = Range(0x20, 32);
const TPalette BlueDialog = Range(0x40, 32);
const TPalette CyanDialog = Range(0x60, 32);
const TPalette HelpWindow = Range(0x85, 8);
const TPalette HelpViewer = "\x06\x07\x08";
}  // namespace Palettes
