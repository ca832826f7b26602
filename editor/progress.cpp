#include "editor/progress.h"

#include <vector>

TProgressReporter* EditorProgress = nullptr;

namespace {
// The messages of the scopes alive, the innermost last: a pass inside another (a question asked
// while a file loads) gives the line back to the outer pass when it ends.
std::vector<std::string>& OpenMessages() {
    static std::vector<std::string> messages;
    return messages;
}
}  // namespace

TProgressScope::TProgressScope(const std::string& message) {
    OpenMessages().push_back(message);
    if (EditorProgress) EditorProgress->Start(message);
}

TProgressScope::~TProgressScope() {
    OpenMessages().pop_back();
    if (!EditorProgress) return;
    if (OpenMessages().empty())
        EditorProgress->Stop();
    else
        EditorProgress->Start(OpenMessages().back());
}

void TProgressScope::Step(uint64_t total, uint64_t done) {
    if (!EditorProgress || total == 0) return;
    // Texts beyond 2 GB do not fit the bar's range: scale both ends alike.
    while (total > 0x7FFFFFFF) {
        total >>= 1;
        done >>= 1;
    }
    EditorProgress->Step(static_cast<int32_t>(total - 1), static_cast<int32_t>(done));
}
