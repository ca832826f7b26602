/*
 * Keeps an editable text in one block by moving its unused bytes to wherever a change happens.
 * Erase, Insert and ReplaceEach go through MoveGap, then account for the change by adjusting the
 * gap's start and length, so characters farther away stay put. The readers treat the text as two
 * pieces and add the gap length to positions behind the gap. Throughout, the block size equals
 * text length plus gap length. Insert and ReplaceEach don't enlarge the block, so a caller needing
 * more room calls Refit first.
 */
#include "editor/gapbuffer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "sys/simd.h"

namespace {

// Counting line breaks is what large texts do most (loading, long cursor jumps), so it compares
// sixteen bytes at a time where the processor allows.
uint32_t CountBytes(const uint8_t* p, size_t n, uint8_t ch) {
    uint64_t count = 0;
#if TAVIO_SSE2
    size_t i = 0;
    const __m128i needle = _mm_set1_epi8(static_cast<char>(ch));
    while (n - i >= 16) {
        // Byte counters of one round must not pass 255.
        size_t blocks = std::min<size_t>((n - i) / 16, 255);
        // A matching byte compares as 0xFF, which is −1, so subtracting the comparison adds one to
        // that byte's counter.
        __m128i acc = _mm_setzero_si128();
        for (size_t b = 0; b < blocks; ++b, i += 16) {
            __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            acc = _mm_sub_epi8(acc, _mm_cmpeq_epi8(v, needle));
        }
        // The sum of absolute differences against zero adds up eight counters per half. Each half
        // is at most 8 · 255 = 2040, so reading only its low 16 bits loses nothing.
        __m128i sums = _mm_sad_epu8(acc, _mm_setzero_si128());
        count += static_cast<uint64_t>(_mm_cvtsi128_si32(sums)) +
                 static_cast<uint64_t>(_mm_extract_epi16(sums, 4));
    }
    for (; i < n; ++i) count += p[i] == ch;
#else
    const uint8_t* end = p + n;
    while (p < end) {
        p = static_cast<const uint8_t*>(std::memchr(p, ch, static_cast<size_t>(end - p)));
        if (!p) break;
        ++count;
        ++p;
    }
#endif
    return static_cast<uint32_t>(count);
}

}  // namespace

void* TGapBuffer::DefaultRealloc(void* block, size_t size) { return std::realloc(block, size); }

TGapBuffer::~TGapBuffer() { Release(); }

bool TGapBuffer::Allocate(uint32_t size) {
    // The old block goes first, so its text is lost even if the allocation then fails.
    Release();
    if (size == 0) return true;
    auto* p = static_cast<uint8_t*>(ReallocFunc(nullptr, size));
    if (!p) return false;
    data_ = p;
    size_ = size;
    gapLen_ = size;
    return true;
}

void TGapBuffer::Release() {
    // Blocks obtained through ReallocFunc end up here, so a replacement must return memory that
    // std::free accepts.
    std::free(data_);
    data_ = nullptr;
    size_ = length_ = gapStart_ = gapLen_ = 0;
}

bool TGapBuffer::Refit(uint32_t length) {
    // Rounding is done in 64 bits because a length above MaxSize rounds up to 2^32, which would
    // wrap to 0 in 32 bits. For example, 4097 gives 8192.
    uint64_t want = length == 0 ? uint64_t{Granularity}
                                : (uint64_t{length} + Granularity - 1) / Granularity * Granularity;
    if (length < length_ || want > MaxSize) return false;
    const auto newSize = static_cast<uint32_t>(want);
    if (newSize == size_) return true;
    const uint32_t tail = length_ - gapStart_;
    if (newSize > size_) {
        // Growing must come before moving the tail, whose new place lies at the end of the larger
        // block. With 10 characters, the gap at 4 and a growth from 4096 to 8192, the 6 tail bytes
        // move from offset 4090 to 8186.
        auto* p = static_cast<uint8_t*>(ReallocFunc(data_, newSize));
        if (!p) return false;
        data_ = p;
        if (tail) std::memmove(data_ + newSize - tail, data_ + size_ - tail, tail);
    } else {
        // Shrinking needs the opposite order: the tail has to leave the end of the block before
        // realloc cuts it off.
        if (tail) std::memmove(data_ + newSize - tail, data_ + size_ - tail, tail);
        // A block that cannot shrink in place stays as it is; only its front part is used.
        if (auto* p = static_cast<uint8_t*>(ReallocFunc(data_, newSize))) data_ = p;
    }
    size_ = newSize;
    gapLen_ = size_ - length_;
    return true;
}

