#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// Pieces the string forms convert at a time, so the room they reserve stays small.
constexpr size_t kChunk = 64 * 1024;

// The bulk loops take blocks of 64 bytes. Between two stops they copy 64 bytes whatever the run's
// length (cheaper than a branch on it), so they look up to 130 bytes ahead in the input and may
// write 192 bytes ahead of the text.
constexpr ptrdiff_t kBulkInput = 144;
constexpr ptrdiff_t kBulkRoom = 256;

#if defined(__SSE2__)
// The sixty-four bytes at p as a bit mask, one bit per byte that f selects.
template <typename F>
uint64_t BlockMask(const uint8_t* p, F f) {
    uint64_t mask = 0;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        mask |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(f(v)))) << (16 * i);
    }
    return mask;
}

// Copies 64 bytes from p to o (of which the caller keeps only the run before the next stop).
inline void Copy64(const uint8_t* p, char* o) {
    const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 32));
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 48));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o), a);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 16), b);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 32), c);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(o + 48), d);
}
#endif

}  // namespace

TTextDecoder::TTextDecoder(const TTextFormat& format, bool strict)
    : format_(format), strict_(strict) {}

bool TTextDecoder::Unfaithful(TBreak kind) {
    faithful_ = false;
    if (!strict_) return true;
    broken_ = kind;
    return false;
}

// UTF-8 in bulk: blocks of ASCII, line feeds (in LF form) and two-byte characters with a code
// (the umlauts). Stops are found for a whole block first, so the work per stop does not wait on
// finding the next one, and line feeds and umlauts, which alternate unpredictably in German text,
// take the same path. Anything else (a block with other bytes of 0x80 and up, a CR, a raw 0x14 or
// 0x15, a character without a code) is left to the caller at its place.
template <bool LfOnly>
void TTextDecoder::DecodeUtf8Bulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
#if defined(__SSE2__)
    const int16_t* direct = DirectFileCodes();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i dc4 = _mm_set1_epi8(static_cast<char>(kPilcrowCode));
    const __m128i nak = _mm_set1_epi8(static_cast<char>(kSectionCode));
    const __m128i topThree = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i leadBits = _mm_set1_epi8(static_cast<char>(0xC0));
    // seg: where the block's next run starts; 1 when an umlaut of the last block took its first
    // byte.
    unsigned seg = 0;
    while (end - p >= kBulkInput && oend - o >= kBulkRoom) {
        uint64_t lead =
            0;  // 110xxxxx: lead bytes of two-byte characters (0xC0, 0xC1 checked below)
        uint64_t high = 0;
        uint64_t lineFeeds = 0;
        __m128i other = _mm_setzero_si128();
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            const auto shift = 16 * i;
            lead |= static_cast<uint64_t>(static_cast<unsigned>(
                        _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topThree), leadBits))))
                    << shift;
            high |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << shift;
            if constexpr (LfOnly) {
                lineFeeds |= static_cast<uint64_t>(
                                 static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
                             << shift;
                other = _mm_or_si128(other, _mm_cmpeq_epi8(v, cr));
            }
            other =
                _mm_or_si128(other, _mm_or_si128(_mm_cmpeq_epi8(v, dc4), _mm_cmpeq_epi8(v, nak)));
        }
        // The bytes of 0x80 and up are lead bytes and the bytes behind them (each checked to be a
        // continuation byte below), and nothing else.
        if (_mm_movemask_epi8(other) != 0 || high != (lead | (lead << 1) | seg)) break;
        uint64_t stops = lead | lineFeeds;
        while (stops != 0) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(stops));
            stops &= stops - 1;
            Copy64(p + seg, o);
            const unsigned b = p[k];
            const unsigned next = p[k + 1];
            const int code = direct[((b & 0x1F) << 6) | (next & 0x3F)];
            const bool lineFeed = LfOnly && b == '\n';
            if (!lineFeed && (b < 0xC2 || (next & 0xC0u) != 0x80u || code < 0)) {
                o += k - seg;
                p += k;
                return;
            }
            o += k - seg;
            o[0] = lineFeed ? '\r' : static_cast<char>(code);
            o[1] = '\n';
            o += 1 + static_cast<int>(lineFeed);
            seg = k + 2 - static_cast<unsigned>(lineFeed);
        }
        Copy64(p + seg, o);
        o += 64 - std::min(seg, 64u);
        seg = seg > 64 ? seg - 64 : 0;
        p += 64;
    }
    p += seg;
