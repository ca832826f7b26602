// Text files as Linux holds them (UTF-8, code page 437 or Windows-1252 bytes, LF or CR LF) and
// the program's text (UTF-8 with CR LF line ends, a byte that is not valid UTF-8 held as an
// escape, see sys/unicode.h), converted in both directions so that a file keeps its form byte for
// byte.
//
// Loading: decode the file (TTextDecoder) strictly in the form most files have, so that what
// shows another form stops it and the file is decoded again in that form. Saving: take the form
// the file was loaded in, let SaveFormat adjust its line ends to the text, ask about characters
// the form cannot store (UnstorableChars), encode (TTextEncoder). sys/textfile_io.h reads and
// writes whole files this way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct TFileBytes;

// How a file holds its text, so that it is saved back the same way. The default is the form of a
// new text: LF line ends, UTF-8, no byte order mark.
struct TTextFormat {
    // The file's line ends are LF alone; the text has CR LF in their place.
    bool LfOnly = true;
    // The file is UTF-8 (a byte that is not valid UTF-8 is held as an escape and written back as
    // it was); false: code page 437, or Windows-1252 with Windows.
    bool Utf8 = true;
    // The file starts with a UTF-8 byte order mark, which the text leaves out (only with Utf8).
    bool Bom = false;
    // The file is Windows-1252 (only without Utf8).
    bool Windows = false;
    // Code page 437 read with the seven Windows umlaut codes (0xE4 0xF6 0xFC 0xC4 0xD6 0xDC 0xDF)
    // as ä ö ü Ä Ö Ü ß: a Windows text that is not valid Windows-1252. Saved as code page 437.
    bool WindowsUmlauts = false;

    bool operator==(const TTextFormat&) const = default;
};

// A character of a text that a file's form cannot store, with the text that may take its place.
struct TMissingChar {
    char32_t Char = 0;
    std::string Replacement;  // UTF-8, storable in every form
    uint64_t Count = 0;       // occurrences in the text

    bool operator==(const TMissingChar&) const = default;
};

// The text proposed in place of a character code page 437 lacks, as UTF-8: „ “ ” → ", ‚ ‘ ’ → ',
// – — → -, … → ..., € → EUR, letters without their accents, zero-width characters → nothing,
// others → ?.
[[nodiscard]] std::string_view ReplacementText(char32_t c);
// The same in code page 437 (for texts still held in code page 437).
[[nodiscard]] std::string_view ProposedReplacement(char32_t c);

// The byte a character has in code page 437 as a file holds it, or -1: ASCII and control codes
// are themselves, ¶ and § are 0x14 and 0x15 as DOS texts wrote them, the pictures of other
// control codes have none.
[[nodiscard]] int FileCp437Byte(char32_t c);
// The byte a character has in Windows-1252, or -1.
[[nodiscard]] int WindowsByte(char32_t c);

// The result of one conversion step: how much of the input was taken and how much written.
struct TTextStep {
    size_t Read = 0;
    size_t Written = 0;
};

// File bytes to program text, fed in pieces of any size; a UTF-8 character split between pieces
// is put together.
class TTextDecoder {
public:
    // Room that always takes a whole piece of n bytes with Finish after it (an escape takes three
    // bytes for one).
    static constexpr size_t MaxText(size_t n) { return 3 * n + 16; }
    // Any room of this size takes at least one step.
    static constexpr size_t kMinRoom = 16;

    // What a strict decoder met that its form does not allow.
    enum class TBreak : uint8_t {
        None,
        LineEnds,  // a CR in a LF file
        // UTF-8: more bytes that are not valid UTF-8 than one for two good characters (the file
        // is 8-bit); Windows-1252: a byte it leaves undefined
        Characters,
    };

    // strict: Decode stops at what its form does not allow (see Broken), and a byte order mark
    // at the start of a UTF-8 file is taken into the form. Otherwise such bytes are kept (as
    // escapes where they are no characters) and only Faithful tells.
    explicit TTextDecoder(const TTextFormat& format, bool strict = false);

    // Converts the start of piece into out, writing no byte at or past out + room (but maybe
    // bytes past Written); stops early only when room runs out or a strict decoder breaks.
    [[nodiscard]] TTextStep Decode(std::string_view piece, char* out, size_t room);
    // Appends the text of the whole piece.
    void Decode(std::string_view piece, std::string& out);
    // Ends the file: a character left incomplete is kept as escapes of its bytes. Needs room for
    // kMinRoom bytes.
    [[nodiscard]] size_t Finish(char* out, size_t room);
    void Finish(std::string& out);

