/*
 * Encodes program text into the bytes of a file, piece by piece. Runs that need no change are
 * copied in bulk, and only the bytes where a run stops are looked at singly: line ends, byte
 * escapes and, in the 8-bit forms, characters to map. A call to Encode may end inside a CR LF or a
 * character; up to three such bytes are kept in held_ and joined to the next piece. Finish must
 * therefore follow the last Encode, or those bytes never reach the file.
 */
#include <algorithm>
#include <cstring>

#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"
#include "sys/unicode.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkLen = 3;
// The string overload grows its output by the worst case of one such piece at a time, not of the
// whole text.
constexpr size_t kChunk = 64 * 1024;
// Escapes are U+DC80 … U+DCFF: ED B2 80 … ED B3 BF.
constexpr uint8_t kEscapeLead = 0xED;

// Length of the UTF-8 sequence a lead byte starts (1 for anything else).
size_t SequenceLength(uint8_t b) {
    // C0, C1 and F5 to FF start no valid sequence, so they count as 1, as continuation bytes do.
    if (b >= 0xF0 && b <= 0xF4) return 4;
    if (b >= 0xE0 && b <= 0xEF) return 3;
    if (b >= 0xC2 && b <= 0xDF) return 2;
    return 1;
}

}  // namespace

TTextEncoder::TTextEncoder(const TTextFormat& format, bool replace)
    : format_(format), replace_(replace), bomDue_(format.Utf8 && format.Bom) {}

void TTextEncoder::PutChar(char32_t c, char*& o) {
    if (IsByteEscape(c)) {
        *o++ = static_cast<char>(EscapedByte(c));
        return;
    }
    // A negative result means the 8-bit form has no such character.
    const int byte = format_.Windows ? WindowsByte(c) : FileCp437Byte(c);
    if (byte >= 0) {
        *o++ = static_cast<char>(byte);
        return;
    }
    if (!replace_) {
        *o++ = '?';
        return;
    }
    // Replacements hold ASCII and umlauts, which both forms have.
    const std::string_view text = ReplacementText(c);
    // The replacement is UTF-8 itself, so it is walked by characters, each mapped in turn: …
    // becomes three bytes, one for each dot.
    for (size_t i = 0; i < text.size();) {
        char32_t r = 0;
        const int len = ReadTextChar(text.substr(i), r);
        const int b = format_.Windows ? WindowsByte(r) : FileCp437Byte(r);
        *o++ = static_cast<char>(b >= 0 ? b : '?');
        i += static_cast<size_t>(len);
    }
}

void TTextEncoder::EncodeSpan(const uint8_t*& p, const uint8_t* end, char*& o, char* oend,
                              bool last) {
    // UTF-8 output stops only at ED, the lead byte of the escapes, and at CR if line ends change;
    // other sequences pass through even when cut between pieces. The 8-bit forms stop at each high
    // byte. TByteClass reads the first byte of its list, so the list cannot be empty; bytes names
    // CR, which is then copied as it is.
    static const TByteClass utf8Lf(false, {'\r', kEscapeLead});
    static const TByteClass utf8(false, {kEscapeLead});
    static const TByteClass bytesLf(true, {'\r'});
    static const TByteClass bytes(true, {'\r'});
    const TByteClass& stop =
        format_.Utf8 ? (format_.LfOnly ? utf8Lf : utf8) : (format_.LfOnly ? bytesLf : bytes);
    // The longest replacement (… → ...) fits in this room.
    constexpr ptrdiff_t kCharRoom = 8;
    while (p < end) {
        stop.CopyRun(p, end, o, oend);
        if (p == end || oend - o < kCharRoom) break;
        const uint8_t b = *p;
        if (b == '\r') {
            if (!format_.LfOnly) {
                *o++ = '\r';
                ++p;
                continue;
            }
            // CR LF is the line end; any other CR is a character and stays one.
            if (p + 1 == end && !last) break;
            const bool pair = p + 1 < end && p[1] == '\n';
            *o++ = pair ? '\n' : '\r';
            p += pair ? 2 : 1;
            continue;
        }
        const size_t need = SequenceLength(b);
        // A character cut off by the end of the piece stays unread, for Encode to hold back. With
        // last set nothing more will come, so it is read as it stands.
        if (static_cast<size_t>(end - p) < need && !last) break;
        char32_t c = 0;
        const int len = ReadTextChar(
            std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)), c);
        if (format_.Utf8) {
            // Three bytes of text shrink to the one file byte they stand for.
            if (len == 3 && IsByteEscape(c)) {
                *o++ = static_cast<char>(EscapedByte(c));
            } else {
                // ED also leads ordinary characters, such as ED 95 9C (U+D55C), which are copied
                // whole.
                std::memcpy(o, p, static_cast<size_t>(len));
                o += len;
            }
        } else if (c == kReplacementChar && len == 1) {
            // A byte that starts no character (never in a text the program made): as it is.
            *o++ = static_cast<char>(b);
        } else {
            // A real U+FFFD is three bytes long, so it comes here and not to the branch for stray
            // bytes.
            PutChar(c, o);
        }
        p += len;
    }
}