void TGapBuffer::SetLength(uint32_t length) {
    length_ = std::min(length, size_);
    gapStart_ = 0;
    gapLen_ = size_ - length_;
}

void TGapBuffer::SetLengthAtStart(uint32_t length) {
    length_ = std::min(length, size_);
    gapStart_ = length_;
    gapLen_ = size_ - length_;
}

void TGapBuffer::MoveGap(uint32_t pos) {
    pos = std::min(pos, length_);
    // With an empty gap the text is contiguous, so only the mark moves.
    if (gapLen_ != 0) {
        if (pos < gapStart_)
            std::memmove(data_ + pos + gapLen_, data_ + pos, gapStart_ - pos);
        else if (pos > gapStart_)
            std::memmove(data_ + gapStart_, data_ + gapStart_ + gapLen_, pos - gapStart_);
    }
    gapStart_ = pos;
}

void TGapBuffer::Erase(uint32_t pos, uint32_t count) {
    if (pos > length_) return;
    count = std::min(count, length_ - pos);
    if (count == 0) return;
    // The gap swallows the characters from whichever side it is nearer.
    if (gapStart_ >= pos + count) {
        // With the gap at 10, erasing 3 characters from 2 moves the gap to 5, shifting 5
        // characters; setting its start back to 2 then drops the three.
        MoveGap(pos + count);
        gapStart_ = pos;
    } else {
        MoveGap(pos);
    }
    gapLen_ += count;
    length_ -= count;
}

bool TGapBuffer::Insert(uint32_t pos, const char* text, uint32_t n) {
    if (n == 0) return true;
    if (n > gapLen_ || pos > length_) return false;
    // Moving the gap may shift bytes of the block, so text must not point into it.
    MoveGap(pos);
    std::memcpy(data_ + gapStart_, text, n);
    gapStart_ += n;
    gapLen_ -= n;
    length_ += n;
    return true;
}

uint64_t TGapBuffer::GrowthPeak(std::span<const TTextRun> runs) {
    // Growths of +5, −8 and +4 run through 5, −3 and 1, giving a peak of 5. Starting the peak at 0
    // keeps the result from going negative.
    int64_t growth = 0, peak = 0;
    for (const TTextRun& r : runs) {
        growth += int64_t{r.TextLen} - int64_t{r.Len};
        peak = std::max(peak, growth);
    }
    return static_cast<uint64_t>(peak);
}

