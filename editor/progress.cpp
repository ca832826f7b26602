#include "editor/progress.h"

#include "editor/editorcontext.h"

TProgressScope::TProgressScope(TEditorContext& context, const std::string& message)
    : context_(context) {
    context_.ProgressMessages.push_back(message);
    if (context_.Progress) context_.Progress->Start(message);
}

// A pass inside another (a question asked while a file loads) gives the line back to the outer
// pass when it ends.
TProgressScope::~TProgressScope() {
    std::vector<std::string>& open = context_.ProgressMessages;
    open.pop_back();
    TProgressReporter* progress = context_.Progress;
    if (!progress) return;
    if (open.empty())
        progress->Stop();
    else
        progress->Start(open.back());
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
