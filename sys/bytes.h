// Reading and writing the little-endian numbers and short strings of the program's fixed file
// layouts (dictionary, address book, help, settings, history).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Reads the bytes of a file front to back. Every read first checks that its bytes are there; a
// read that fails leaves the reader failed for good, so a caller may test once at the end.
class TByteReader {
public:
    explicit TByteReader(std::string_view bytes) : bytes_(bytes) {}
    explicit TByteReader(std::span<const uint8_t> bytes)
        : bytes_(reinterpret_cast<const char*>(bytes.data()), bytes.size()) {}

    [[nodiscard]] bool U8(uint8_t& v) {
        if (!Have(1)) return false;
        v = Byte(0);
        pos_ += 1;
        return true;
    }
    [[nodiscard]] bool U16(uint16_t& v) {
        if (!Have(2)) return false;
        v = static_cast<uint16_t>(Byte(0) | (Byte(1) << 8));
        pos_ += 2;
        return true;
    }
    [[nodiscard]] bool I16(int16_t& v) {
        uint16_t u = 0;
        if (!U16(u)) return false;
        v = static_cast<int16_t>(u);
        return true;
    }
    [[nodiscard]] bool U32(uint32_t& v) {
        if (!Have(4)) return false;
        v = Byte(0) | (Byte(1) << 8) | (Byte(2) << 16) | (uint32_t{Byte(3)} << 24);
        pos_ += 4;
        return true;
    }
    // n bytes as they stand, seen in place.
    [[nodiscard]] bool Bytes(size_t n, std::string_view& out) {
        if (!Have(n)) return false;
        out = bytes_.substr(pos_, n);
        pos_ += n;
        return true;
    }
    [[nodiscard]] bool Bytes(size_t n, std::string& out) {
        std::string_view view;
        if (!Bytes(n, view)) return false;
        out.assign(view);
        return true;
    }
    // A length byte and that many characters.
    [[nodiscard]] bool ShortString(std::string& s) {
        uint8_t n = 0;
        return U8(n) && Bytes(n, s);
    }

    size_t Position() const { return pos_; }
    size_t Left() const { return bytes_.size() - pos_; }
    // Every read succeeded and nothing is left.
    bool AtEnd() const { return ok_ && pos_ == bytes_.size(); }

private:
    bool Have(size_t n) {
        if (ok_ && bytes_.size() - pos_ >= n) return true;
        ok_ = false;
        return false;
    }
    uint32_t Byte(size_t i) const { return static_cast<uint8_t>(bytes_[pos_ + i]); }

    std::string_view bytes_;
    size_t pos_ = 0;
    bool ok_ = true;
};

inline void PutU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

inline void PutU32(std::string& out, uint32_t v) {
    PutU16(out, static_cast<uint16_t>(v & 0xFFFF));
    PutU16(out, static_cast<uint16_t>(v >> 16));
}

// A length byte and at most 255 characters.
inline void PutShortString(std::string& out, std::string_view s) {
    s = s.substr(0, 255);
    out.push_back(static_cast<char>(s.size()));
    out.append(s);
}

// The number in two bytes at the start of bytes, which must hold them.
inline uint16_t U16At(const uint8_t* bytes) {
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}
inline void PutU16At(uint8_t* bytes, uint16_t v) {
    bytes[0] = static_cast<uint8_t>(v & 0xFF);
    bytes[1] = static_cast<uint8_t>(v >> 8);
}
