/*
 * Turns bytes into uuencoded text in memory, between a header line and a closing trailer. The text
 * is built 45 bytes at a time, and its exact length can be worked out beforehand. Encoding a file
 * uses that length to turn down an oversized result before any content is read. The length formula
 * and the encoder must therefore stay in step.
 */
#include "mailtools/uuencode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "sys/files.h"

namespace {

constexpr std::string_view LineBreak = "\r\n";
constexpr std::string_view Begin = "begin 644 ";
constexpr std::string_view Trailer = "`\r\nend\r\n";

// d must be 0 … 63; the callers mask or shift their bytes down to six bits.
char UUChar(uint8_t d) { return d == 0 ? '`' : static_cast<char>(' ' + d); }

// Closes the descriptor on each way out of the function that holds it; a returned errno is already
// copied by then.
struct TFd {
    int fd = -1;
    ~TFd() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

void UUEncodeLine(std::span<const uint8_t> block, std::string& out) {
    const size_t n = block.size();
    out += static_cast<char>(' ' + n);
    // Three bytes become four characters: 0x4D 0x61 0x6E split into 19, 22, 5, 46 and are written
    // as "3", "6", "%", "N".
    for (size_t j = 0; j < n; j += 3) {
        const uint8_t b0 = block[j];
        const uint8_t b1 = j + 1 < n ? block[j + 1] : 0;
        const uint8_t b2 = j + 2 < n ? block[j + 2] : 0;
        out += UUChar(b0 >> 2);
        out += UUChar(static_cast<uint8_t>(((b0 & 0x03) << 4) | (b1 >> 4)));
        out += UUChar(static_cast<uint8_t>(((b1 & 0x0F) << 2) | (b2 >> 6)));
        out += UUChar(b2 & 0x3F);
    }
    out += LineBreak;
}

uint64_t UUEncodedLength(uint64_t size, size_t nameLen) {
    const uint64_t full = size / UUBlockSize, rest = size % UUBlockSize;
    uint64_t length = Begin.size() + nameLen + LineBreak.size() + Trailer.size();
    // A full line takes 1 + 60 + 2 = 63 characters.
    length += full * (1 + UUBlockSize / 3 * 4 + LineBreak.size());
    // Rounds up to whole groups: 10 bytes left over make 4 groups, so 1 + 16 + 2 = 19 characters.
    if (rest) length += 1 + (rest + 2) / 3 * 4 + LineBreak.size();
    return length;
}

std::string UUEncode(std::string_view name, std::span<const uint8_t> data) {
    std::string text;
    text.reserve(UUEncodedLength(data.size(), name.size()));
    text += Begin;
    // One character for one, so the name keeps the length that UUEncodedLength counted.
    for (char c : name) text += static_cast<uint8_t>(c) < 0x20 || c == 0x7F ? '_' : c;
    text += LineBreak;
    for (size_t at = 0; at < data.size(); at += UUBlockSize)
        UUEncodeLine(data.subspan(at, std::min(UUBlockSize, data.size() - at)), text);
    text += Trailer;
    return text;
}

int UUEncodeFile(const std::string& path, std::string_view name, uint64_t maxTextLen,
                 std::string& text) {
    TFd file;
    // Without O_NONBLOCK, opening a pipe that has no writer would wait here, before its type can
    // be checked.
    file.fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (file.fd < 0) return errno;
    struct stat st;
    if (::fstat(file.fd, &st) != 0) return errno;
    if (S_ISDIR(st.st_mode)) return EISDIR;
    if (!S_ISREG(st.st_mode)) return EINVAL;
    const auto size = static_cast<uint64_t>(st.st_size);
    if (UUEncodedLength(size, name.size()) > maxTextLen) return ENOMEM;
    TFileContents contents;
    if (int err = contents.Load(file.fd, size)) return err;
    // The size was taken before reading; a different amount read means the file changed meanwhile.
    if (contents.Size() != size) return EIO;
    const auto* bytes = reinterpret_cast<const uint8_t*>(contents.Data());
    text = UUEncode(name, std::span(bytes, static_cast<size_t>(size)));
    return 0;
}
