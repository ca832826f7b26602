// The progress line as the editor's passes drive it, also one pass inside another.
#include "editor/progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editor/editorcontext.h"

namespace {

// Records the calls that nested progress scopes make on a reporter, as strings in order. When the
// inner scope ends, the outer message is started again; the line stops when the outer scope ends.
struct TRecorder : TProgressReporter {
    std::vector<std::string> Calls;
    void Start(const std::string& message) override { Calls.push_back("start " + message); }
    void Step(int32_t max, int32_t done) override {
        Calls.push_back("step " + std::to_string(done) + "/" + std::to_string(max));
    }
    void Stop() override { Calls.push_back("stop"); }
};

TEST(Progress, AnInnerPassGivesTheLineBackToTheOuterOne) {
    TRecorder recorder;
    TEditorContext context;
    context.Progress = &recorder;
    {
        // The block closes before the comparison, so that the outer scope's destructor has already
        // added "stop".
        TProgressScope outer(context, "Lade...");
        outer.Step(100, 10);
        {
            TProgressScope inner(context, "Suche Windows-Umlaute...");
            inner.Step(4, 4);
        }
        outer.Step(100, 60);
    }
    // The reporter gets the total less one as its maximum: Step(100, 10) arrives as 10/99, and a
    // finished Step(4, 4) as 4/3.
    EXPECT_EQ(recorder.Calls, (std::vector<std::string>{
                                  "start Lade...", "step 10/99", "start Suche Windows-Umlaute...",
                                  "step 4/3", "start Lade...", "step 60/99", "stop"}));
}

}  // namespace
