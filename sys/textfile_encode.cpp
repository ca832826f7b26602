/*
 * Turns program text into the bytes of a file in the form the format names. Each Encode call takes
 * as much text as the room allows and reports how much it read and wrote; the caller passes the
 * rest again and calls Finish once after the last piece. Between calls the encoder remembers only
 * a byte order mark still due and a CR that ended a piece, so text may be cut anywhere.
 */
#include <algorithm>
#include <cstring>

#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr size_t kByteOrderMarkLen = 3;
constexpr size_t kChunk = 64 * 1024;

}  // namespace

// Bom counts only together with Utf8; the other forms never get a mark.
TTextEncoder::TTextEncoder(const TTextFormat& format)
    : format_(format), bomDue_(format.Utf8 && format.Bom) {}

TTextStep TTextEncoder::Encode(std::string_view text, char* out, size_t room) {
    const auto start = reinterpret_cast<const uint8_t*>(text.data());
    const uint8_t* p = start;
    const uint8_t* end = start + text.size();
    char* o = out;
    char* oend = out + room;

    if (bomDue_) {
        // With less than three bytes of room no text is taken and the mark stays due.
        if (room < kByteOrderMarkLen) return {};
        std::memcpy(o, kByteOrderMark, kByteOrderMarkLen);
        o += kByteOrderMarkLen;
        bomDue_ = false;
    }
    // The first byte of this piece decides the held CR: "a\r" then "\nb" gives "a\nb". A byte
    // other than LF is left for the loops below, which wait while a CR is still held for lack of
    // room.
    if (pendingCr_ && p < end && o < oend) {
        if (*p == '\n') {
            *o++ = '\n';
            ++p;
        } else {
            *o++ = '\r';
        }
        pendingCr_ = false;
    }

    if (format_.Windows && !format_.Utf8) {
        static const TByteClass windowsLf(true, {'\r', kPilcrowCode, kSectionCode});
        static const TByteClass windows(true, {kPilcrowCode, kSectionCode});
        const TByteClass& stop = format_.LfOnly ? windowsLf : windows;
        const int16_t* windowsBytes = WindowsBytes();
        while (p < end && !pendingCr_) {
            stop.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            if (*p == '\r') {
                if (p + 1 == end) {
                    pendingCr_ = true;
                    ++p;
                    break;
                }
                // In CR CR LF the first CR stays and the pair after it becomes LF, giving CR LF.
                const bool pair = p[1] == '\n';
                *o++ = pair ? '\n' : '\r';
                p += pair ? 2 : 1;
                continue;
            }
            // SaveFormat keeps codes Windows-1252 lacks out of this form.
            const int16_t byte = windowsBytes[*p];
            *o++ = static_cast<char>(byte >= 0 ? byte : '?');
            ++p;
        }
    } else if (!format_.Utf8 && !format_.LfOnly) {
        const size_t n = std::min(static_cast<size_t>(end - p), static_cast<size_t>(oend - o));
        // An empty view may hold a null pointer, which memcpy must not get even for zero bytes.
        if (n > 0) std::memcpy(o, p, n);
        p += n;
        o += n;
    } else if (!pendingCr_) {
        static const TByteClass utf8Lf(true, {'\r', kPilcrowCode, kSectionCode});
        static const TByteClass utf8(true, {kPilcrowCode, kSectionCode});
        // High bytes belong to the runs here, so only UTF-8 reaches the table below.
        static const TByteClass bytesLf(false, {'\r'});
        const TByteClass& stop = !format_.Utf8 ? bytesLf : format_.LfOnly ? utf8Lf : utf8;
        const TFileBytes* fileBytes = Cp437FileBytes();
        while (p < end) {
            stop.CopyRun(p, end, o, oend);
            if (p == end || o == oend) break;
            const uint8_t b = *p;
            if (b == '\r') {
                // CR LF is the line end; any other CR is a character and stays one.
                if (p + 1 == end) {
                    pendingCr_ = true;
                    ++p;
                    break;
                }
                const bool pair = p[1] == '\n';
                *o++ = pair ? '\n' : '\r';
                p += pair ? 2 : 1;
                continue;
            }
            const TFileBytes& bytes = fileBytes[b];
            // A character is never split: one that does not fit waits, unread, for the next call.
            if (static_cast<size_t>(oend - o) < bytes.Len) break;
            std::memcpy(o, bytes.Bytes, bytes.Len);
            o += bytes.Len;
            ++p;
        }
    }
    // A held CR counts as read but not written: "a\r" with LfOnly gives 2 and 1.
    return {static_cast<size_t>(p - start), static_cast<size_t>(o - out)};
}

size_t TTextEncoder::Finish(char* out, size_t room) {
    size_t n = 0;
    // Still due when Encode was never called, as for an empty text.
    if (bomDue_ && room >= kByteOrderMarkLen) {
        std::memcpy(out, kByteOrderMark, kByteOrderMarkLen);
        n = kByteOrderMarkLen;
        bomDue_ = false;
    }
    if (pendingCr_ && n < room) {
        out[n++] = '\r';
        pendingCr_ = false;
    }
    return n;
}

void TTextEncoder::Encode(std::string_view text, std::string& out) {
    do {
        const std::string_view chunk = text.substr(0, kChunk);
        const size_t old = out.size();
        out.resize(old + MaxFile(chunk.size()));
        const TTextStep step = Encode(chunk, out.data() + old, MaxFile(chunk.size()));
        out.resize(old + step.Written);
        // Only what was read is dropped, so an unread rest starts the next chunk.
        text.remove_prefix(step.Read);
    } while (!text.empty());
}

void TTextEncoder::Finish(std::string& out) {
    char rest[kMinRoom];
    out.append(rest, Finish(rest, sizeof rest));
}
