// The progress line as the editor sees it: long passes over a text report through it. The
// application installs the real one; without it nothing is shown.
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
};

// The program-wide progress line, or nullptr.
extern TProgressReporter* EditorProgress;

// Starts the progress line for the lifetime of the object and stops it on every path out.
class TProgressScope {
public:
    explicit TProgressScope(const std::string& message);
    ~TProgressScope();
    TProgressScope(const TProgressScope&) = delete;
    TProgressScope& operator=(const TProgressScope&) = delete;
    // Bytes done of total, scaled into the 32-bit range of the bar.
    void Step(uint64_t total, uint64_t done);
};
