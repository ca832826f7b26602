// Runs of bytes that a text conversion passes through unchanged, found sixteen at a time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#include "sys/simd.h"

// The bytes a conversion must look at one by one: those with the high bit set (when asked for)
// and one to four given bytes below 0x80. All others belong to a run.
class TByteClass {
public:
    TByteClass(bool high, std::initializer_list<uint8_t> bytes) {
        special_.fill(false);
        if (high) {
            for (int b = 0x80; b < 0x100; ++b) special_[b] = true;
        }
        const uint8_t first = *bytes.begin();
        size_t n = 0;
        for (uint8_t b : bytes) {
            special_[b] = true;
            if (n < kSlots) slot_[n++] = b;
        }
        // Spare slots repeat a byte already looked for, so every block costs the same.
        while (n < kSlots) slot_[n++] = first;
#if TAVIO_SSE2
        high_ = _mm_set1_epi8(static_cast<char>(high ? 0xFF : 0x00));
        for (size_t i = 0; i < kSlots; ++i) set_[i] = _mm_set1_epi8(static_cast<char>(slot_[i]));
#endif
    }

    // Copies the run at p to o, stopping at a special byte, at end or when o reaches oend. May
    // write up to 15 bytes past the run, never at or past oend.
    void CopyRun(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) const {
#if TAVIO_SSE2
        while (end - p >= 16 && oend - o >= 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(o), v);
            const unsigned m = Mask(v);
            if (m != 0) {
                const unsigned k = std::countr_zero(m);
                p += k;
                o += k;
                return;
            }
            p += 16;
            o += 16;
        }
#endif
        while (p < end && o < oend && !special_[*p]) *o++ = static_cast<char>(*p++);
    }

private:
    static constexpr size_t kSlots = 4;

#if TAVIO_SSE2
    unsigned Mask(__m128i v) const {
        __m128i hit = _mm_and_si128(v, high_);
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[0]));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[1]));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[2]));
        hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[3]));
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    }

    __m128i high_;
    __m128i set_[kSlots];
#endif
    std::array<bool, 256> special_;
    std::array<uint8_t, kSlots> slot_{};
};

// The first byte of 0x80 or more in [p, end), or end; two blocks of sixteen at a time, since
// such bytes are rare.
inline const uint8_t* FindHigh(const uint8_t* p, const uint8_t* end) {
#if TAVIO_SSE2
    while (end - p >= 32) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
        const auto m = static_cast<unsigned>(_mm_movemask_epi8(a)) |
                       static_cast<unsigned>(_mm_movemask_epi8(b)) << 16;
        if (m != 0) return p + std::countr_zero(m);
        p += 32;
    }
#endif
    while (p < end && *p < 0x80) ++p;
    return p;
}

// What a pass over bytes needs to know of them as a whole, counted without stopping.
struct TByteCounts {
    uint64_t LineFeeds = 0;
    uint64_t Continuations = 0;  // UTF-8 continuation bytes (0x80-0xBF)
    bool High = false;           // a byte of 0x80 or more
    bool Cr = false;
    bool PilcrowOrSection = false;  // a raw 0x14 or 0x15
};

#if TAVIO_SSE2
// The sum of the sixteen byte counters of acc.
inline uint64_t SumBytes(__m128i acc) {
    const __m128i sums = _mm_sad_epu8(acc, _mm_setzero_si128());
    return static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
           static_cast<uint64_t>(_mm_cvtsi128_si32(_mm_unpackhi_epi64(sums, sums)));
}
#endif

inline TByteCounts CountBytes(const uint8_t* p, const uint8_t* end) {
    TByteCounts c;
#if TAVIO_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i dc4 = _mm_set1_epi8(0x14);
    const __m128i nak = _mm_set1_epi8(0x15);
    // As signed bytes the continuation bytes are exactly those below -64 (0xC0).
    const __m128i contLimit = _mm_set1_epi8(static_cast<char>(0xC0));
    __m128i high = _mm_setzero_si128(), crs = high, controls = high;
    while (end - p >= 16) {
        // Byte counters count down by one per match (a match is -1) and are summed before
        // they can wrap.
        __m128i lfs = _mm_setzero_si128(), conts = lfs;
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            lfs = _mm_sub_epi8(lfs, _mm_cmpeq_epi8(v, lf));
            conts = _mm_sub_epi8(conts, _mm_cmplt_epi8(v, contLimit));
            high = _mm_or_si128(high, v);
            crs = _mm_or_si128(crs, _mm_cmpeq_epi8(v, cr));
            controls = _mm_or_si128(controls,
                                    _mm_or_si128(_mm_cmpeq_epi8(v, dc4), _mm_cmpeq_epi8(v, nak)));
        }
        c.LineFeeds += SumBytes(lfs);
        c.Continuations += SumBytes(conts);
    }
    c.High = _mm_movemask_epi8(high) != 0;
    c.Cr = _mm_movemask_epi8(crs) != 0;
    c.PilcrowOrSection = _mm_movemask_epi8(controls) != 0;
#endif
    for (; p < end; ++p) {
        const uint8_t b = *p;
        c.LineFeeds += b == '\n';
        c.Continuations += (b & 0xC0) == 0x80;
        c.High = c.High || b >= 0x80;
        c.Cr = c.Cr || b == '\r';
        c.PilcrowOrSection = c.PilcrowOrSection || b == 0x14 || b == 0x15;
    }
    return c;
}

// How often ch occurs in [p, end).
inline uint64_t CountByte(const uint8_t* p, const uint8_t* end, uint8_t ch) {
    uint64_t n = 0;
#if TAVIO_SSE2
    const __m128i needle = _mm_set1_epi8(static_cast<char>(ch));
    while (end - p >= 16) {
        __m128i counts = _mm_setzero_si128();
        for (int i = 0; i < 255 && end - p >= 16; ++i, p += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(v, needle));
        }
        n += SumBytes(counts);
    }
#endif
    for (; p < end; ++p) n += *p == ch;
    return n;
}

// Checks that every CR of [p, end) is followed by LF and every LF follows a CR, one piece of a
// text after another; crOpen carries a CR that ended the last piece (an LF must come first).
inline bool LineEndsPaired(const uint8_t* p, const uint8_t* end, bool& crOpen) {
    unsigned carry = crOpen ? 1 : 0;
    unsigned bad = 0;
#if TAVIO_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const auto crs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const auto lfs = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf)));
        // The LF bits must be the CR bits moved on by one, the last piece's CR coming in.
        bad |= (((crs << 1) | carry) & 0xFFFF) ^ lfs;
        carry = crs >> 15;
        p += 16;
    }
#endif
    for (; p < end; ++p) {
        const unsigned isCr = *p == '\r';
        const unsigned isLf = *p == '\n';
        bad |= carry ^ isLf;
        carry = isCr;
    }
    crOpen = carry != 0;
    return bad == 0;
}
