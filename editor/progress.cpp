#include "editor/progress.h"

TProgressReporter* EditorProgress = nullptr;

TProgressScope::TProgressScope(const std::string& message) {
    if (EditorProgress) EditorProgress->Start(message);
}

TProgressScope::~TProgressScope() {
    if (EditorProgress) EditorProgress->Stop();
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
