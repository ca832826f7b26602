// Text files as Linux holds them (UTF-8 or 8-bit bytes, LF or CR LF) and the program's text
// (code page 437, CR LF), converted in both directions so that nothing is lost.
//
// Loading: decode the file (TTextDecoder) in the form most files have, strictly, so that the
// first byte that shows another form stops it and the file is decoded again in that form; ask the
// user when characters code page 437 lacks were met. A scan (TTextScanner, ScanText) tells the
// form and the exact length of the text without decoding. Saving: take the form the file was
// loaded in, let SaveFormat adjust it to the text, encode (TTextEncoder). sys/textfile_io.h reads
// and writes whole files this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// How a file holds its text, so that it is saved back the same way. The default is the form of a
// new text: LF line ends, UTF-8, no byte order mark.
struct TTextFormat {
    // The file's line ends are LF alone; the text has CR LF in their place.
    bool LfOnly = true;
    // The file is UTF-8 and the text its code page 437 form; false: the text holds the file's
    // bytes unchanged (unless Windows).
    bool Utf8 = true;
    // The file starts with a UTF-8 byte order mark, which the text leaves out (only with Utf8).
    bool Bom = false;
    // The file is Windows-1252 and the text its code page 437 form (only without Utf8).
    bool Windows = false;

    bool operator==(const TTextFormat&) const = default;
};

// A character of a UTF-8 file that code page 437 lacks, with the text that would take its place.
struct TMissingChar {
    char32_t Char = 0;
    std::string Replacement;  // code page 437
    uint64_t Count = 0;       // occurrences in the file

    bool operator==(const TMissingChar&) const = default;
};

// What a pass over a whole file found: enough to decide its form and to size the text exactly.
struct TTextScan {
    // The file's form when its characters are converted: when Missing is empty, the only form.
    TTextFormat Format;
    // Only for a UTF-8 file: the characters without a code, in the order of first appearance.
    // Converting replaces them; refusing keeps the file's bytes as they are.
    std::vector<TMissingChar> Missing;
    uint64_t Bytes = 0;      // size of the file
    uint64_t LineFeeds = 0;  // LF bytes
    uint64_t Chars = 0;      // UTF-8 characters, the byte order mark left out (when Format.Utf8)

    // The form to decode with: with replace false and characters missing, the file's bytes as
    // they are (line ends still as in Format).
    [[nodiscard]] TTextFormat FormatFor(bool replace) const;
    // The exact length of the text that decoding in FormatFor(replace) gives.
    [[nodiscard]] uint64_t TextLength(bool replace) const;
};

// The first pass over a file, fed in pieces of any size. Fast on large files: runs of ASCII are
// checked sixteen bytes at a time.
class TTextScanner {
public:
    void Feed(std::string_view piece);
    // Ends the pass (a UTF-8 character cut off by the end of the file makes it 8-bit) and returns
    // the result; the scanner starts afresh afterwards.
    [[nodiscard]] TTextScan Finish();

private:
    void ScanUtf8(const uint8_t* p, const uint8_t* end, uint64_t at);
    void ScanBytes(const uint8_t* p, const uint8_t* end);
    void CheckChar(char32_t cp, uint64_t at);
    void EndUtf8();

    TTextScan scan_;
    bool hasCr_ = false;
    bool utf8_ = true;
    uint8_t carry_[4] = {};
    size_t carryLen_ = 0;
    std::unordered_map<char32_t, size_t> missingIndex_;
};

[[nodiscard]] TTextScan ScanText(std::string_view bytes);

// The text proposed in place of a character code page 437 lacks: „ “ ” → ", ‚ ‘ ’ → ', – — → -,
// … → ..., € → EUR, letters without their accents, zero-width characters → nothing, others → ?.
[[nodiscard]] std::string_view ProposedReplacement(char32_t c);

// The result of one conversion step: how much of the input was taken and how much written.
struct TTextStep {
    size_t Read = 0;
    size_t Written = 0;
};

// File bytes to program text, fed in pieces of any size; a UTF-8 character split between pieces
// is put together. In UTF-8 form characters without a code become their proposed replacements.
class TTextDecoder {
public:
    // Room that always takes a whole piece of n bytes with Finish after it.
    static constexpr size_t MaxText(size_t n) { return 2 * n + 8; }
    // Any room of this size takes at least one step.
    static constexpr size_t kMinRoom = 8;

    // What a strict decoder met that its form does not allow.
    enum class TBreak : uint8_t {
        None,
        LineEnds,  // a CR in a LF file
        // invalid UTF-8 (also cut off at the end), a raw 0x14 or 0x15 in UTF-8 or Windows-1252, a
        // byte Windows-1252 leaves undefined
        Characters,
    };

