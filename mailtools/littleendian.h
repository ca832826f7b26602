// Reading and writing the little-endian numbers of the program's fixed file layouts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Reads the bytes of a file front to back; every read checks that the bytes are there.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}

    [[nodiscard]] bool U8(uint8_t& v) {
        if (bytes_.size() - pos_ < 1) return false;
        v = static_cast<uint8_t>(bytes_[pos_++]);
        return true;
    }
    [[nodiscard]] bool U16(uint16_t& v) {
        if (bytes_.size() - pos_ < 2) return false;
        v = static_cast<uint16_t>(static_cast<uint8_t>(bytes_[pos_]) |
                                  static_cast<uint8_t>(bytes_[pos_ + 1]) << 8);
        pos_ += 2;
        return true;
    }
    [[nodiscard]] bool I16(int16_t& v) {
        uint16_t u = 0;
        if (!U16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    // A length byte and that many characters.
    [[nodiscard]] bool ShortString(std::string& s) {
        uint8_t n = 0;
        if (!U8(n) || bytes_.size() - pos_ < n) return false;
        s.assign(bytes_.substr(pos_, n));
        pos_ += n;
        return true;
    }
    size_t Left() const { return bytes_.size() - pos_; }

private:
    std::string_view bytes_;
    size_t pos_ = 0;
};

inline void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// A length byte and at most 255 characters.
inline void PutShortString(std::string& out, std::string_view s) {
    s = s.substr(0, 255);
    out.push_back(static_cast<char>(s.size()));
    out.append(s);
}
