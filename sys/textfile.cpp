#include "sys/textfile.h"

#include <algorithm>
#include <unordered_map>

#include "sys/textfile_runs.h"
#include "sys/unicode.h"

namespace {

// Calls f(c) for each character of U+0080 and up of a text given in two parts; a character split
// between them is put together.
template <typename F>
void ForEachHighChar(std::string_view text, std::string_view more, F f) {
    auto walk = [&](std::string_view part) {
        auto p = reinterpret_cast<const uint8_t*>(part.data());
        const auto begin = p;
        const uint8_t* end = p + part.size();
        while ((p = FindHigh(p, end)) != end) {
            char32_t c = 0;
            const int len = ReadTextChar(part.substr(static_cast<size_t>(p - begin)), c);
            f(c);
            p += len;
        }
    };
    if (more.empty()) {
        walk(text);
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
    walk(text.substr(0, cut));
    std::string seam(text.substr(cut));
    seam.append(more.substr(0, extra));
    walk(seam);
    walk(more.substr(extra));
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
    if (format.Utf8) return missing;
    std::unordered_map<char32_t, size_t> index;
    ForEachHighChar(text, more, [&](char32_t c) {
        if (IsByteEscape(c) || c == kReplacementChar) return;
        const int byte = format.Windows ? WindowsByte(c) : FileCp437Byte(c);
        if (byte >= 0) return;
        auto [it, added] = index.try_emplace(c, missing.size());
        if (added) missing.push_back({c, std::string(ReplacementText(c)), 0});
        ++missing[it->second].Count;
    });
    return missing;
}

std::string DecodeText(std::string_view bytes, const TTextFormat& format) {
    TTextDecoder decoder(format);
    std::string text;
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
