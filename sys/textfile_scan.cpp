#include <cstring>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

}  // namespace

void TTextScanner::Feed(std::string_view piece) {
    auto p = reinterpret_cast<const uint8_t*>(piece.data());
    const uint8_t* end = p + piece.size();
    const uint64_t at = scan_.Bytes;
    scan_.Bytes += piece.size();
    if (!utf8_) {
        ScanBytes(p, end);
        return;
    }
    // A character begun in the last piece: its remaining bytes start this one. Its lead byte
    // was counted as a character there.
    while (carryLen_ > 0 && p < end) {
        char32_t cp = 0;
        const int len = JoinCarry(carry_, carryLen_, p, end, cp);
        if (len == 0) return;
        if (len < 0) {
            EndUtf8();
            ScanBytes(p, end);
            return;
        }
        CheckChar(cp, at - carryLen_);
        p += static_cast<size_t>(len) - carryLen_;
        carryLen_ = 0;
    }
    ScanUtf8(p, end,
             at + static_cast<uint64_t>(p - reinterpret_cast<const uint8_t*>(piece.data())));
}

// Line ends and characters are counted over the whole piece at once; only the bytes of 0x80 and
// up are then looked at one by one, to check the UTF-8 and find characters without a code.
void TTextScanner::ScanUtf8(const uint8_t* p, const uint8_t* end, uint64_t at) {
    if (p == end) return;
    const TByteCounts counts = CountBytes(p, end);
    scan_.LineFeeds += counts.LineFeeds;
    hasCr_ = hasCr_ || counts.Cr;
    if (counts.PilcrowOrSection) {
        // A raw 0x14 or 0x15 would be written back as ¶ or §: only the bytes form keeps it.
        EndUtf8();
        return;
    }
    scan_.Chars += static_cast<uint64_t>(end - p) - counts.Continuations;
    if (!counts.High) return;

    const int16_t* direct = DirectFileCodes();
    const uint8_t* q = p;
    while ((q = FindHigh(q, end)) != end) {
        const uint8_t b = *q;
        char32_t cp;
        int len;
        if (b >= 0xC2 && b <= 0xDF && end - q >= 2 && (q[1] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((b & 0x1F) << 6) | (q[1] & 0x3F));
            if (direct[cp] >= 0) {
                q += 2;
                continue;
            }
            len = 2;
        } else {
            len = DecodeUtf8(
                std::string_view(reinterpret_cast<const char*>(q), static_cast<size_t>(end - q)),
                cp);
        }
        if (len == 0) {
            carryLen_ = static_cast<size_t>(end - q);
            std::memcpy(carry_, q, carryLen_);
            return;
        }
        if (len < 0) {
            EndUtf8();
            return;
        }
        CheckChar(cp, at + static_cast<uint64_t>(q - p));
        q += len;
    }
}

void TTextScanner::ScanBytes(const uint8_t* p, const uint8_t* end) {
    const TByteCounts counts = CountBytes(p, end);
    scan_.LineFeeds += counts.LineFeeds;
    hasCr_ = hasCr_ || counts.Cr;
}

// Looks at a character of U+0080 and up that starts at file offset at.
void TTextScanner::CheckChar(char32_t cp, uint64_t at) {
    if (at == 0 && cp == kByteOrderMark) {
        scan_.Format.Bom = true;
        --scan_.Chars;
        return;
    }
    if (FileCharToCp437(cp) >= 0) return;
    auto [it, added] = missingIndex_.try_emplace(cp, scan_.Missing.size());
    if (added) scan_.Missing.push_back({cp, std::string(ProposedReplacement(cp)), 0});
    ++scan_.Missing[it->second].Count;
}

void TTextScanner::EndUtf8() {
    utf8_ = false;
    carryLen_ = 0;
    scan_.Missing.clear();
    missingIndex_.clear();
    scan_.Chars = 0;
    scan_.Format.Bom = false;
}

TTextScan TTextScanner::Finish() {
    if (utf8_ && carryLen_ > 0) EndUtf8();
    scan_.Format.LfOnly = !hasCr_;
    scan_.Format.Utf8 = utf8_;
    TTextScan result = std::move(scan_);
    *this = TTextScanner();
    return result;
}

TTextScan ScanText(std::string_view bytes) {
    TTextScanner scanner;
    scanner.Feed(bytes);
    return scanner.Finish();
}
