// The storage of one text: a single block of bytes holding the text with a gap at the place of
// the last change, so that typing and deleting there cost only the characters involved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

// One stretch of a change made in one pass: the Len characters from Pos on give way to the
// TextLen characters of a store from Offset on.
struct TTextRun {
    uint32_t Pos = 0;
    uint32_t Len = 0;
    uint32_t Offset = 0;
    uint32_t TextLen = 0;
    friend bool operator==(const TTextRun&, const TTextRun&) = default;
};

// Layout of the block: the characters before the gap (positions 0 … GapStart − 1), GapLen bytes
// of no meaning, then the characters from GapStart on. A position is a place between two
// characters; the storage offset of the character at position P is P before the gap and
// P + GapLen after it. Every size, position and count is 32-bit.
class TGapBuffer {
public:
    // Blocks grow and shrink in steps of this many bytes.
    static constexpr uint32_t Granularity = 4096;
    // The largest block: the greatest multiple of Granularity a 32-bit size holds.
    static constexpr uint32_t MaxSize = 0xFFFFF000u;

    using TReallocFunc = void* (*)(void* block, size_t size);

    TGapBuffer() = default;
    ~TGapBuffer();
    TGapBuffer(const TGapBuffer&) = delete;
    TGapBuffer& operator=(const TGapBuffer&) = delete;

    // Replaces the block by one of size bytes holding an empty text (size 0: no block at all).
    // False, with no block left, when the memory is not there.
    [[nodiscard]] bool Allocate(uint32_t size);
    void Release();
    // Re-fits the block to length raised to the next multiple of 4096 (4096 for 0), keeping the
    // text and the gap's place; the characters after the gap move to the end of the new block.
    // False, with nothing changed, when length is shorter than the text, beyond MaxSize, or the
    // block cannot grow.
    [[nodiscard]] bool Refit(uint32_t length);
    // Declares the last length bytes of the block to be the text (as a loader left them) and
    // puts the gap at position 0. length must not exceed Size().
    void SetLength(uint32_t length);
    // The same for a text a loader left in the first length bytes: the gap lies behind it.
    void SetLengthAtStart(uint32_t length);

    // References stay valid for the buffer's life, so a view can show them as read-only fields.
    const uint32_t& Size() const { return size_; }
    const uint32_t& Length() const { return length_; }
    const uint32_t& GapLen() const { return gapLen_; }
    uint32_t GapStart() const { return gapStart_; }

    // The character at pos (pos < Length()).
    uint8_t At(uint32_t pos) const { return data_[pos < gapStart_ ? pos : pos + gapLen_]; }
    // The storage offset of the character at pos.
    uint32_t Offset(uint32_t pos) const { return pos < gapStart_ ? pos : pos + gapLen_; }
    uint8_t* Data() { return data_; }
    const uint8_t* Data() const { return data_; }
    // The text in two pieces: before the gap and after it.
    std::span<const uint8_t> BeforeGap() const { return {data_, gapStart_}; }
    std::span<const uint8_t> AfterGap() const {
        return {data_ ? data_ + gapStart_ + gapLen_ : data_, length_ - gapStart_};
    }

    // Moves the gap to pos (≤ Length()); costs the distance moved.
    void MoveGap(uint32_t pos);
    // Removes the count characters from pos on (pos + count ≤ Length()).
    void Erase(uint32_t pos, uint32_t count);
    // Inserts n bytes at pos. False, with the text unchanged, when the gap is smaller than n.
    [[nodiscard]] bool Insert(uint32_t pos, const char* text, uint32_t n);
    // The most the text grows on its way through runs, at the end of some run (0 when it never
    // grows): the gap ReplaceEach needs.
    [[nodiscard]] static uint64_t GrowthPeak(std::span<const TTextRun> runs);
    // Puts each run's text from store in place of its characters, in one pass over the stretch
    // from the first run to the last. Positions count in the text before the change; the runs are
    // ascending and apart (each Pos at or behind the previous Pos + Len). The gap ends behind the
    // last run's text. False, with the text unchanged, when the runs break these rules, reach
    // outside the text or the store, or the gap is smaller than GrowthPeak(runs).
    [[nodiscard]] bool ReplaceEach(std::span<const TTextRun> runs, std::string_view store);
    // Copies the count characters from pos on to dest.
    void CopyOut(uint32_t pos, uint32_t count, char* dest) const;

    // The first position in from … to (both included, from ≤ to < Length()) holding ch, or −1.
    int64_t FindForward(uint8_t ch, uint32_t from, uint32_t to) const;
    // The last position in to … from (both included, to ≤ from < Length()) holding ch, or −1.
    int64_t FindBackward(uint8_t ch, uint32_t from, uint32_t to) const;
    // How often ch occurs in the characters start … end − 1.
    uint32_t Count(uint8_t ch, uint32_t start, uint32_t end) const;

    // Tests replace this to make a growth fail.
    TReallocFunc ReallocFunc = DefaultRealloc;

private:
    static void* DefaultRealloc(void* block, size_t size);

    uint8_t* data_ = nullptr;
    uint32_t size_ = 0;
    uint32_t length_ = 0;
    uint32_t gapStart_ = 0;
    uint32_t gapLen_ = 0;
};
