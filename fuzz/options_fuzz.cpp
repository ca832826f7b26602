// The options file: any bytes give settings no dialog trips on, and the settings written back read
// the same.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/config.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int fd = ::memfd_create("options", 0);
    static const std::string path = "/proc/self/fd/" + std::to_string(fd);
    Check(::ftruncate(fd, 0) == 0);
    Check(::pwrite(fd, data, size, 0) == static_cast<ssize_t>(size));

    TConfig config;
    Check(LoadOptions(config, path));
    Check(config.LineLength >= 20 && config.LineLength <= 200);
    Check(config.TabWidth <= 40);
    Check(config.PaletteString().size() == kPaletteSize);
    Check(config.Dictionary().size() <= 255);

    TConfig again;
    const auto bytes = config.ToBytes();
    again.OverlayBytes(bytes);
    again.Sanitize();
    Check(again.ToBytes() == bytes);
    return 0;
}
