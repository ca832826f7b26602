#include <cstring>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/textfile_chars.h"
#include "sys/textfile_runs.h"

namespace {

constexpr char32_t kByteOrderMark = 0xFEFF;

uint64_t CountLineFeeds(const uint8_t* p, const uint8_t* end) {
    static const TByteClass lineFeed(false, {'\n'});
    uint64_t n = 0;
    while ((p = lineFeed.Find(p, end)) != end) {
        ++n;
        ++p;
    }
    return n;
}

}  // namespace

void TTextScanner::Feed(std::string_view piece) {
    auto p = reinterpret_cast<const uint8_t*>(piece.data());
    const uint8_t* end = p + piece.size();
    scan_.Bytes += piece.size();
    if (!utf8_) {
        ScanBytes(p, end);
        return;
    }
    // A character begun in the last piece: its remaining bytes start this one.
    while (carryLen_ > 0 && p < end) {
        uint8_t joined[4];
        std::memcpy(joined, carry_, carryLen_);
        const size_t taken = std::min<size_t>(4 - carryLen_, static_cast<size_t>(end - p));
        std::memcpy(joined + carryLen_, p, taken);
        char32_t cp = 0;
        const int len = DecodeUtf8(
            std::string_view(reinterpret_cast<const char*>(joined), carryLen_ + taken), cp);
        if (len == 0) {
            std::memcpy(carry_ + carryLen_, p, taken);
            carryLen_ += taken;
            return;
        }
        if (len < 0) {
            EndUtf8();
            ScanBytes(p, end);
            return;
        }
        p += static_cast<size_t>(len) - carryLen_;
        carryLen_ = 0;
        CountChar(cp);
    }
    ScanUtf8(p, end);
}

void TTextScanner::ScanUtf8(const uint8_t* p, const uint8_t* end) {
    static const TByteClass special(true, {'\n', '\r', kPilcrowCode, kSectionCode});
    while (p < end) {
        const uint8_t* run = special.Find(p, end);
        if (run != p) {
            scan_.Chars += static_cast<uint64_t>(run - p);
            atStart_ = false;
            p = run;
            if (p == end) break;
        }
        const uint8_t b = *p;
        if (b == '\n' || b == '\r') {
            if (b == '\n') {
                ++scan_.LineFeeds;
            } else {
                hasCr_ = true;
            }
            ++scan_.Chars;
            atStart_ = false;
            ++p;
            continue;
        }
        if (b < 0x80) {
            // A raw 0x14 or 0x15 would be written back as ¶ or §: only the bytes form keeps it.
            EndUtf8();
            ScanBytes(p, end);
            return;
        }
        char32_t cp;
        int len;
        if (b >= 0xC2 && b <= 0xDF && end - p >= 2 && (p[1] & 0xC0) == 0x80) {
            cp = static_cast<char32_t>(((b & 0x1F) << 6) | (p[1] & 0x3F));
            len = 2;
        } else {
            len = DecodeUtf8(
                std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(end - p)),
                cp);
        }
        if (len == 0) {
            carryLen_ = static_cast<size_t>(end - p);
            std::memcpy(carry_, p, carryLen_);
            return;
        }
        if (len < 0) {
            EndUtf8();
            ScanBytes(p, end);
            return;
        }
        CountChar(cp);
        p += len;
    }
}

void TTextScanner::ScanBytes(const uint8_t* p, const uint8_t* end) {
    const auto n = static_cast<size_t>(end - p);
    scan_.LineFeeds += CountLineFeeds(p, end);
    if (!hasCr_ && n > 0 && std::memchr(p, '\r', n) != nullptr) hasCr_ = true;
}

void TTextScanner::CountChar(char32_t cp) {
    const bool first = atStart_;
    atStart_ = false;
    if (first && cp == kByteOrderMark) {
        scan_.Format.Bom = true;
        return;
    }
    ++scan_.Chars;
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
