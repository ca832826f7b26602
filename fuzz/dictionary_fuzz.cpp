// libFuzzer target for the dictionary file reader: any bytes either load into a store that keeps
// its invariant (every word found where lookups look, order kept, the file written again reads
// back the same) or are refused with the store left exactly as it was.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>

#include "spell/dictionary.h"

namespace {
void Require(bool condition) {
    if (!condition) std::abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    TDictionary d;
    d.Reset("fuzz.wob");
    Require(d.Insert("Vorher"));
    const std::string before = d.Store();
    if (!d.Load(std::span(data, size))) {
        Require(d.Store() == before);
        Require(d.Contains("Vorher"));
        return 0;
    }
    std::string previous;
    for (int b = 0; b < d.BucketCount(); ++b) {
        for (int i = 0; i < d.Bucket(b).Count(); ++i) {
            std::string w(d.Bucket(b).At(i));
            Require(!w.empty() && (previous.empty() || previous < w));
            Require(d.FindBucket(w) == b);
            previous = w;
        }
    }
    const std::string body = d.Store();
    TDictionary again;
    Require(again.Load(std::span(reinterpret_cast<const uint8_t*>(body.data()), body.size())));
    Require(again.Store() == body);
    // The loaded store must take changes as any other: words from the input, in and out.
    for (size_t i = 0; i + 4 <= size && i < 64; i += 4) {
        std::string w(reinterpret_cast<const char*>(data + i), 4);
        if (d.Insert(w)) Require(d.Contains(w));
        if (i % 8 == 0) d.Remove(w);
    }
    return 0;
}
