// Runs of bytes that a text conversion passes through unchanged, found sixteen at a time.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The bytes a conversion must look at one by one: those with the high bit set (when asked for)
// and up to four given bytes below 0x80. All others belong to a run.
class TByteClass {
public:
    TByteClass(bool high, std::initializer_list<uint8_t> bytes) {
        special_.fill(false);
        if (high) {
            for (int b = 0x80; b < 0x100; ++b) special_[b] = true;
        }
        uint8_t first = bytes.size() > 0 ? *bytes.begin() : 0x80;
        size_t n = 0;
        for (uint8_t b : bytes) {
            special_[b] = true;
            if (n < kSlots) slot_[n++] = b;
        }
        // Spare slots repeat a byte already looked for, so every block costs the same.
        while (n < kSlots) slot_[n++] = first;
#if defined(__SSE2__)
        high_ = _mm_set1_epi8(static_cast<char>(high ? 0xFF : 0x00));
        for (size_t i = 0; i < kSlots; ++i) set_[i] = _mm_set1_epi8(static_cast<char>(slot_[i]));
        // Without given bytes the slots hold 0x80, which only the high class may find.
        noSlots_ = bytes.size() == 0;
#endif
    }

    bool operator()(uint8_t b) const { return special_[b]; }

    // The first special byte in [p, end), or end.
    const uint8_t* Find(const uint8_t* p, const uint8_t* end) const {
#if defined(__SSE2__)
        while (end - p >= 16) {
            const unsigned m = Mask(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)));
            if (m != 0) return p + std::countr_zero(m);
            p += 16;
        }
#endif
        while (p < end && !special_[*p]) ++p;
        return p;
    }

    // Copies the run at p to o, stopping at a special byte, at end or when o reaches oend. May
    // write up to 15 bytes past the run, never at or past oend.
    void CopyRun(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) const {
#if defined(__SSE2__)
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

#if defined(__SSE2__)
    unsigned Mask(__m128i v) const {
        __m128i hit = _mm_and_si128(v, high_);
        if (!noSlots_) {
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[0]));
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[1]));
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[2]));
            hit = _mm_or_si128(hit, _mm_cmpeq_epi8(v, set_[3]));
        }
        return static_cast<unsigned>(_mm_movemask_epi8(hit));
    }

    __m128i high_;
    __m128i set_[kSlots];
    bool noSlots_;
#endif
    std::array<bool, 256> special_;
    std::array<uint8_t, kSlots> slot_{};
};

// What a pass over bytes needs to know of them as a whole, counted without stopping.
struct TByteCounts {
    uint64_t LineFeeds = 0;
    uint64_t Continuations = 0;  // UTF-8 continuation bytes (0x80-0xBF)
    bool High = false;           // a byte of 0x80 or more
    bool Cr = false;
    bool PilcrowOrSection = false;  // a raw 0x14 or 0x15
};

inline TByteCounts CountBytes(const uint8_t* p, const uint8_t* end) {
    TByteCounts c;
    auto one = [&c](uint8_t b) {
        c.LineFeeds += b == '\n';
        c.Continuations += (b & 0xC0) == 0x80;
        c.High |= b >= 0x80;
        c.Cr |= b == '\r';
        c.PilcrowOrSection |= b == 0x14 || b == 0x15;
    };
#if defined(__SSE2__)
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i dc4 = _mm_set1_epi8(0x14);
    const __m128i nak = _mm_set1_epi8(0x15);
    // As signed bytes the continuation bytes are exactly those below -64 (0xC0).
    const __m128i contLimit = _mm_set1_epi8(static_cast<char>(0xC0));
    unsigned high = 0, flags = 0;
    while (end - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        c.LineFeeds += std::popcount(static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))));
        c.Continuations += std::popcount(
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmplt_epi8(v, contLimit))));
        high |= static_cast<unsigned>(_mm_movemask_epi8(v));
        flags |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr))) |
                 static_cast<unsigned>(_mm_movemask_epi8(
                     _mm_or_si128(_mm_cmpeq_epi8(v, dc4), _mm_cmpeq_epi8(v, nak))))
                     << 16;
        p += 16;
    }
    c.High = high != 0;
    c.Cr = (flags & 0xFFFF) != 0;
    c.PilcrowOrSection = (flags >> 16) != 0;
#endif
    while (p < end) one(*p++);
    return c;
}