    // strict: Decode stops in front of the first byte the form does not allow (see Broken), and
    // a byte order mark at the start of a UTF-8 file is taken into the form. Otherwise such bytes
    // are kept as they are and only Faithful tells.
    explicit TTextDecoder(const TTextFormat& format, bool strict = false);

    // Converts the start of piece into out, writing no byte at or past out + room (but maybe
    // bytes past Written); stops early only when room runs out or a strict decoder breaks.
    [[nodiscard]] TTextStep Decode(std::string_view piece, char* out, size_t room);
    // Appends the text of the whole piece.
    void Decode(std::string_view piece, std::string& out);
    // Ends the file: a character left incomplete is kept as its bytes (a strict decoder breaks
    // instead and writes nothing). Needs room for 3 bytes.
    [[nodiscard]] size_t Finish(char* out, size_t room);
    void Finish(std::string& out);

    // False once the input held something its form does not allow (a file changed between the
    // scan and this pass): invalid UTF-8 (kept as bytes), a CR in a LF file, a raw 0x14 or 0x15 in
    // UTF-8. Saving the text would then not give those bytes back.
    [[nodiscard]] bool Faithful() const { return faithful_; }
    // For a strict decoder: what stopped it; once broken it takes nothing more.
    [[nodiscard]] TBreak Broken() const { return broken_; }
    // The form decoded in, with the byte order mark a strict decoder found.
    [[nodiscard]] const TTextFormat& Format() const { return format_; }
    // In UTF-8 and Windows-1252 form: the characters without a code met so far, in the order of
    // their first appearance, with their replacements and counts.
    [[nodiscard]] const std::vector<TMissingChar>& Missing() const { return missing_; }

private:
    template <bool LfOnly>
    void DecodeUtf8Bulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    void DecodeBytesLfBulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    void DecodeWindows(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    template <bool LfOnly>
    void DecodeWindowsBulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    [[nodiscard]] bool DecodeCarry(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    [[nodiscard]] bool PutChar(char32_t cp, bool atStart, char*& o, char* oend);
    // A byte the form does not allow: false when a strict decoder stops in front of it.
    [[nodiscard]] bool Unfaithful(TBreak kind);

    TTextFormat format_;
    bool strict_ = false;
    bool faithful_ = true;
    TBreak broken_ = TBreak::None;
    uint64_t offset_ = 0;  // bytes of the file taken so far
    uint8_t carry_[4] = {};
    size_t carryLen_ = 0;
    std::vector<TMissingChar> missing_;
    std::unordered_map<char32_t, size_t> missingIndex_;
};

// Program text to file bytes in a given form, fed in pieces of any size (a CR at the end of one
// piece and an LF at the start of the next are one line end). In LF form every CR LF becomes LF
// and every other byte is written as it is; use SaveFormat so that such bytes cannot arise.
class TTextEncoder {
public:
    static constexpr size_t MaxFile(size_t n) { return 3 * n + 8; }
    static constexpr size_t kMinRoom = 8;

    explicit TTextEncoder(const TTextFormat& format);

    [[nodiscard]] TTextStep Encode(std::string_view text, char* out, size_t room);
    void Encode(std::string_view text, std::string& out);
    // Ends the text: writes a CR held back and, for an empty text, the byte order mark.
    [[nodiscard]] size_t Finish(char* out, size_t room);
    void Finish(std::string& out);

private:
    TTextFormat format_;
    bool bomDue_;
    bool pendingCr_ = false;
};

// The form to save a text in, given the form its file was loaded in. A text whose CR and LF bytes
// are not all CR LF pairs is written with its line-end bytes as they are, because in LF form a
// lone CR or LF would come back changed; a Windows-1252 text holding a code Windows-1252 lacks
// (box drawing, Greek letters) is written as UTF-8, which has them all. The text may be given in
// two parts (a gap buffer's).
[[nodiscard]] TTextFormat SaveFormat(const TTextFormat& loaded, std::string_view text,
                                     std::string_view more = {});

// Whole texts in memory, in exactly the given form.
[[nodiscard]] std::string DecodeText(std::string_view bytes, const TTextFormat& format);
[[nodiscard]] std::string EncodeText(std::string_view text, const TTextFormat& format);

// Does a text held as its file's bytes (not converted) take typed characters as UTF-8 bytes?
// Yes when its file is mostly valid UTF-8: all of it (the conversion was declined) or all but a
// few bytes (at most one broken for two good non-ASCII characters). No for a converted text.
[[nodiscard]] bool HoldsUtf8Bytes(const TTextFormat& format, std::string_view text,
                                  std::string_view more = {});
