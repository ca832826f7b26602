/*
 * Turns a file into uuencoded mail text within a length limit. UUEncodeFile works out the longest
 * file that can fit, reads no more than that, checks the exact length and only then lets UUEncode
 * build header, data lines and trailer. UUEncodedLength must match UUEncode character for
 * character, since the limit and the reserved memory both rest on it.
 */
#include "mailtools/uuencode.h"

#include <algorithm>
#include <cerrno>

#include "sys/files.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view Begin = "begin 644 ";
constexpr std::string_view Trailer = "`\r\nend\r\n";

// Takes 0 to 63, giving '!' to '_' and '`' for 0, so a line never contains a space that mail
// transport might strip.
char UUChar(uint8_t d) { return d == 0 ? '`' : static_cast<char>(' ' + d); }

}  // namespace

void UUEncodeLine(std::span<const uint8_t> block, std::string& out) {
    const size_t n = block.size();
    out += static_cast<char>(' ' + n);
    // The bytes 43 61 74 (hex) split into 16, 54, 5, 52 and give "0V%T". A lone 41 gives "00``";
    // the length character tells the decoder to drop the padding.
    for (size_t j = 0; j < n; j += 3) {
        const uint8_t b0 = block[j];
        const uint8_t b1 = j + 1 < n ? block[j + 1] : 0;
        const uint8_t b2 = j + 2 < n ? block[j + 2] : 0;
        out += UUChar(b0 >> 2);
        out += UUChar(static_cast<uint8_t>(((b0 & 0x03) << 4) | (b1 >> 4)));
        out += UUChar(static_cast<uint8_t>(((b1 & 0x0F) << 2) | (b2 >> 6)));
        out += UUChar(b2 & 0x3F);
    }
    out += LineBreak;
}

uint64_t UUEncodedLength(uint64_t size, size_t nameLen) {
    const uint64_t full = size / UUBlockSize, rest = size % UUBlockSize;
    uint64_t length = Begin.size() + nameLen + LineBreak.size() + Trailer.size();
    // 100 bytes are two full lines of 63 characters and a rest of 10 bytes taking 1 + 16 + 2 = 19.
    length += full * (1 + UUBlockSize / 3 * 4 + LineBreak.size());
    if (rest) length += 1 + (rest + 2) / 3 * 4 + LineBreak.size();
    return length;
}

std::string UUEncode(std::string_view name, std::span<const uint8_t> data) {
    std::string text;
    text.reserve(UUEncodedLength(data.size(), name.size()));
    text += Begin;
    for (char c : name) text += static_cast<uint8_t>(c) < 0x20 || c == 0x7F ? '_' : c;
    text += LineBreak;
    for (size_t at = 0; at < data.size(); at += UUBlockSize)
        UUEncodeLine(data.subspan(at, std::min(UUBlockSize, data.size() - at)), text);
    text += Trailer;
    return text;
}

namespace {
// The longest file whose text under name takes at most maxTextLen characters.
uint64_t LongestFileFor(uint64_t maxTextLen, std::string_view name) {
    // A text is never shorter than its file.
    uint64_t low = 0, high = maxTextLen;
    while (low < high) {
        // Rounded up, so that low = mid always advances: with low 4 and high 5, mid is 5.
        const uint64_t mid = high - (high - low) / 2;
        if (UUEncodedLength(mid, name.size()) <= maxTextLen)
            low = mid;
        else
            high = mid - 1;
    }
    return low;
}
}  // namespace

TFileStatus UUEncodeFile(const std::string& path, std::string_view name, uint64_t maxTextLen,
                         std::string& text, TFileSystem& fs) {
    const TFileResult<TWholeFile> file = ReadWholeFile(path, LongestFileFor(maxTextLen, name), fs);
    if (!file.Ok()) return file.Status();
    const std::span<const uint8_t> bytes = file.Value.Contents.Bytes();
    // The length is checked again because LongestFileFor also gives 0 when not even header and
    // trailer fit.
    if (file.Value.Cut || UUEncodedLength(bytes.size(), name.size()) > maxTextLen) return {ENOMEM};
    text = UUEncode(name, bytes);
    return {};
}
