// Text files: any bytes load without harm, and a file loaded in the form it was found in and saved
// unchanged gives back its bytes; any text saved and loaded again gives back the text. Loading
// goes through the real path, from a file in memory.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sys/textfile.h"
#include "sys/textfile_io.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

// A file in memory with a name the file system opens like any other.
struct TMemoryFile {
    TMemoryFile() : fd(::memfd_create("fuzz", 0)), path("/proc/self/fd/" + std::to_string(fd)) {}
    void Set(std::string_view bytes) const {
        Check(::ftruncate(fd, 0) == 0);
        Check(::pwrite(fd, bytes.data(), bytes.size(), 0) == static_cast<ssize_t>(bytes.size()));
    }
    int fd;
    std::string path;
};

// The text loaded from the file's bytes as they are: decoding and encoding give them back.
void LoadAndSaveUnchanged(std::string_view bytes) {
    static const TMemoryFile file;
    file.Set(bytes);
    const TTextScan scan = ScanText(bytes);
    for (const bool agree : {false, true}) {
        if (agree && scan.Missing.empty()) break;  // nothing to agree to: the same load again
        std::string text;
        TTextFormat format;
        bool asked = false;
        Check(LoadTextFile(file.path, text, format, [&](const std::vector<TMissingChar>& missing) {
                  asked = true;
                  Check(missing == scan.Missing);
                  return agree;
              }) == 0);
        Check(asked == !scan.Missing.empty());
        Check(format == scan.FormatFor(agree));
        Check(text == DecodeText(bytes, format));
        Check(text.size() == scan.TextLength(agree));
        static_cast<void>(HoldsUtf8Bytes(format, text));
        if (scan.Missing.empty() || !agree)
            Check(EncodeText(text, SaveFormat(format, text)) == bytes);
    }
}

// Read as a Windows text wherever it is 8-bit: whatever form it gets, the text is the decoding of
// the bytes in that form, and saved unchanged gives them back.
void LoadWindowsText(std::string_view bytes) {
    static const TMemoryFile file;
    file.Set(bytes);
    TLoadOptions options;
    options.ReadAsWindows = [](std::string_view) { return true; };
    std::string text;
    TTextFormat format;
    Check(LoadTextFile(file.path, text, format, options) == 0);
    Check(text == DecodeText(bytes, format));
    if (!format.Utf8) Check(EncodeText(text, SaveFormat(format, text)) == bytes);
}

// The bytes as a program text, saved in the form of a new text and read back.
void SaveAndLoad(std::string_view text) {
    const TTextFormat format = SaveFormat(TTextFormat{}, text);
    const std::string file = EncodeText(text, format);
    const TTextScan scan = ScanText(file);
    Check(scan.Missing.empty());
    std::string expected(text);
    // A text without any CR is read as a LF file: its lone LFs come back as line ends.
    if (text.find('\r') == std::string_view::npos) {
        expected.clear();
        for (const char c : text) expected += c == '\n' ? std::string("\r\n") : std::string(1, c);
    }
    Check(DecodeText(file, scan.Format) == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAndSaveUnchanged(bytes);
    LoadWindowsText(bytes);
    SaveAndLoad(bytes);
    return 0;
}
