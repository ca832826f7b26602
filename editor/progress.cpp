#include "editor/progress.h"

#include <vector>

#include "editor/editorcontext.h"

namespace {
// The messages of the scopes alive, the innermost last: a pass inside another (a question asked
// while a file loads) gives the line back to the outer pass when it ends.
std::vector<std::string>& OpenMessages() {
    static std::vector<std::string> messages;
    return messages;
}
}  // namespace

TProgressScope::TProgressScope(TEditorContext& context, const std::string& message)
    : context_(context) {
    OpenMessages().push_back(message);
    if (context_.Progress) context_.Progress->Start(message);
}

TProgressScope::~TProgressScope() {
    OpenMessages().pop_back();
    TProgressReporter* progress = context_.Progress;
    if (!progress) return;
    if (OpenMessages().empty())
        progress->Stop();
    else
        progress->Start(OpenMessages().back());
}

bool TProgressScope::Cancelled() { return context_.Progress && context_.Progress->Cancelled(); }

void TProgressScope::Step(uint64_t total, uint64_t done) {
    if (!context_.Progress || total == 0) return;
    // Texts beyond 2 GB do not fit the bar's range: scale both ends alike.
    while (total > 0x7FFFFFFF) {
        total >>= 1;
        done >>= 1;
    }
    context_.Progress->Step(static_cast<int32_t>(total - 1), static_cast<int32_t>(done));
}
