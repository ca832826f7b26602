/*
 * Converts between Unicode and the character set of a locale through iconv, one converter for each
 * direction. The constructor settles the case: UTF-8 and ASCII need no converter, while other
 * names try to open both. CanShow tests a code point by converting it and remembers the answer;
 * InputToUtf8 carries the bytes of an unfinished character over to its next call in pending_.
 */
#include "tv/driver/localecharset.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <utility>

namespace {

const iconv_t kNoConverter = reinterpret_cast<iconv_t>(-1);

std::string Lower(std::string s) {
    // tolower is defined only for EOF and unsigned char values, so a byte above 0x7F must not
    // reach it as a negative char.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

TLocaleCharset::TLocaleCharset(std::string codeset) : name_(std::move(codeset)) {
    const std::string lower = Lower(name_);
    utf8_ = lower == "utf-8" || lower == "utf8";
    ascii_ = lower.empty() || lower == "ansi_x3.4-1968" || lower == "ascii" ||
             lower == "us-ascii" || lower == "posix";
    if (ascii_) name_ = "ASCII";
    if (utf8_ || ascii_) return;
    // The byte order is named because CanShow lays out its input low byte first. iconv_open
    // returns -1 for a name it does not support, which the methods and the destructor test for.
    toLocale_ = iconv_open(name_.c_str(), "UTF-32LE");
    fromLocale_ = iconv_open("UTF-8", name_.c_str());
}

TLocaleCharset::~TLocaleCharset() {
    if (toLocale_ != kNoConverter) iconv_close(toLocale_);
    if (fromLocale_ != kNoConverter) iconv_close(fromLocale_);
}

bool TLocaleCharset::CanShow(char32_t cp) {
    if (cp < 0x80 || utf8_) return true;
    if (ascii_ || toLocale_ == kNoConverter) return false;
    auto it = shown_.find(cp);
    if (it != shown_.end()) return it->second;
    // U+20AC becomes AC 20 00 00 on a machine of either byte order.
    char in[4] = {static_cast<char>(cp & 0xFF), static_cast<char>((cp >> 8) & 0xFF),
                  static_cast<char>((cp >> 16) & 0xFF), static_cast<char>(cp >> 24)};
    char out[16];
    char* inPtr = in;
    char* outPtr = out;
    size_t inLeft = sizeof in, outLeft = sizeof out;
    // A call without buffers resets the converter, so no shift state from an earlier code point
    // affects this answer.
    iconv(toLocale_, nullptr, nullptr, nullptr, nullptr);
    const bool ok = iconv(toLocale_, &inPtr, &inLeft, &outPtr, &outLeft) != static_cast<size_t>(-1);
    shown_.emplace(cp, ok);
    return ok;
}

std::string TLocaleCharset::InputToUtf8(std::string_view bytes) {
    if (utf8_ || ascii_ || fromLocale_ == kNoConverter) return std::string(bytes);
    pending_.append(bytes);
    std::string out;
    size_t i = 0;
    while (i < pending_.size()) {
        const auto b = static_cast<unsigned char>(pending_[i]);
        if (b < 0x80) {
            out.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        char buf[16];
        char* inPtr = pending_.data() + i;
        char* outPtr = buf;
        size_t inLeft = pending_.size() - i, outLeft = sizeof buf;
        // One character at a time: iconv stops after the first output that fits in buf.
        size_t take = 1;
        // Tries ever longer prefixes until one converts. EINVAL means the prefix is an incomplete
        // character, so one more byte is added; another error sets take to 0. In EUC-JP, A4 alone
        // gives EINVAL and A4 A2 converts, so take ends as 2.
        for (; take <= std::min<size_t>(inLeft, 4); ++take) {
            inPtr = pending_.data() + i;
            size_t tryLeft = take;
            outPtr = buf;
            outLeft = sizeof buf;
            iconv(fromLocale_, nullptr, nullptr, nullptr, nullptr);
            if (iconv(fromLocale_, &inPtr, &tryLeft, &outPtr, &outLeft) != static_cast<size_t>(-1))
                break;
            if (errno != EINVAL) {
                take = 0;
                break;
            }
        }
        if (take == 0) {
            out.push_back(static_cast<char>(b));
            ++i;
        } else if (take > std::min<size_t>(inLeft, 4)) {
            // Four bytes that still form no character will not be waited for: the first passes
            // unchanged and the scan resumes at the next.
            if (inLeft >= 4) {
                out.push_back(static_cast<char>(b));
                ++i;
                continue;
            }
            break;  // the rest of the character comes later
        } else {
            out.append(buf, static_cast<size_t>(outPtr - buf));
            i += take;
        }
    }
    // After a cut character i stands at its first byte, so just that rest stays for the next call.
    pending_.erase(0, i);
    return out;
}

std::string CharsetNote(const std::string& charsetName) {
    std::string note = "Das Terminal kann nicht alle Zeichen darstellen (Zeichensatz ";
    note += charsetName.empty() ? "unbekannt" : charsetName;
    note += ").";
    return note;
}