TTextStep TTextEncoder::Encode(std::string_view text, char* out, size_t room) {
    const auto start = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* p = start;
    const uint8_t* end = start + text.size();
    char* o = out;
    char* oend = out + room;

    if (bomDue_) {
        // Nothing is read and bomDue_ stays set, so a later call with more room still begins with
        // the mark.
        if (room < kByteOrderMarkLen) return {};
        std::memcpy(o, kByteOrderMark, kByteOrderMarkLen);
        o += kByteOrderMarkLen;
        bomDue_ = false;
    }
    if (heldLen_ > 0) {
        // Completes what the last piece held back, then encodes it on its own.
        const bool cr = held_[0] == '\r';
        const size_t need = cr ? 2 : SequenceLength(held_[0]);
        // Held E2 82 needs three bytes; a next piece starting with AC completes the euro sign. A
        // held CR takes only an LF, and any other byte leaves it a lone CR.
        while (heldLen_ < need && p < end && (cr ? *p == '\n' : (*p & 0xC0) == 0x80))
            held_[heldLen_++] = *p++;
        // Still incomplete with the piece used up: its bytes count as read though nothing is
        // written yet.
        if (heldLen_ < need && p == end) return {static_cast<size_t>(p - start), 0};
        const uint8_t* h = held_;
        EncodeSpan(h, held_ + heldLen_, o, oend, true);
        heldLen_ = 0;
    }
    EncodeSpan(p, end, o, oend, false);
    if (p < end && end - p < 4 && static_cast<size_t>(oend - o) >= kMinRoom) {
        // A CR or a character the next piece may complete.
        heldLen_ = static_cast<size_t>(end - p);
        std::memcpy(held_, p, heldLen_);
        p = end;
    }
    return {static_cast<size_t>(p - start), static_cast<size_t>(o - out)};
}

size_t TTextEncoder::Finish(char* out, size_t room) {
    size_t n = 0;
    // Still due here when no Encode call has written it, so an empty text can get its mark too.
    if (bomDue_ && room >= kByteOrderMarkLen) {
        std::memcpy(out, kByteOrderMark, kByteOrderMarkLen);
        n = kByteOrderMarkLen;
        bomDue_ = false;
    }
    // Encode holds bytes only once the mark is out, so the mark and held bytes never share this
    // room.
    if (heldLen_ > 0 && room - n >= kMinRoom) {
        const uint8_t* h = held_;
        char* o = out + n;
        EncodeSpan(h, held_ + heldLen_, o, out + room, true);
        n = static_cast<size_t>(o - out);
        heldLen_ = 0;
    }
    return n;
}

void TTextEncoder::Encode(std::string_view text, std::string& out) {
    // The body runs once even for an empty text, which gives a due mark its chance.
    do {
        const std::string_view chunk = text.substr(0, kChunk);
        const size_t old = out.size();
        out.resize(old + MaxFile(chunk.size()));
        const TTextStep step = Encode(chunk, out.data() + old, MaxFile(chunk.size()));
        // Cuts the worst-case room back to what was written, so the next piece follows without a
        // gap.
        out.resize(old + step.Written);
        text.remove_prefix(step.Read);
    } while (!text.empty());
}

void TTextEncoder::Finish(std::string& out) {
    char rest[kMinRoom];
    out.append(rest, Finish(rest, sizeof rest));
}
