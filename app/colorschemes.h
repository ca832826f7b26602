// The preset colour schemes the colour dialog offers.
#pragma once

#include <string>

constexpr int kPresetTerMail = 1;
constexpr int kPresetXPoint = 2;
// Palette indexes: the scheme for a colour, a black-and-white and a monochrome screen.
constexpr int apColor = 0;
constexpr int apBlackWhite = 1;
constexpr int apMonochrome = 2;

// The 140 attribute bytes of preset (kPresetTerMail or kPresetXPoint) for a palette index
// (apColor …); the colour scheme of "TerMail" is the program's default.
const std::string& PresetPalette(int preset, int paletteIndex);
