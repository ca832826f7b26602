#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "sys/cp437.h"
#include "sys/simd.h"
#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"
#include "sys/unicode.h"

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

// A strict UTF-8 decoder gives the form up once this many bytes were not valid UTF-8 and they
// are more than one for two good characters; a few such bytes make no 8-bit file of a UTF-8 one.
constexpr uint64_t kEnoughBad = 64;
constexpr uint64_t kGoodPerBad = 2;

// Pieces the string forms convert at a time, so the room they reserve stays small.
constexpr size_t kChunk = 64 * 1024;

// The bulk loop takes blocks of 64 bytes. Between two stops it copies 64 bytes whatever the run's
// length (cheaper than a branch on it), so it looks up to 128 bytes ahead in the input and may
// write 192 bytes ahead of the text.
constexpr ptrdiff_t kBulkInput = 144;
constexpr ptrdiff_t kBulkRoom = 256;

#if TAVIO_SSE2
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

// One bit per byte of a block of 64.
struct TUtf8Block {
    uint64_t Lead = 0;       // 110xxxxx
    uint64_t Cont = 0;       // 10xxxxxx
    uint64_t High = 0;       // 0x80 and up
    uint64_t LineFeeds = 0;  // only looked for in LF form
    // Set in some byte for what the block copy cannot take: a lead byte of a longer character,
    // one of the overlong leads 0xC0 and 0xC1, a CR in LF form.
    __m128i Other = _mm_setzero_si128();
};

template <bool LfOnly>
inline TUtf8Block ClassifyUtf8Block(const uint8_t* p) {
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i topThree = _mm_set1_epi8(static_cast<char>(0xE0));
    const __m128i topTwo = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i topSeven = _mm_set1_epi8(static_cast<char>(0xFE));
    const __m128i contBits = _mm_set1_epi8(static_cast<char>(0x80));
    TUtf8Block b;
#pragma GCC unroll 4
    for (int i = 0; i < 4; ++i) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto shift = 16 * i;
        b.Lead |= static_cast<uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topThree), topTwo))))
                  << shift;
        b.Cont |= static_cast<uint64_t>(static_cast<unsigned>(
                      _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(v, topTwo), contBits))))
                  << shift;
        b.High |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(v))) << shift;
        b.Other = _mm_or_si128(b.Other, _mm_cmpeq_epi8(_mm_and_si128(v, topSeven), topTwo));
        if constexpr (LfOnly) {
            b.LineFeeds |= static_cast<uint64_t>(
                               static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, lf))))
                           << shift;
            b.Other = _mm_or_si128(b.Other, _mm_cmpeq_epi8(v, cr));
        }
    }
    return b;
}

// What the bulk loop takes of a block: Length 64, or 63 when the last byte is a lead byte (left
// to the next block with its continuation), and the two-byte characters among them; Length 0
// when the block holds anything but ASCII and whole two-byte characters.
struct TTwoByteRun {
    unsigned Length = 0;
    unsigned Characters = 0;
};

inline TTwoByteRun TwoByteRunOf(const TUtf8Block& b) {
    uint64_t lead = b.Lead;
    const unsigned n = (lead >> 63) != 0 ? 63 : 64;
    if (n == 63) lead &= ~(uint64_t{1} << 63);
    const uint64_t taken = n == 64 ? ~uint64_t{0} : (uint64_t{1} << 63) - 1;
    // One branch for the three tests: a block of text passes them all.
    const bool other = _mm_movemask_epi8(b.Other) != 0;
    const bool unpaired = (b.Cont & taken) != (lead << 1);
    const bool longer = (b.High & taken) != (lead | (lead << 1));
    if (other | unpaired | longer) return {};
    return {n, static_cast<unsigned>(std::popcount(lead))};
}

// Copies the first n bytes of a block from p to o, each line feed marked in lineFeeds as CR LF.
inline void CopyBlockWithLineEnds(const uint8_t* p, unsigned n, uint64_t lineFeeds, char*& o) {
    unsigned seg = 0;
    while (lineFeeds != 0) {
        const unsigned k = static_cast<unsigned>(std::countr_zero(lineFeeds));
        lineFeeds &= lineFeeds - 1;
        Copy64(p + seg, o);
        o += k - seg;
        o[0] = '\r';
        o[1] = '\n';
        o += 2;
        seg = k + 1;
    }
    Copy64(p + seg, o);
    o += n - seg;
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

bool TTextDecoder::PutEscape(uint8_t byte, char*& o) {
    ++bad_;
    if (strict_ && bad_ >= kEnoughBad && bad_ > kGoodPerBad * good_) {
        broken_ = TBreak::Characters;
        return false;
    }
    const char32_t escape = ByteEscape(byte);
    o[0] = static_cast<char>(0xE0 | (escape >> 12));
    o[1] = static_cast<char>(0x80 | ((escape >> 6) & 0x3F));
    o[2] = static_cast<char>(0x80 | (escape & 0x3F));
    o += 3;
    return true;
}

// UTF-8 in bulk: blocks of ASCII and valid two-byte characters (the umlauts, most accented
// letters) need no change but their line feeds in LF form, so they are copied whole. A block with
// anything else (a longer character, a byte that is not valid UTF-8, a CR in LF form) is left to
// the caller at its start.
template <bool LfOnly>
void TTextDecoder::DecodeUtf8Bulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
#if TAVIO_SSE2
    while (end - p >= kBulkInput && oend - o >= kBulkRoom) {
        const TUtf8Block block = ClassifyUtf8Block<LfOnly>(p);
        const TTwoByteRun run = TwoByteRunOf(block);
        if (run.Length == 0) break;
        good_ += run.Characters;
        CopyBlockWithLineEnds(p, run.Length, block.LineFeeds, o);
        p += run.Length;
    }
#else
    (void)p;
    (void)end;
    (void)o;
    (void)oend;
#endif
}

