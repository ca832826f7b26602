#include <algorithm>
#include <cstring>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Pieces the string forms convert at a time, so the room they reserve stays small.
constexpr size_t kChunk = 64 * 1024;

}  // namespace

TTextDecoder::TTextDecoder(const TTextFormat& format) : format_(format) {}

TTextStep TTextDecoder::Decode(std::string_view piece, char* out, size_t room) {
    const auto start = reinterpret_cast<const uint8_t*>(piece.data());
    const uint8_t* p = start;
    const uint8_t* end = start + piece.size();
    char* o = out;
    char* oend = out + room;

    if (!format_.Utf8 && !format_.LfOnly) {
        const size_t n = std::min(piece.size(), room);
        if (n > 0) std::memcpy(o, p, n);
        p += n;
        o += n;
    } else if (!format_.Utf8) {
        static const TByteClass lineEnds(false, {'\n', '\r'});
        while (p < end) {
            lineEnds.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            if (*p == '\n') {
                if (oend - o < 2) break;
                *o++ = '\r';
                *o++ = '\n';
            } else {
                *o++ = '\r';
                faithful_ = false;
            }
            ++p;
        }
    } else if (DecodeCarry(p, end, o, oend)) {
        static const TByteClass lfSpecial(true, {'\n', '\r', kPilcrowCode, kSectionCode});
        static const TByteClass special(true, {kPilcrowCode, kSectionCode});
        const TByteClass& stop = format_.LfOnly ? lfSpecial : special;
        const int16_t* direct = DirectFileCodes();
        while (p < end) {
            stop.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            const uint8_t b = *p;
            // Umlauts first: the most frequent stop.
            if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
                const char32_t cp = static_cast<char32_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
                if (const int code = direct[cp]; code >= 0) {
                    *o++ = static_cast<char>(code);
                    p += 2;
                    continue;
                }
            }
            if (b == '\n') {
                if (oend - o < 2) break;
                *o++ = '\r';
                *o++ = '\n';
                ++p;
                continue;
            }
            if (b < 0x80) {
                // A CR in a LF file or a raw 0x14 / 0x15 in UTF-8: kept, but not as the form says.
                *o++ = static_cast<char>(b);
                faithful_ = false;
                ++p;
                continue;
            }
            char32_t cp = 0;
            const int len = DecodeUtf8(
                std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)),
                cp);
            if (len == 0) {
                carryLen_ = static_cast<size_t>(end - p);
                std::memcpy(carry_, p, carryLen_);
                p = end;
                break;
            }
            if (len < 0) {
                *o++ = static_cast<char>(b);
                faithful_ = false;
                ++p;
                continue;
            }
            if (!PutChar(cp, offset_ == 0 && p == start, o, oend)) break;
            p += len;
        }
    }
    const auto read = static_cast<size_t>(p - start);
    offset_ += read;
    return {read, static_cast<size_t>(o - out)};
}

// Completes a character whose first bytes ended the last piece. False when out of room.
bool TTextDecoder::DecodeCarry(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    while (carryLen_ > 0 && p < end) {
        char32_t cp = 0;
        const int len = JoinCarry(carry_, carryLen_, p, end, cp);
        if (len == 0) return true;
        if (len < 0) {
            // The lead byte stays as it is; the bytes after it are looked at again.
            if (o == oend) return false;
            *o++ = static_cast<char>(carry_[0]);
            faithful_ = false;
            std::memmove(carry_, carry_ + 1, --carryLen_);
            continue;
        }
        if (!PutChar(cp, offset_ == carryLen_, o, oend)) return false;
        p += static_cast<size_t>(len) - carryLen_;
        carryLen_ = 0;
    }
    return carryLen_ == 0;
}

// Writes the text of one character of U+0080 and up; false when it does not fit.
bool TTextDecoder::PutChar(char32_t cp, bool atStart, char*& o, char* oend) {
    if (atStart && cp == kByteOrderMark) {
        if (!format_.Bom) faithful_ = false;
        return true;
    }
    const int code = FileCharToCp437(cp);
    if (code >= 0) {
        if (o == oend) return false;
        *o++ = static_cast<char>(code);
        return true;
    }
    const std::string_view text = ProposedReplacement(cp);
    if (static_cast<size_t>(oend - o) < text.size()) return false;
    std::memcpy(o, text.data(), text.size());
    o += text.size();
    return true;
}

size_t TTextDecoder::Finish(char* out, size_t room) {
    if (carryLen_ == 0 || room < carryLen_) return 0;
    std::memcpy(out, carry_, carryLen_);
    faithful_ = false;
    const size_t n = carryLen_;
    carryLen_ = 0;
    return n;
}

void TTextDecoder::Decode(std::string_view piece, std::string& out) {
    while (!piece.empty()) {
        const std::string_view chunk = piece.substr(0, kChunk);
        const size_t old = out.size();
        out.resize(old + MaxText(chunk.size()));
        const TTextStep step = Decode(chunk, out.data() + old, MaxText(chunk.size()));
        out.resize(old + step.Written);
        piece.remove_prefix(step.Read);
    }
}

void TTextDecoder::Finish(std::string& out) {
    char rest[kMinRoom];
    out.append(rest, Finish(rest, sizeof rest));
}