#else
    (void)p;
    (void)end;
    (void)o;
    (void)oend;
#endif
}

// LF form of 8-bit files in bulk: runs and line feeds; a block with a CR is left to the caller.
void TTextDecoder::DecodeBytesLfBulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    unsigned seg = 0;
    while (end - p >= kBulkInput && oend - o >= kBulkRoom) {
        if (BlockMask(p, [&](__m128i v) { return _mm_cmpeq_epi8(v, cr); }) != 0) break;
        uint64_t stops = BlockMask(p, [&](__m128i v) { return _mm_cmpeq_epi8(v, lf); });
        while (stops != 0) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(stops));
            stops &= stops - 1;
            Copy64(p + seg, o);
            o += k - seg;
            o[0] = '\r';
            o[1] = '\n';
            o += 2;
            seg = k + 1;
        }
        Copy64(p + seg, o);
        o += 64 - seg;
        seg = 0;
        p += 64;
    }
#else
    (void)p;
    (void)end;
    (void)o;
    (void)oend;
#endif
}

// Windows-1252 in bulk: blocks of runs, line feeds (in LF form) and bytes of 0x80 and up that have
// a code; anything else is left to the caller at its place.
template <bool LfOnly>
void TTextDecoder::DecodeWindowsBulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
#if defined(__SSE2__)
    static const std::array<int16_t, 256> codes = [] {
        std::array<int16_t, 256> t{};
        t.fill(-1);
        for (int b = 0x80; b < 0x100; ++b) t[b] = WindowsChars()[b - 0x80].Code;
        return t;
    }();
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i dc4 = _mm_set1_epi8(static_cast<char>(kPilcrowCode));
    const __m128i nak = _mm_set1_epi8(static_cast<char>(kSectionCode));
    while (end - p >= kBulkInput && oend - o >= kBulkRoom) {
        uint64_t stops = 0;
        __m128i other = _mm_setzero_si128();
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            __m128i stop = v;  // the top bit: 0x80 and up
            if constexpr (LfOnly) {
                stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, lf));
                other = _mm_or_si128(other, _mm_cmpeq_epi8(v, cr));
            }
            other =
                _mm_or_si128(other, _mm_or_si128(_mm_cmpeq_epi8(v, dc4), _mm_cmpeq_epi8(v, nak)));
            stops |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stop)))
                     << (16 * i);
        }
        if (_mm_movemask_epi8(other) != 0) return;
        unsigned seg = 0;
        while (stops != 0) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(stops));
            stops &= stops - 1;
            Copy64(p + seg, o);
            o += k - seg;
            const uint8_t b = p[k];
            const bool lineFeed = LfOnly && b == '\n';
            const int code = codes[b];
            if (!lineFeed && code < 0) {
                p += k;
                return;
            }
            o[0] = lineFeed ? '\r' : static_cast<char>(code);
            o[1] = '\n';
            o += 1 + static_cast<int>(lineFeed);
            seg = k + 1;
        }
        Copy64(p + seg, o);
        o += 64 - seg;
        p += 64;
    }
#else
    (void)p;
    (void)end;
    (void)o;
    (void)oend;
#endif
}