    // False once the input held something its form does not allow (a file changed between
    // passes): a CR in a LF file, a byte Windows-1252 leaves undefined. Saving the text would
    // then not give those bytes back.
    [[nodiscard]] bool Faithful() const { return faithful_; }
    // For a strict decoder: what stopped it; once broken it takes nothing more.
    [[nodiscard]] TBreak Broken() const { return broken_; }
    // The form decoded in, with the byte order mark a strict decoder found.
    [[nodiscard]] const TTextFormat& Format() const { return format_; }

private:
    template <bool LfOnly>
    void DecodeUtf8Bulk(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    void DecodeUtf8(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    // One character or line end where the run copy stopped; false when decoding ends there.
    [[nodiscard]] bool DecodeUtf8Stop(const uint8_t*& p, const uint8_t* end, char*& o,
                                      const uint8_t* start);
    void DecodeBytes(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    template <bool LfOnly>
    void DecodeBytesBulk(const TFileBytes* table, const uint8_t*& p, const uint8_t* end, char*& o,
                         char* oend);
    static const TFileBytes* StopTable(const TTextFormat& format);
    [[nodiscard]] bool DecodeCarry(const uint8_t*& p, const uint8_t* end, char*& o, char* oend);
    // A byte that is not valid UTF-8 becomes an escape; false when a strict decoder gives up
    // the form.
    [[nodiscard]] bool PutEscape(uint8_t byte, char*& o);
    // A byte the form does not allow: false when a strict decoder stops in front of it.
    [[nodiscard]] bool Unfaithful(TBreak kind);

    TTextFormat format_;
    bool strict_ = false;
    bool faithful_ = true;
    TBreak broken_ = TBreak::None;
    uint64_t offset_ = 0;  // bytes of the file taken so far
    uint64_t good_ = 0;    // UTF-8 characters of two bytes and more
    uint64_t bad_ = 0;     // bytes held as escapes
    uint8_t carry_[4] = {};
    size_t carryLen_ = 0;
};

// Program text to file bytes in a given form, fed in pieces of any size (a CR at the end of one
// piece and an LF at the start of the next are one line end, and a character split between
// pieces is put together). In LF form every CR LF becomes LF; escapes become their bytes. In code
// page 437 and Windows-1252 a character the form lacks becomes its ReplacementText with
// replace, else '?' (ask with UnstorableChars before, so that this does not happen unasked).
class TTextEncoder {
public:
    static constexpr size_t MaxFile(size_t n) { return 3 * n + 16; }
    static constexpr size_t kMinRoom = 16;

    explicit TTextEncoder(const TTextFormat& format, bool replace = false);

    [[nodiscard]] TTextStep Encode(std::string_view text, char* out, size_t room);
    void Encode(std::string_view text, std::string& out);
    // Ends the text: writes what was held back and, for an empty text, the byte order mark.
    [[nodiscard]] size_t Finish(char* out, size_t room);
    void Finish(std::string& out);

private:
    // Encodes from p on; with last false, stops in front of a CR or a character that may go on
    // in the next piece.
    void EncodeSpan(const uint8_t*& p, const uint8_t* end, char*& o, char* oend, bool last);
    void PutChar(char32_t c, char*& o);

    TTextFormat format_;
    bool replace_;
    bool bomDue_;
    uint8_t held_[4] = {};  // a CR or the first bytes of a character ending the last piece
    size_t heldLen_ = 0;
};

// The form to save a text in, given the form its file was loaded in. A text whose CR and LF bytes
// are not all CR LF pairs is written with its line-end bytes as they are, because in LF form a
// lone CR or LF would come back changed. The text may be given in two parts (a gap buffer's).
[[nodiscard]] TTextFormat SaveFormat(const TTextFormat& loaded, std::string_view text,
                                     std::string_view more = {});

// The characters of a text that its form cannot store (none for UTF-8; an escape is a byte and
// always fits), in the order of their first appearance, with replacements and counts.
[[nodiscard]] std::vector<TMissingChar> UnstorableChars(const TTextFormat& format,
                                                        std::string_view text,
                                                        std::string_view more = {});

// A character of a text that its form cannot store: its offset and length in bytes.
struct TUnstorablePlace {
    uint64_t At = 0;
    uint32_t Length = 0;
    char32_t Char = 0;

    bool operator==(const TUnstorablePlace&) const = default;
};

// Every place of such a character, in the order of the text, so that the replacements a file was
// saved with can be put into the text too.
[[nodiscard]] std::vector<TUnstorablePlace> UnstorablePlaces(const TTextFormat& format,
                                                             std::string_view text,
                                                             std::string_view more = {});

// Whole texts in memory, in exactly the given form.
[[nodiscard]] std::string DecodeText(std::string_view bytes, const TTextFormat& format);
[[nodiscard]] std::string EncodeText(std::string_view text, const TTextFormat& format,
                                     bool replace = false);