// The byte a run stopped at, with what it starts: a line feed, a CR, a character of three or
// four bytes, a byte that is not valid UTF-8, a byte order mark, or a character cut off by the
// end of the piece (kept for the next one). A byte order mark counts only at start, the first
// byte of the file. Needs room for 4 bytes; false when decoding ends here (the piece is used up
// or a strict decoder broke).
inline bool TTextDecoder::DecodeUtf8Stop(const uint8_t*& p, const uint8_t* end, char*& o,
                                         const uint8_t* start) {
    const uint8_t b = *p;
    if (b == '\n') {
        if (format_.LfOnly) *o++ = '\r';
        *o++ = '\n';
        ++p;
        return true;
    }
    if (b == '\r') {
        // A CR in a LF file: kept, but not as the form says.
        if (!Unfaithful(TBreak::LineEnds)) return false;
        *o++ = '\r';
        ++p;
        return true;
    }
    char32_t cp = 0;
    const int len = ::DecodeUtf8(
        std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)), cp);
    if (len == 0) {
        carryLen_ = static_cast<size_t>(end - p);
        std::memcpy(carry_, p, carryLen_);
        p = end;
        return false;
    }
    if (len < 0) {
        if (!PutEscape(b, o)) return false;
        ++p;
        return true;
    }
    ++good_;
    if (cp == kByteOrderMark && offset_ == 0 && p == start) {
        if (strict_) format_.Bom = true;
        if (format_.Bom) {
            p += len;
            return true;
        }
    }
    std::memcpy(o, p, static_cast<size_t>(len));
    o += len;
    p += len;
    return true;
}

void TTextDecoder::DecodeUtf8(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    static const TByteClass lfSpecial(true, {'\n', '\r'});
    static const TByteClass special(true, {'\n'});
    const TByteClass& stop = format_.LfOnly ? lfSpecial : special;
    const uint8_t* start = p;
    while (p < end) {
        if (format_.LfOnly)
            DecodeUtf8Bulk<true>(p, end, o, oend);
        else
            DecodeUtf8Bulk<false>(p, end, o, oend);
        stop.CopyRun(p, end, o, oend);
        if (p == end || oend - o < 4) break;
        if (!DecodeUtf8Stop(p, end, o, start)) break;
    }
}

// Code page 437 and Windows-1252: every byte of 0x80 and up is one character.
void TTextDecoder::DecodeBytes(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    static const TByteClass lfSpecial(true, {'\n', '\r'});
    static const TByteClass special(true, {'\n'});
    const TByteClass& stop = format_.LfOnly ? lfSpecial : special;
    const TFileBytes* table = StopTable(format_);
    while (p < end) {
        if (format_.LfOnly)
            DecodeBytesBulk<true>(table, p, end, o, oend);
        else
            DecodeBytesBulk<false>(table, p, end, o, oend);
        stop.CopyRun(p, end, o, oend);
        if (p == end || oend - o < 4) break;
        const uint8_t b = *p;
        if (b == '\n') {
            if (format_.LfOnly) *o++ = '\r';
            *o++ = '\n';
        } else if (b == '\r') {
            if (!Unfaithful(TBreak::LineEnds)) break;
            *o++ = '\r';
        } else if (const TFileBytes& bytes = table[b]; bytes.Len > 0) {
            std::memcpy(o, bytes.Bytes, 4);
            o += bytes.Len;
        } else {
            // A byte Windows-1252 leaves undefined.
            if (!Unfaithful(TBreak::Characters)) break;
            --bad_;
            static_cast<void>(PutEscape(b, o));
        }
        ++p;
    }
}

