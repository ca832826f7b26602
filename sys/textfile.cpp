#include "sys/textfile.h"

#include <algorithm>
#include <unordered_map>

#include "sys/textfile_runs.h"
#include "sys/unicode.h"

namespace {

// Calls f(at, len, c) for each character c of U+0080 and up of a text given in two parts, at
// offset at of len bytes; a character split between the parts is put together.
template <typename F>
void ForEachHighChar(std::string_view text, std::string_view more, F f) {
    auto walk = [&](std::string_view part, uint64_t base) {
        auto p = reinterpret_cast<const uint8_t*>(part.data());
        const auto begin = p;
        const uint8_t* end = p + part.size();
        while ((p = FindHigh(p, end)) != end) {
            const auto at = static_cast<size_t>(p - begin);
            char32_t c = 0;
            const int len = ReadTextChar(part.substr(at), c);
            f(base + at, len, c);
            p += len;
        }
    };
    if (more.empty()) {
        walk(text, 0);
        return;
    }
    // The last character of text may go on in more: the seam is walked as a piece of its own.
    size_t cut = text.size();
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
        const auto b = static_cast<uint8_t>(text[text.size() - back]);
        if ((b & 0xC0) == 0x80) continue;
        if (b >= 0xC0) cut = text.size() - back;
        break;
    }
    size_t extra = 0;
    while (extra < 3 && extra < more.size() && (static_cast<uint8_t>(more[extra]) & 0xC0) == 0x80)
        ++extra;
    walk(text.substr(0, cut), 0);
    std::string seam(text.substr(cut));
    seam.append(more.substr(0, extra));
    walk(seam, cut);
    walk(more.substr(extra), text.size() + extra);
}

// Calls f(at, len, c) for each character of the text that format cannot store. An escape is a
// byte and always fits, and so does a byte that starts no character (written as it is).
template <typename F>
void ForEachUnstorable(const TTextFormat& format, std::string_view text, std::string_view more,
                       F f) {
    if (format.Utf8) return;
    ForEachHighChar(text, more, [&](uint64_t at, int len, char32_t c) {
        if (IsByteEscape(c) || (c == kReplacementChar && len == 1)) return;
        const int byte = format.Windows ? WindowsByte(c) : FileCp437Byte(c);
        if (byte < 0) f(at, len, c);
    });
}

}  // namespace

TTextFormat SaveFormat(const TTextFormat& loaded, std::string_view text, std::string_view more) {
    TTextFormat format = loaded;
    format.WindowsUmlauts = false;
    if (!format.LfOnly) return format;
    bool crOpen = false;
    bool paired = true;
    for (std::string_view part : {text, more}) {
        const auto p = reinterpret_cast<const uint8_t*>(part.data());
        paired = LineEndsPaired(p, p + part.size(), crOpen) && paired;
    }
    if (!paired || crOpen) format.LfOnly = false;
    return format;
}

std::vector<TMissingChar> UnstorableChars(const TTextFormat& format, std::string_view text,
                                          std::string_view more) {
    std::vector<TMissingChar> missing;
    std::unordered_map<char32_t, size_t> index;
    ForEachUnstorable(format, text, more, [&](uint64_t, int, char32_t c) {
        auto [it, added] = index.try_emplace(c, missing.size());
        if (added) missing.push_back({c, std::string(ReplacementText(c)), 0});
        ++missing[it->second].Count;
    });
    return missing;
}

std::vector<TUnstorablePlace> UnstorablePlaces(const TTextFormat& format, std::string_view text,
                                               std::string_view more) {
    std::vector<TUnstorablePlace> places;
    ForEachUnstorable(format, text, more, [&](uint64_t at, int len, char32_t c) {
        places.push_back({at, static_cast<uint32_t>(len), c});
    });
    return places;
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

std::string EncodeText(std::string_view text, const TTextFormat& format, bool replace) {
    TTextEncoder encoder(format, replace);
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8 +
                  TTextEncoder::MaxFile(std::min<size_t>(text.size(), 64 * 1024)));
    encoder.Encode(text, bytes);
    encoder.Finish(bytes);
    return bytes;
}
