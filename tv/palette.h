// A palette maps a view's colour numbers (1-based) to colour numbers of its owner; the
// application's palette maps them to attribute bytes.
#pragma once

#include <string>

using TPalette = std::string;

// Palettes of the framework's views, as owner colour numbers.
namespace Palettes {
extern const TPalette Background;
extern const TPalette MenuView;
extern const TPalette StatusLine;
extern const TPalette Frame;
extern const TPalette ScrollBar;
extern const TPalette BlueWindow;
extern const TPalette CyanWindow;
extern const TPalette GrayWindow;
extern const TPalette GrayDialog;
extern const TPalette BlueDialog;
extern const TPalette CyanDialog;
// The help window's eight entries: 133-140 of the application palette.
extern const TPalette HelpWindow;
// Normal text, reference, selected reference.
extern const TPalette HelpViewer;
}  // namespace Palettes

constexpr unsigned char ErrorAttr = 0xCF;
constexpr unsigned char ShadowAttr = 0x08;