// The text of every byte an 8-bit form's bulk loop stops at, indexed by the byte: the form's
// characters for 0x80 and up (Len 0 for a byte Windows-1252 leaves undefined) and, in LF form,
// CR LF for a line feed. One table look-up without a branch per stop keeps the loop as fast on
// DOS umlauts as on plain text.
const TFileBytes* TTextDecoder::StopTable(const TTextFormat& format) {
    using TTable = std::array<TFileBytes, 256>;
    auto make = [](const TFileBytes* high, bool lfOnly) {
        TTable t{};
        for (int b = 0x80; b < 0x100; ++b) t[static_cast<size_t>(b)] = high[b - 0x80];
        if (lfOnly) t['\n'] = TFileBytes{2, {'\r', '\n', 0, 0}};
        return t;
    };
    static const std::array<TTable, 6> tables = [&] {
        const TFileBytes* forms[3] = {Cp437FileBytes() + 0x80, WindowsFileBytes(),
                                      WindowsUmlautFileBytes()};
        std::array<TTable, 6> all{};
        for (size_t i = 0; i < 6; ++i) all[i] = make(forms[i / 2], i % 2 == 1);
        return all;
    }();
    const size_t form = format.Windows ? 1 : format.WindowsUmlauts ? 2 : 0;
    return tables[2 * form + (format.LfOnly ? 1 : 0)].data();
}

// 8-bit files in bulk: runs, and the stops between them (bytes of 0x80 and up and, in LF form,
// line feeds) by the table. Between two stops it copies 64 bytes whatever the run's length
// (cheaper than a branch on it). A block with a CR (in LF form) is left to the caller, and so is
// a byte the table has no text for, at its place.
template <bool LfOnly>
void TTextDecoder::DecodeBytesBulk(const TFileBytes* table, const uint8_t*& p, const uint8_t* end,
                                   char*& o, char* oend) {
#if TAVIO_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i cr = _mm_set1_epi8('\r');
    while (end - p >= kBulkInput && oend - o >= kBulkRoom) {
        uint64_t stops = 0;
        unsigned crs = 0;
#pragma GCC unroll 4
        for (int i = 0; i < 4; ++i) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
            __m128i stop = v;  // the top bit: 0x80 and up
            if constexpr (LfOnly) {
                stop = _mm_or_si128(stop, _mm_cmpeq_epi8(v, lf));
                crs |= static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
            }
            stops |= static_cast<uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(stop)))
                     << (16 * i);
        }
        if (crs != 0) return;
        unsigned seg = 0;
        while (stops != 0) {
            const unsigned k = static_cast<unsigned>(std::countr_zero(stops));
            stops &= stops - 1;
            Copy64(p + seg, o);
            o += k - seg;
            const TFileBytes& bytes = table[p[k]];
            if (bytes.Len == 0) {
                p += k;
                return;
            }
            std::memcpy(o, bytes.Bytes, 4);
            o += bytes.Len;
            seg = k + 1;
        }
        Copy64(p + seg, o);
        o += 64 - seg;
        p += 64;
    }
#else
    (void)table;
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

    if (!format_.Utf8) {
        DecodeBytes(p, end, o, oend);
    } else if (DecodeCarry(p, end, o, oend)) {
        DecodeUtf8(p, end, o, oend);
    }
    const auto read = static_cast<size_t>(p - start);
    offset_ += read;
    return {read, static_cast<size_t>(o - out)};
}

// Completes a character whose first bytes ended the last piece. False when out of room or
// broken.
bool TTextDecoder::DecodeCarry(const uint8_t*& p, const uint8_t* end, char*& o, char* oend) {
    while (carryLen_ > 0 && p < end) {
        if (oend - o < 4) return false;
        char32_t cp = 0;
        const int len = JoinCarry(carry_, carryLen_, p, end, cp);
        if (len == 0) return true;
        if (len < 0) {
            // The lead byte is no character; the bytes after it are looked at again.
            if (!PutEscape(carry_[0], o)) return false;
            std::memmove(carry_, carry_ + 1, --carryLen_);
            continue;
        }
        ++good_;
        const bool bom = cp == kByteOrderMark && offset_ == carryLen_;
        if (bom && strict_) format_.Bom = true;
        if (!(bom && format_.Bom)) {
            std::memcpy(o, carry_, carryLen_);
            std::memcpy(o + carryLen_, p, static_cast<size_t>(len) - carryLen_);
            o += len;
        }
        p += static_cast<size_t>(len) - carryLen_;
        carryLen_ = 0;
    }
    return carryLen_ == 0;
}

size_t TTextDecoder::Finish(char* out, size_t room) {
    if (broken_ != TBreak::None || room < 3 * carryLen_) return 0;
    char* o = out;
    for (size_t i = 0; i < carryLen_; ++i) {
        if (!PutEscape(carry_[i], o)) return 0;
    }
    carryLen_ = 0;
    if (strict_ && format_.Utf8 && bad_ > kGoodPerBad * good_) {
        broken_ = TBreak::Characters;
        return 0;
    }
    return static_cast<size_t>(o - out);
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
