// The editor's keys on large mail-like texts held in a window on the memory screen: jumping to
// the end, paging, the cursor keys at the end, and typing at the end and in the middle. Each figure
// is time per key.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "editor/editorcontext.h"
#include "editor/filetexteditor.h"
#include "editor/indicator.h"
#include "editor/longscrollbar.h"
#include "tv/desktop.h"
#include "tv/driver/memoryconsole.h"
#include "tv/program.h"
#include "tv/window.h"

namespace {

// About 70 characters a line, every fifth line quoted and every 23rd doubly quoted, CR LF.
const std::string& MailText(size_t bytes) {
    // One text is kept for each size, so benchmarks that ask for the same number of megabytes
    // share it. A std::map does not move its elements, so a reference handed out earlier stays
    // valid when another size is added.
    static std::map<size_t, std::string> texts;
    std::string& t = texts[bytes];
    if (t.empty()) {
        // The last line starts below bytes and adds at most 77 more: up to 65 characters, then a
        // word and space of at most 10, then CR LF. The spare 100 therefore rules out a
        // reallocation.
        t.reserve(bytes + 100);
        const char* words[] = {"Hallo", "Welt,",  "die", "Nachricht", "kam", "gestern", "an;",
                               "danke", "*sehr*", "für", "_alles_",   "und", "bis",     "bald."};
        for (size_t line = 0; t.size() < bytes; ++line) {
            size_t start = t.size();
            if (line % 23 == 0)
                t += ">> ";
            else if (line % 5 == 0)
                t += "> ";
            // Each line starts one word further into the list than the line before, and the quote
            // prefix counts towards the 66.
            for (size_t w = line; t.size() - start < 66; ++w) {
                t += words[w % std::size(words)];
                t += ' ';
            }
            t += "\r\n";
        }
    }
    return t;
}

// The program's file editor on an untitled text: its block grows as the program's does.
class TBenchEditor : public TFileTextEditor {
public:
    using TFileTextEditor::TFileTextEditor;
};

class TMailWindow : public TWindow {
public:
    using TWindow::TWindow;
    const TPalette& GetPalette() const override {
        static const TPalette p = "\x08\x09\x0A\x0B\x0C\x0D\x0E\x0F\x80\x81\x82\x83\x84";
        return p;
    }
};

// An 80 × 25 program with one editor window holding the text.
struct TEditorSetup {
    TEditorContext context;
    // Declared before app, so the console exists before the program that uses it and is destroyed
    // after it.
    TMemoryConsole console{80, 25};
    std::unique_ptr<TProgram> app;
    // Not owned here: the window owns the editor once it is inserted.
    TBenchEditor* editor = nullptr;

    explicit TEditorSetup(const std::string& text) {
        console.SetNonBlocking(true);
        app = std::make_unique<TProgram>(console);
        app->InitViews();
        TRect r = app->DeskTop->GetExtent();
        auto w = std::make_unique<TMailWindow>(r, "Bench", 1);
        const int ww = r.Width(), wh = r.Height();
        auto* h = static_cast<TScrollBar*>(
            w->Insert(std::make_unique<TScrollBar>(TRect(18, wh - 1, ww - 2, wh))));
        auto* v = static_cast<TScrollBar*>(
            w->Insert(std::make_unique<TLongScrollBar>(TRect(ww - 1, 1, ww, wh - 1))));
        auto* ind = static_cast<TPositionIndicator*>(
            w->Insert(std::make_unique<TPositionIndicator>(TRect(2, wh - 1, 16, wh))));
        TRect inner = w->GetExtent();
        inner.Grow(-1, -1);
        editor = static_cast<TBenchEditor*>(
            w->Insert(std::make_unique<TBenchEditor>(inner, h, v, ind, "", context)));
        const auto n = static_cast<uint32_t>(text.size());
        if (!editor->SetBufSize(n)) return;
        std::memcpy(editor->BufferData() + editor->BufSize() - n, text.data(), n);
        editor->SetBufLen(n);
        app->DeskTop->Insert(std::move(w))->Select();
    }
    void Key(uint16_t code, uint16_t shift = 0) {
        TEvent e = TEvent::Key(code, shift);
        app->HandleEvent(e);
    }
};

size_t Megabytes(const benchmark::State& state) {
    return static_cast<size_t>(state.range(0)) << 20;
}

void BM_CtrlQC_TextEnd(benchmark::State& state) {
    TEditorSetup s(MailText(Megabytes(state)));
    for (auto _ : state) {
        state.PauseTiming();
        s.editor->SetCurPtr(0, 0);
        s.editor->TrackCursor(false);
        state.ResumeTiming();
        s.Key(0x11, kbCtrlShift);
        s.Key('c');
    }
    state.counters["lines"] = s.editor->Limit().Y;
}

void BM_PageDown(benchmark::State& state) {
    TEditorSetup s(MailText(Megabytes(state)));
    constexpr int kPages = 200;
    for (auto _ : state) {
        state.PauseTiming();
        s.editor->SetCurPtr(0, 0);
        s.editor->TrackCursor(false);
        state.ResumeTiming();
        // 200 pages on a 25-row screen are at most 5000 lines, far fewer than even the 10 MB text
        // holds, so no key is pressed at the end of the text.
        for (int i = 0; i < kPages; ++i) s.Key(kbPgDn);
    }
    state.SetItemsProcessed(state.iterations() * kPages);
}

// Typing 1000 characters at one place; the first key after the jump moves the gap there, which
// the "first key" figure shows on its own.
void Typing(benchmark::State& state, bool middle) {
    TEditorSetup s(MailText(Megabytes(state)));
    if (middle) {
        s.editor->SetCurPtr(s.editor->LineStart(s.editor->BufLen() / 2), 0);
        s.editor->TrackCursor(true);
    } else {
        s.Key(kbCtrlPgDn);
    }
    auto t0 = std::chrono::steady_clock::now();
    s.Key('x');
    state.counters["first key ms"] =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    constexpr int kKeys = 1000;
    double slowest = 0;
    for (auto _ : state) {
        for (int i = 0; i < kKeys; ++i) {
            auto k0 = std::chrono::steady_clock::now();
            s.Key(i % 70 == 69 ? kbEnter : static_cast<uint16_t>('a' + i % 26));
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - k0)
                                            .count());
        }
    }
    state.counters["slowest key ms"] = slowest;
    state.SetItemsProcessed(state.iterations() * kKeys);
}

// The cursor keys at the end of the text: left, up, right, down, Home, End, one after another.
void BM_CursorKeysAtEnd(benchmark::State& state) {
    TEditorSetup s(MailText(Megabytes(state)));
    s.Key(kbCtrlPgDn);
    const uint16_t keys[] = {kbLeft, kbUp, kbRight, kbDown, kbHome, kbEnd};
    double slowest = 0;
    for (auto _ : state) {
        for (uint16_t key : keys) {
            auto k0 = std::chrono::steady_clock::now();
            s.Key(key);
            slowest = std::max(slowest, std::chrono::duration<double, std::milli>(
                                            std::chrono::steady_clock::now() - k0)
                                            .count());
        }
    }
    state.counters["slowest key ms"] = slowest;
    state.SetItemsProcessed(state.iterations() * std::size(keys));
}

void BM_TypeAtEnd(benchmark::State& state) { Typing(state, false); }
void BM_TypeInMiddle(benchmark::State& state) { Typing(state, true); }

BENCHMARK(BM_CtrlQC_TextEnd)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PageDown)->Arg(10)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CursorKeysAtEnd)->Arg(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TypeAtEnd)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TypeInMiddle)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
