/*
 * Turns the result of a scan into the form and exact length for decoding, adjusts a form to the
 * text before saving, and converts whole strings through the piecewise decoder and encoder. When
 * loading, TextLength depends on FormatFor, so both must be given the same answer about replacing.
 * When saving, SaveFormat comes before EncodeText, which writes the form it is given without
 * checking that the text fits.
 */
#include "sys/textfile.h"

#include <algorithm>

#include "sys/cp437.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

TTextFormat TTextScan::FormatFor(bool replace) const {
    if (Missing.empty() || replace) return Format;
    return {.LfOnly = Format.LfOnly, .Utf8 = false, .Bom = false};
}

uint64_t TTextScan::TextLength(bool replace) const {
    const TTextFormat format = FormatFor(replace);
    // Each LF becomes CR LF, one byte more.
    const uint64_t lineEnds = format.LfOnly ? LineFeeds : 0;
    if (!format.Utf8) return Bytes + lineEnds;
    uint64_t length = Chars + lineEnds;
    // Chars counts a missing character as one byte, so that byte is exchanged for its
    // replacement's length. With 10 characters, 2 line feeds and two characters replaced by "...",
    // the length is 12 - 2 + 6 = 16. An empty replacement shortens the text.
    for (const TMissingChar& m : Missing) {
        length = length - m.Count + m.Count * m.Replacement.size();
    }
    return length;
}

namespace {

// Has Windows-1252 every code of the text?
bool FitsWindows(std::string_view text, std::string_view more) {
    const int16_t* bytes = WindowsBytes();
    for (std::string_view part : {text, more}) {
        auto p = reinterpret_cast<const uint8_t*>(part.data());
        const uint8_t* end = p + part.size();
        while ((p = FindHigh(p, end)) != end) {
            // A negative entry marks a code that has no Windows-1252 byte.
            if (bytes[*p] < 0) return false;
            ++p;
        }
    }
    return true;
}

}  // namespace

TTextFormat SaveFormat(const TTextFormat& loaded, std::string_view text, std::string_view more) {
    TTextFormat format = loaded;
    if (format.Windows && !format.Utf8 && !FitsWindows(text, more)) {
        format.Windows = false;
        format.Utf8 = true;
        format.Bom = false;
    }
    if (!format.LfOnly) return format;
    // Carries a CR at the end of one part over to an LF at the start of the next, so a pair split
    // by the gap still counts as one.
    bool crOpen = false;
    bool paired = true;
    for (std::string_view part : {text, more}) {
        const auto p = reinterpret_cast<const uint8_t*>(part.data());
        // The call stands before "&& paired" so that the second part is walked, and crOpen
        // updated, even after the first has failed.
        paired = LineEndsPaired(p, p + part.size(), crOpen) && paired;
    }
    // A CR still open here ends the text without its LF.
    if (!paired || crOpen) format.LfOnly = false;
    return format;
}

std::string DecodeText(std::string_view bytes, const TTextFormat& format) {
    TTextDecoder decoder(format);
    std::string text;
    // An estimate to avoid regrowth, not a limit: 3200 bytes reserve 3200 + 200 + 6408.
    text.reserve(bytes.size() + bytes.size() / 16 +
                 TTextDecoder::MaxText(std::min<size_t>(bytes.size(), 64 * 1024)));
    decoder.Decode(bytes, text);
    decoder.Finish(text);
    return text;
}

std::string EncodeText(std::string_view text, const TTextFormat& format) {
    TTextEncoder encoder(format);
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8 +
                  TTextEncoder::MaxFile(std::min<size_t>(text.size(), 64 * 1024)));
    encoder.Encode(text, bytes);
    // Without Finish, a CR held back at the end would be lost.
    encoder.Finish(bytes);
    return bytes;
}

bool HoldsUtf8Bytes(const TTextFormat& format, std::string_view text, std::string_view more) {
    if (format.Utf8 || format.Windows) return false;
    // A few broken bytes are allowed; so many that the file cannot be UTF-8 end the walk early,
    // which for an 8-bit text is within its first non-ASCII characters.
    constexpr uint64_t kGoodPerBroken = 2;
    constexpr uint64_t kEnoughBroken = 64;
    uint64_t good = 0;
    uint64_t broken = 0;
    for (std::string_view part : {text, more}) {
        auto p = reinterpret_cast<const uint8_t*>(part.data());
        const uint8_t* end = p + part.size();
        while ((p = FindHigh(p, end)) != end) {
            char32_t cp = 0;
            const int len = DecodeUtf8(
                std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)),
                cp);
            if (len > 0) {
                ++good;
                p += len;
                continue;
            }
            ++broken;
            ++p;
            // Nothing is decided before 64 broken bytes, so a damaged start alone does not rule
            // out UTF-8. At 64 broken and 100 good, 128 > 100 ends the walk.
            if (broken >= kEnoughBroken && broken * kGoodPerBroken > good) return false;
        }
    }
    // One broken byte needs two good characters. Pure ASCII gives 0 <= 0 and counts as UTF-8.
    return broken * kGoodPerBroken <= good;
}