bool TGapBuffer::ReplaceEach(std::span<const TTextRun> runs, std::string_view store) {
    if (runs.empty()) return true;
    uint64_t end = 0;
    // All runs are checked before anything moves, so a refusal leaves the text as it was.
    for (const TTextRun& r : runs) {
        if (r.Pos < end || uint64_t{r.Pos} + r.Len > length_ ||
            uint64_t{r.Offset} + r.TextLen > store.size())
            return false;
        end = uint64_t{r.Pos} + r.Len;
    }
    const uint64_t peak = GrowthPeak(runs);
    if (peak > gapLen_) return false;
    // The text from the first run on is read behind the gap and written at its start; the
    // writing never overtakes the reading while the gap holds the growth so far.
    MoveGap(runs.front().Pos);
    // w and r are storage offsets for writing and reading; the distance between them is the gap
    // still left.
    uint64_t w = gapStart_;
    uint64_t r = uint64_t{gapStart_} + gapLen_;
    uint32_t pos = runs.front().Pos;
    for (const TTextRun& run : runs) {
        const uint32_t same = run.Pos - pos;
        // The kept stretch can be longer than the remaining gap, so source and target may overlap.
        if (same && w != r) std::memmove(data_ + w, data_ + r, same);
        w += same;
        r += same + run.Len;
        if (run.TextLen) std::memcpy(data_ + w, store.data() + run.Offset, run.TextLen);
        w += run.TextLen;
        pos = run.Pos + run.Len;
    }
    // Adds what was written and takes off what was read. Replacing 3 characters at 2 by 5, in a
    // text of 10 with a gap of 4, ends with w = 7 and r = 9: length 12, gap 2.
    length_ = static_cast<uint32_t>(length_ + (w - gapStart_) - (r - gapStart_ - gapLen_));
    gapStart_ = static_cast<uint32_t>(w);
    gapLen_ = static_cast<uint32_t>(r - w);
    return true;
}

void TGapBuffer::CopyOut(uint32_t pos, uint32_t count, char* dest) const {
    if (pos >= length_ || count == 0) return;
    count = std::min(count, length_ - pos);
    if (pos < gapStart_) {
        uint32_t n = std::min(count, gapStart_ - pos);
        std::memcpy(dest, data_ + pos, n);
        dest += n;
        pos += n;
        count -= n;
    }
    // After the first piece pos equals the gap's start, so this continues with the character right
    // behind the gap.
    if (count) std::memcpy(dest, data_ + pos + gapLen_, count);
}

int64_t TGapBuffer::FindForward(uint8_t ch, uint32_t from, uint32_t to) const {
    if (length_ == 0 || from > to || from >= length_) return -1;
    to = std::min(to, length_ - 1);
    if (from < gapStart_) {
        uint32_t end = std::min(to + 1, gapStart_);
        if (const void* hit = std::memchr(data_ + from, ch, end - from))
            return static_cast<const uint8_t*>(hit) - data_;
    }
    uint32_t start = std::max(from, gapStart_);
    if (start <= to) {
        // Shifting the base by the gap length lets positions behind the gap index it directly, and
        // hit − base is again a position.
        const uint8_t* base = data_ + gapLen_;
        if (const void* hit = std::memchr(base + start, ch, to + 1 - start))
            return static_cast<const uint8_t*>(hit) - base;
    }
    return -1;
}

int64_t TGapBuffer::FindBackward(uint8_t ch, uint32_t from, uint32_t to) const {
    if (length_ == 0 || to > from || to >= length_) return -1;
    from = std::min(from, length_ - 1);
    // The piece behind the gap is searched first because a hit there is later in the text than one
    // before the gap.
    if (from >= gapStart_) {
        uint32_t start = std::max(to, gapStart_);
        const uint8_t* base = data_ + gapLen_;
        if (const void* hit = memrchr(base + start, ch, from + 1 - start))
            return static_cast<const uint8_t*>(hit) - base;
    }
    if (to < gapStart_) {
        uint32_t end = std::min(from + 1, gapStart_);
        if (const void* hit = memrchr(data_ + to, ch, end - to))
            return static_cast<const uint8_t*>(hit) - data_;
    }
    return -1;
}

uint32_t TGapBuffer::Count(uint8_t ch, uint32_t start, uint32_t end) const {
    end = std::min(end, length_);
    if (start >= end) return 0;
    uint32_t n = 0;
    if (start < gapStart_) {
        uint32_t stop = std::min(end, gapStart_);
        n += CountBytes(data_ + start, stop - start, ch);
        // If the range crosses the gap, counting resumes at its start; otherwise start now equals
        // end and the second piece is skipped.
        start = stop;
    }
    if (start < end) n += CountBytes(data_ + start + gapLen_, end - start, ch);
    return n;
}
