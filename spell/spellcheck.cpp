#include "spell/spellcheck.h"

#include <algorithm>

#include "editor/texteditor.h"
#include "editor/wordchars.h"
#include "spell/dictionary.h"

namespace {
constexpr size_t kMaxWord = 255;
constexpr size_t kMaxProposal = 36;

// Walks the words of a text as the spell check does, and answers for each whether it is left
// out because of its line. The quote test of a line is made once per line.
class TWordWalker {
public:
    TWordWalker(const TTextEditor& e, bool skipQuotes) : e_(e), skipQuotes_(skipQuotes) {}

    bool IsWord(uint32_t p) const { return WordChars[e_.BufChar(p)]; }

    // The start of the next word: past the word characters at p, then past the others.
    uint32_t NextWordStart(uint32_t p) const {
        const uint32_t len = e_.BufLen;
        while (p < len && IsWord(p)) ++p;
        while (p < len && !IsWord(p)) ++p;
        return p;
    }
    uint32_t WordEnd(uint32_t p) const {
        const uint32_t len = e_.BufLen;
        while (p < len && IsWord(p)) ++p;
        return p;
    }
    // The last word of the text (at most one character follows it), or no word at all.
    bool IsLast(uint32_t p, uint32_t end) const {
        return end == p || static_cast<int64_t>(end) >= static_cast<int64_t>(e_.BufLen) - 1;
    }
    bool Skipped(uint32_t p) {
        if (!(p >= lineStart_ && p <= lineEnd_ && valid_)) {
            lineStart_ = e_.LineStart(p);
            lineEnd_ = e_.LineEnd(p);
            quoted_ = e_.IsQuotedLine(lineStart_, lineEnd_, firstQuote_);
            valid_ = true;
        }
        if (!quoted_) return false;
        return skipQuotes_ || static_cast<int64_t>(p) < firstQuote_;
    }
    std::string_view Word(uint32_t p, uint32_t end) {
        size_t n = std::min<size_t>(end - p, kMaxWord);
        for (size_t i = 0; i < n; ++i)
            buf_[i] = static_cast<char>(e_.BufChar(p + static_cast<uint32_t>(i)));
        return std::string_view(buf_, n);
    }

private:
    const TTextEditor& e_;
    bool skipQuotes_;
    bool valid_ = false;
    bool quoted_ = false;
    uint32_t lineStart_ = 0, lineEnd_ = 0;
    int64_t firstQuote_ = -1;
    char buf_[kMaxWord];
};
}  // namespace

std::optional<TWordRange> NextUnknownWord(const TTextEditor& editor, const TDictionary& dictionary,
                                          uint32_t from, bool skipQuotes) {
    TWordWalker walk(editor, skipQuotes);
    uint32_t p = from;
    for (;;) {
        p = walk.NextWordStart(p);
        const uint32_t end = walk.WordEnd(p);
        const bool last = walk.IsLast(p, end);
        if (!walk.Skipped(p) && !dictionary.Contains(walk.Word(p, end))) return TWordRange{p, end};
        if (last) return std::nullopt;
    }
}

TLearnOutcome LearnWords(const TTextEditor& editor, TDictionary& dictionary, bool skipQuotes,
                         const std::function<void(int32_t)>& learned,
                         const std::function<bool()>& stop) {
    TLearnOutcome outcome;
    TWordWalker walk(editor, skipQuotes);
    // The first word counts too, also behind leading separators.
    uint32_t p = walk.IsWord(0) ? 0 : walk.NextWordStart(0);
    for (;;) {
        const uint32_t end = walk.WordEnd(p);
        const bool last = walk.IsLast(p, end);
        if (!walk.Skipped(p)) {
            std::string_view word = walk.Word(p, end);
            if (!dictionary.Contains(word)) {
                if (!dictionary.Insert(word)) {
                    outcome.OutOfMemory = true;
                    return outcome;
                }
                ++outcome.Count;
                if (learned) learned(outcome.Count);
            }
            if (stop && stop()) {
                outcome.Stopped = true;
                return outcome;
            }
        }
        if (last) return outcome;
        p = walk.NextWordStart(p);
    }
}

std::string ProposedWord(const TTextEditor& editor) {
    if (!editor.HasSelection()) return {};
    const uint32_t last = editor.SelEnd - 1;
    uint32_t p = editor.SelStart;
    while (p < last && !WordChars[editor.BufChar(p)]) ++p;
    std::string word;
    while (p <= last && WordChars[editor.BufChar(p)] && word.size() < kMaxProposal)
        word.push_back(static_cast<char>(editor.BufChar(p++)));
    return word;
}
