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

// The text loaded from the file's bytes as they are: decoding and encoding give them back, and
// the form can store every character of it.
void LoadAndSaveUnchanged(std::string_view bytes) {
    static const TMemoryFile file;
    file.Set(bytes);
    std::string text;
    TTextFormat format;
    Check(LoadTextFile(file.path, text, format) == 0);
    Check(text == DecodeText(bytes, format));
    Check(UnstorableChars(format, text).empty());
    Check(EncodeText(text, SaveFormat(format, text)) == bytes);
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
    if (!format.WindowsUmlauts) Check(EncodeText(text, SaveFormat(format, text)) == bytes);
}

// Any bytes as a program text, saved in the form of a new text and read back: a text the program
// made (valid UTF-8 and escapes) comes back unchanged.
void SaveAndLoad(std::string_view bytes) {
    const std::string text = DecodeText(bytes, TTextFormat{.LfOnly = false});
    const TTextFormat format = SaveFormat(TTextFormat{}, text);
    const std::string file = EncodeText(text, format);
    Check(DecodeText(file, format) == text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    LoadAndSaveUnchanged(bytes);
    LoadWindowsText(bytes);
    SaveAndLoad(bytes);
    return 0;
}