TTextStep TTextDecoder::Decode(std::string_view piece, char* out, size_t room) {
    const auto start = reinterpret_cast<const uint8_t*>(piece.data());
    const uint8_t* p = start;
    const uint8_t* end = start + piece.size();
    char* o = out;
    char* oend = out + room;
    if (broken_ != TBreak::None) return {};

    if (format_.Windows && !format_.Utf8) {
        DecodeWindows(p, end, o, oend);
    } else if (!format_.Utf8 && !format_.LfOnly) {
        const size_t n = std::min(piece.size(), room);
        if (n > 0) std::memcpy(o, p, n);
        p += n;
        o += n;
    } else if (!format_.Utf8) {
        static const TByteClass lineEnds(false, {'\n', '\r'});
        while (p < end) {
            DecodeBytesLfBulk(p, end, o, oend);
            lineEnds.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            if (*p == '\n') {
                if (oend - o < 2) break;
                *o++ = '\r';
                *o++ = '\n';
            } else {
                if (!Unfaithful(TBreak::LineEnds)) break;
                *o++ = '\r';
            }
            ++p;
        }
    } else if (DecodeCarry(p, end, o, oend)) {
        static const TByteClass lfSpecial(true, {'\n', '\r', kPilcrowCode, kSectionCode});
        static const TByteClass special(true, {kPilcrowCode, kSectionCode});
        const TByteClass& stop = format_.LfOnly ? lfSpecial : special;
        const int16_t* direct = DirectFileCodes();
        while (p < end) {
            if (format_.LfOnly)
                DecodeUtf8Bulk<true>(p, end, o, oend);
            else
                DecodeUtf8Bulk<false>(p, end, o, oend);
            stop.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            const uint8_t b = *p;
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
                if (!Unfaithful(b == '\r' ? TBreak::LineEnds : TBreak::Characters)) break;
                *o++ = static_cast<char>(b);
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
                if (!Unfaithful(TBreak::Characters)) break;
                *o++ = static_cast<char>(b);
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

// Windows-1252: code page 437 has the umlauts and most letters; the other characters are replaced
// as those of a UTF-8 file are. Bytes Windows-1252 leaves undefined and raw 0x14 and 0x15 (which
// would be written back as ¶ and §) do not belong to the form.
void TTextDecoder::DecodeWindows(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    static const TByteClass lfSpecial(true, {'\n', '\r', kPilcrowCode, kSectionCode});
    static const TByteClass special(true, {kPilcrowCode, kSectionCode});
    const TByteClass& stop = format_.LfOnly ? lfSpecial : special;
    const TWindowsChar* chars = WindowsChars();
    while (p < end) {
        if (format_.LfOnly)
            DecodeWindowsBulk<true>(p, end, o, oend);
        else
            DecodeWindowsBulk<false>(p, end, o, oend);
        stop.CopyRun(p, end, o, oend);
        if (p == end || o == oend) break;
        const uint8_t b = *p;
        if (b == '\n') {
            if (oend - o < 2) break;
            *o++ = '\r';
            *o++ = '\n';
            ++p;
            continue;
        }
        const TWindowsChar c = b >= 0x80 ? chars[b - 0x80] : TWindowsChar{-1, 0};
        if (c.Code >= 0) {
            *o++ = static_cast<char>(c.Code);
        } else if (c.Char != 0) {
            if (!PutChar(c.Char, false, o, oend)) break;
        } else {
            if (!Unfaithful(b == '\r' ? TBreak::LineEnds : TBreak::Characters)) break;
            *o++ = static_cast<char>(b);
        }
        ++p;
    }
}

// Completes a character whose first bytes ended the last piece. False when out of room or
// broken.
bool TTextDecoder::DecodeCarry(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    while (carryLen_ > 0 && p < end) {
        char32_t cp = 0;
        const int len = JoinCarry(carry_, carryLen_, p, end, cp);
        if (len == 0) return true;
        if (len < 0) {
            // The lead byte stays as it is; the bytes after it are looked at again.
            if (o == oend) return false;
            if (!Unfaithful(TBreak::Characters)) return false;
            *o++ = static_cast<char>(carry_[0]);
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
        if (strict_)
            format_.Bom = true;
        else if (!format_.Bom)
            faithful_ = false;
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
    auto [it, added] = missingIndex_.try_emplace(cp, missing_.size());
    if (added) missing_.push_back({cp, std::string(text), 0});
    ++missing_[it->second].Count;
    return true;
}

size_t TTextDecoder::Finish(char* out, size_t room) {
    if (carryLen_ == 0 || room < carryLen_ || broken_ != TBreak::None) return 0;
    if (!Unfaithful(TBreak::Characters)) return 0;
    std::memcpy(out, carry_, carryLen_);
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
        if (step.Read == 0) break;
    }
}

void TTextDecoder::Finish(std::string& out) {
    char rest[kMinRoom];
    out.append(rest, Finish(rest, sizeof rest));
}
