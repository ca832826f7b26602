// The settings record, byte for byte the options file "tavio15.opt".
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

constexpr uint16_t soSkipQuotes = 0x0001;
constexpr uint16_t soWarnOnExit = 0x0002;
constexpr uint16_t spSkipQuotes = 0x0001;
// Set: the spell check asks only the user's dictionary. Clear by default, so that the options
// file of a user who never changes it stays as it always was.
constexpr uint16_t spNoSecondOpinion = 0x0002;
constexpr uint16_t eoAutoIndent = 0x0001;
constexpr uint16_t eoInsertMode = 0x0002;
constexpr uint16_t eoWindowsConversion = 0x0004;
constexpr uint16_t eoTimeSlices = 0x0008;
constexpr uint16_t eoChangeDir = 0x0010;

constexpr size_t kConfigSize = 522;
constexpr size_t kPaletteSize = 140;

using TShortStringField = std::array<uint8_t, 256>;  // length byte, then the characters

struct TConfig {
    uint16_t SpecialOptions = soWarnOnExit;
    uint16_t SpellOptions = spSkipQuotes;
    uint16_t EditorOptions = eoAutoIndent | eoInsertMode | eoWindowsConversion | eoTimeSlices;
    uint16_t LineLength = 70;
    uint16_t TabWidth = 5;
    TShortStringField Palette{};
    TShortStringField DictionaryName{};

    TConfig();
    // The 140 attribute bytes of the application palette (without the length byte).
    std::string PaletteString() const;
    std::string Dictionary() const;
    void SetDictionary(const std::string& name);

    std::array<uint8_t, kConfigSize> ToBytes() const;
    // Overlays the record with the leading bytes given (a short file changes only those).
    void OverlayBytes(std::span<const uint8_t> bytes);
    // Puts back defaults for values no dialog could have produced, so nothing later trips on
    // them: line length outside 20-200, tab width above 40, a palette not of 140 entries.
    void Sanitize();
};

// The colour scheme the program starts with.
const std::string& DefaultColorPalette();

// Reads the options file over the defaults; false if it could not be opened (defaults stay).
bool LoadOptions(TConfig& config, const std::string& path);

enum class TOptionsFileResult {
    Read,     // the file's settings over the defaults (a short file changes only its bytes)
    Missing,  // no file: the defaults
    Damaged,  // not settings this program could have written: the defaults, nothing of the file
    Unreadable,
};
// Whether the leading bytes of an options file hold settings this program could have written:
// not empty, no option bit it does not know, line length 20-200, tab width at most 40, a palette
// of 140 entries, a dictionary name without control codes. Fields the bytes do not reach count
// as defaults.
[[nodiscard]] bool OptionsBytesDamaged(std::span<const uint8_t> bytes);
// LoadOptions that tells a damaged file from a good one; config holds the defaults unless Read.
[[nodiscard]] TOptionsFileResult ReadOptionsFile(TConfig& config, const std::string& path);
// Writes the 522 bytes; false if the file could not be created.
[[nodiscard]] bool SaveOptions(const TConfig& config, const std::string& path);
