// The history file: any bytes are taken whole or not at all, and what was taken reads back the
// same and takes new entries within its capacity.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sys/unicode.h"
#include "tv/historystore.h"

namespace {

void Check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    THistoryStore store;
    store.Add(7, "bleibt");
    const std::vector<uint8_t> before = store.Bytes();
    if (!ReadHistoryFile(file, store)) {
        Check(store.Bytes() == before);
        return 0;
    }
    Check(store.Bytes().size() <= THistoryStore::kCapacity);
    THistoryStore again;
    Check(ReadHistoryFile(HistoryFileBytes(store), again));
    Check(again.Bytes() == store.Bytes());
    for (int id = 0; id < 256; ++id) {
        const auto list = static_cast<uint8_t>(id);
        const int count = store.Count(list);
        // An entry holds at most 255 characters of the file (more bytes once in UTF-8).
        for (int i = 0; i < count; ++i) Check(CountChars(store.Entry(list, i)) <= 255);
        Check(store.Entry(list, count).empty());
    }
    store.Add(1, file.substr(0, 300));
    Check(store.Bytes().size() <= THistoryStore::kCapacity);
    return 0;
}
