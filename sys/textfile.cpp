#include "sys/textfile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>
#include <stdexcept>

#include "sys/files.h"
#include "sys/textfile_runs.h"

namespace {

// The whole of a regular file: 0 or an errno value (EISDIR for a directory, EINVAL for a device
// or pipe, which may never end). Reads to the end even when the file grows meanwhile.
int ReadWholeFile(const std::string& path, std::string& bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return errno;
    struct stat st;
    int err = ::fstat(fd, &st) != 0  ? errno
              : S_ISDIR(st.st_mode)  ? EISDIR
              : !S_ISREG(st.st_mode) ? EINVAL
                                     : 0;
    if (err == 0) {
        try {
            // One byte more than the size tells the end of the file without another call.
            bytes.resize(static_cast<size_t>(st.st_size) + 1);
            size_t got = 0;
            for (;;) {
                if (got == bytes.size()) bytes.resize(bytes.size() * 2);
                const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
                if (n < 0) {
                    if (errno == EINTR) continue;
                    err = errno;
                    break;
                }
                if (n == 0) break;
                got += static_cast<size_t>(n);
            }
            bytes.resize(err == 0 ? got : 0);
        } catch (const std::bad_alloc&) {
            err = ENOMEM;
        } catch (const std::length_error&) {
            err = ENOMEM;
        }
    }
    ::close(fd);
    return err;
}

}  // namespace

TTextFormat TTextScan::FormatFor(bool replace) const {
    if (Missing.empty() || replace) return Format;
    return {.LfOnly = Format.LfOnly, .Utf8 = false, .Bom = false};
}

uint64_t TTextScan::TextLength(bool replace) const {
    const TTextFormat format = FormatFor(replace);
    const uint64_t lineEnds = format.LfOnly ? LineFeeds : 0;
    if (!format.Utf8) return Bytes + lineEnds;
    uint64_t length = Chars + lineEnds;
    for (const TMissingChar& m : Missing) {
        length = length - m.Count + m.Count * m.Replacement.size();
    }
    return length;
}

TTextFormat SaveFormat(const TTextFormat& loaded, std::string_view text, std::string_view more) {
    if (!loaded.LfOnly) return loaded;
    bool crOpen = false;
    bool paired = true;
    for (std::string_view part : {text, more}) {
        const auto p = reinterpret_cast<const uint8_t*>(part.data());
        paired = LineEndsPaired(p, p + part.size(), crOpen) && paired;
    }
    if (paired && !crOpen) return loaded;
    return {.LfOnly = false, .Utf8 = loaded.Utf8, .Bom = loaded.Bom};
}

std::string DecodeText(std::string_view bytes, const TTextFormat& format) {
    TTextDecoder decoder(format);
    std::string text;
    text.reserve(bytes.size() + bytes.size() / 16 + TTextDecoder::MaxText(64 * 1024));
    decoder.Decode(bytes, text);
    decoder.Finish(text);
    return text;
}

std::string EncodeText(std::string_view text, const TTextFormat& format) {
    TTextEncoder encoder(format);
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 8 + TTextEncoder::MaxFile(64 * 1024));
    encoder.Encode(text, bytes);
    encoder.Finish(bytes);
    return bytes;
}

int LoadTextFile(const std::string& path, std::string& text, TTextFormat& format,
                 const std::function<bool(const TTextScan&)>& agree) {
    try {
        std::string bytes;
        if (const int err = ReadWholeFile(path, bytes); err != 0) return err;
        const TTextScan scan = ScanText(bytes);
        const bool replace = !scan.Missing.empty() && agree && agree(scan);
        const TTextFormat chosen = scan.FormatFor(replace);
        std::string decoded;
        decoded.resize(scan.TextLength(replace));
        TTextDecoder decoder(chosen);
        const TTextStep step = decoder.Decode(bytes, decoded.data(), decoded.size());
        const size_t rest =
            decoder.Finish(decoded.data() + step.Written, decoded.size() - step.Written);
        // The length comes from the same bytes, so it fits; were it ever short, nothing is cut.
        if (step.Read != bytes.size() || step.Written + rest != decoded.size()) {
            decoded = DecodeText(bytes, chosen);
        }
        text = std::move(decoded);
        format = chosen;
        return 0;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return ENOMEM;
    }
}

int SaveTextFile(const std::string& path, std::string_view text, const TTextFormat& format) {
    try {
        return WriteFileReplacing(path, EncodeText(text, SaveFormat(format, text)));
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    } catch (const std::length_error&) {
        return ENOMEM;
    }
}
