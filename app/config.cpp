#include "app/config.h"

#include <cstdio>
#include <memory>

#include "sys/bytes.h"
#include "sys/files.h"

namespace {
constexpr uint8_t kDefaultPalette[kPaletteSize] = {
    0x03, 0x17, 0x18, 0x1F, 0x30, 0x38, 0x3E, 0x03, 0x0B, 0x0A, 0x0B, 0x31, 0x03, 0x70, 0x1F, 0x37,
    0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x21, 0x3F, 0x70, 0x7F, 0x7A, 0x13, 0x13, 0x70, 0x7F, 0x7E, 0x70,
    0x7F, 0x7A, 0x13, 0x13, 0x70, 0x70, 0x7F, 0x7E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x70, 0x30, 0x3F,
    0x3E, 0x1F, 0x2F, 0x1A, 0x20, 0x72, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00, 0x17,
    0x1F, 0x1A, 0x71, 0x71, 0x1E, 0x17, 0x1F, 0x1E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x10, 0x30, 0x3F,
    0x3E, 0x70, 0x2F, 0x7A, 0x20, 0x12, 0x31, 0x31, 0x30, 0x2F, 0x3E, 0x31, 0x13, 0x38, 0x00, 0x37,
    0x3F, 0x3A, 0x13, 0x13, 0x3E, 0x30, 0x3F, 0x3E, 0x20, 0x2B, 0x2F, 0x78, 0x2E, 0x30, 0x70, 0x7F,
    0x7E, 0x1F, 0x2F, 0x1A, 0x20, 0x32, 0x31, 0x71, 0x70, 0x2F, 0x7E, 0x71, 0x13, 0x38, 0x00, 0x07,
    0x08, 0x07, 0x0F, 0x0F, 0x37, 0x3F, 0x3A, 0x13, 0x13, 0x30, 0x3E, 0x1E};

// The record's layout: five option words, then the palette and the dictionary name as short
// strings of 256 bytes each.
constexpr size_t kWordCount = 5;
// The words fill bytes 0-9, so the palette field starts at 10 and the dictionary name at 266; 266
// + 256 gives the 522 that the assertion checks.
constexpr std::ptrdiff_t kPaletteOffset = 2 * kWordCount;
constexpr std::ptrdiff_t kDictionaryOffset = kPaletteOffset + 256;
static_assert(kDictionaryOffset + 256 == kConfigSize);

// Text beyond 255 bytes is cut off, since the length has to fit in one byte. Bytes after the new
// text keep their old content, which GetShortString ignores.
void PutShortString(TShortStringField& field, const std::string& s) {
    size_t n = s.size() > 255 ? 255 : s.size();
    field[0] = static_cast<uint8_t>(n);
    for (size_t i = 0; i < n; ++i) field[i + 1] = static_cast<uint8_t>(s[i]);
}

// The length byte cannot exceed 255, so even a damaged record never makes this read past the
// 256-byte field.
std::string GetShortString(const TShortStringField& field) {
    return std::string(reinterpret_cast<const char*>(field.data() + 1), field[0]);
}
}  // namespace

const std::string& DefaultColorPalette() {
    static const std::string p(reinterpret_cast<const char*>(kDefaultPalette), kPaletteSize);
    return p;
}

TConfig::TConfig() {
    PutShortString(Palette, DefaultColorPalette());
    PutShortString(DictionaryName, "NONAME.WOB");
}

std::string TConfig::PaletteString() const { return GetShortString(Palette); }
std::string TConfig::Dictionary() const { return GetShortString(DictionaryName); }
void TConfig::SetDictionary(const std::string& name) { PutShortString(DictionaryName, name); }

std::array<uint8_t, kConfigSize> TConfig::ToBytes() const {
    std::array<uint8_t, kConfigSize> b{};
    const uint16_t words[kWordCount] = {SpecialOptions, SpellOptions, EditorOptions, LineLength,
                                        TabWidth};
    for (size_t i = 0; i < kWordCount; ++i) PutU16At(&b[i * 2], words[i]);
    std::copy(Palette.begin(), Palette.end(), b.begin() + kPaletteOffset);
    std::copy(DictionaryName.begin(), DictionaryName.end(), b.begin() + kDictionaryOffset);
    return b;
}

void TConfig::OverlayBytes(std::span<const uint8_t> bytes) {
    std::array<uint8_t, kConfigSize> b = ToBytes();
    size_t n = bytes.size() < kConfigSize ? bytes.size() : kConfigSize;
    std::copy(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
    uint16_t* words[kWordCount] = {&SpecialOptions, &SpellOptions, &EditorOptions, &LineLength,
                                   &TabWidth};
    for (size_t i = 0; i < kWordCount; ++i) *words[i] = U16At(&b[i * 2]);
    std::copy(b.begin() + kPaletteOffset, b.begin() + kDictionaryOffset, Palette.begin());
    std::copy(b.begin() + kDictionaryOffset, b.end(), DictionaryName.begin());
}

void TConfig::Sanitize() {
    TConfig defaults;
    if (LineLength < 20 || LineLength > 200) LineLength = defaults.LineLength;
    if (TabWidth > 40) TabWidth = defaults.TabWidth;
    // Element 0 is the length byte; a wrong length replaces the whole field, not just the count.
    if (Palette[0] != kPaletteSize) Palette = defaults.Palette;
}

bool LoadOptions(TConfig& config, const std::string& path) {
    const TFileResult<TWholeFile> file =
        ReadWholeFile(path, kConfigSize, SystemFiles(), TLongerFile::KeepStart);
    if (!file.Ok()) return false;
    config.OverlayBytes(file.Value.Contents.Bytes());
    config.Sanitize();
    return true;
}

bool OptionsBytesDamaged(std::span<const uint8_t> bytes) {
    if (bytes.empty()) return true;
    TConfig c;
    c.OverlayBytes(bytes);
    if ((c.SpecialOptions & ~(soSkipQuotes | soWarnOnExit)) != 0 ||
        (c.SpellOptions & ~(spSkipQuotes | spNoSecondOpinion)) != 0 ||
        (c.EditorOptions &
         ~(eoAutoIndent | eoInsertMode | eoWindowsConversion | eoTimeSlices | eoChangeDir)) != 0)
        return true;
    if (c.LineLength < 20 || c.LineLength > 200 || c.TabWidth > 40) return true;
    if (c.Palette[0] != kPaletteSize) return true;
    const std::string name = c.Dictionary();
    if (name.empty()) return true;
    for (unsigned char ch : name)
        if (ch < 0x20 || ch == 0x7F) return true;
    return false;
}

TOptionsFileResult ReadOptionsFile(TConfig& config, const std::string& path) {
    config = TConfig();
    const TFileResult<TWholeFile> file =
        ReadWholeFile(path, kConfigSize, SystemFiles(), TLongerFile::KeepStart);
    // A settings directory that is not there (or a file in its place) holds no options either.
    if (file.Status().Missing()) return TOptionsFileResult::Missing;
    if (!file.Ok()) return TOptionsFileResult::Unreadable;
    const std::span<const uint8_t> read = file.Value.Contents.Bytes();
    if (OptionsBytesDamaged(read)) return TOptionsFileResult::Damaged;
    config.OverlayBytes(read);
    config.Sanitize();
    return TOptionsFileResult::Read;
}

bool SaveOptions(const TConfig& config, const std::string& path) {
    auto b = config.ToBytes();
    return WriteFileReplacing(path, std::string(reinterpret_cast<const char*>(b.data()), b.size()))
        .Ok();
}
