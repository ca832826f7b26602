// The progress line as the editor sees it: long passes over a text report through it. The
// application puts the real one into its editor context; without it nothing is shown.
#pragma once

#include <cstdint>
#include <string>

class TProgressReporter {
public:
    virtual ~TProgressReporter() = default;
    // Shows message with an empty bar.
    virtual void Start(const std::string& message) = 0;
    // done of 0 … max, redrawn at once.
    virtual void Step(int32_t max, int32_t done) = 0;
    virtual void Stop() = 0;
    // Whether the user asked to stop the pass (Esc) since it started; what else was typed
    // meanwhile is kept for afterwards. Only passes that can be given up safely ask.
    virtual bool Cancelled() { return false; }
};

struct TEditorContext;

// Starts the context's progress line for the lifetime of the object and stops it on every path
// out. The context must outlive the scope.
class TProgressScope {
public:
    TProgressScope(TEditorContext& context, const std::string& message);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;
    // Bytes done of total, scaled into the 32-bit range of the bar.
    void Step(uint64_t total, uint64_t done);
    // Whether the user asked to stop (TProgressReporter::Cancelled).
    bool Cancelled();

private:
    TEditorContext& context_;
};
