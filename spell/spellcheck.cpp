#include "spell/spellcheck.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "editor/editabletext.h"
#include "editor/quotedline.h"
#include "editor/wordchars.h"
#include "spell/dictionary.h"
#include "spell/mailtokens.h"
#include "spell/secondopinion.h"
#include "spell/wordform.h"
#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {
constexpr size_t kMaxWord = 255;
constexpr size_t kMaxProposal = 36;

// Walks the words of a text as the spell check does, and answers for each whether it is left
// out because of its line. The quote test of a line is made once per line.
class TWordWalker {
public:
    TWordWalker(const TEditableText& e, bool skipQuotes)
        : e_(e),
          before_(e.TextBeforeGap()),
          after_(e.TextAfterGap()),
          skipQuotes_(skipQuotes),
          // A mail's header fields are names and addresses, not prose; nor is its signature.
          headerEnd_(e.MailHeader().End > 0 ? e.MailHeader().BodyStart : 0) {}

    // Starts a walk at from: whether a signature began above it is looked up only near it (a
    // signature is a few lines), so that an F4 never searches the whole text.
    void StartAt(uint32_t from) {
        const uint32_t back =
            from > headerEnd_ + kSignatureReach ? from - kSignatureReach : headerEnd_;
        signature_ = FindSignature(before_, after_, back, from);
        searchedTo_ = signature_ < e_.BufLen() ? UINT32_MAX : from;
    }

    // BufChar without a call: the text lies in the two pieces around the gap.
    uint8_t CharAt(uint32_t p) const {
        if (p < before_.size()) return before_[p];
        p -= static_cast<uint32_t>(before_.size());
        return p < after_.size() ? after_[p] : ' ';
    }
    // The character at p: its code point and its length in bytes.
    int CharLen(uint32_t p, char32_t& c) const {
        const uint8_t b = CharAt(p);
        if (b < 0x80) {
            c = b;
            return 1;
        }
        char bytes[4];
        uint32_t n = 0;
        for (; n < 4 && p + n < e_.BufLen(); ++n) bytes[n] = static_cast<char>(CharAt(p + n));
        return ReadTextChar(std::string_view(bytes, n), c);
    }
    bool IsWord(uint32_t p) const {
        const uint8_t b = CharAt(p);
        if (b < 0x80) return WordChars[b];
        char32_t c = 0;
        return p < e_.BufLen() && CharLen(p, c) > 0 && IsWordChar(c);
    }
    uint32_t Step(uint32_t p) const {
        char32_t c = 0;
        return p + static_cast<uint32_t>(std::max(1, CharLen(p, c)));
    }

    // The start of the next word: past the word characters at p, then past the others.
    uint32_t NextWordStart(uint32_t p) const {
        const uint32_t len = e_.BufLen();
        while (p < len && IsWord(p)) p = Step(p);
        while (p < len && !IsWord(p)) p = Step(p);
        return std::min(p, len);
    }
    uint32_t WordEnd(uint32_t p) const {
        const uint32_t len = e_.BufLen();
        while (p < len && IsWord(p)) p = Step(p);
        return std::min(p, len);
    }
    // The last word of the text (at most one character follows it), or no word at all.
    bool IsLast(uint32_t p, uint32_t end) const {
        return end == p || static_cast<int64_t>(end) >= static_cast<int64_t>(e_.BufLen()) - 1;
    }
    bool Skipped(uint32_t p) {
        if (p < headerEnd_) return true;
        // The text ahead is searched for the signature some at a time, as the walk gets there.
        if (p >= searchedTo_) {
            // Short steps first: most F4 runs end soon, at the next unknown word.
            chunk_ = std::min(chunk_ * 2, kSignatureChunk);
            const uint32_t to = p + chunk_;
            signature_ = FindSignature(before_, after_, searchedTo_ > 3 ? searchedTo_ - 3 : 0, to);
            searchedTo_ = signature_ < e_.BufLen() ? UINT32_MAX : to;
        }
        if (p >= signature_) return true;
        if (!(p >= lineStart_ && p <= lineEnd_ && valid_)) {
            lineStart_ = e_.LineStart(p);
            lineEnd_ = e_.LineEnd(p);
            quoted_ = HoldsQuoteMark(e_, lineStart_, lineEnd_, firstQuote_);
            valid_ = true;
            FindLineTokens();
        }
        if (quoted_ && (skipQuotes_ || static_cast<int64_t>(p) < firstQuote_)) return true;
        while (nextToken_ < tokens_.size() && lineStart_ + tokens_[nextToken_].End <= p)
            ++nextToken_;
        return nextToken_ < tokens_.size() && lineStart_ + tokens_[nextToken_].Start <= p;
    }
    std::string_view Word(uint32_t p, uint32_t end) { return CopyWord(p, end, buf_); }
    // The word in code page 437 as the dictionary holds words, at most its first 255 characters;
    // empty when code page 437 lacks one of its characters (no dictionary knows such a word).
    std::string_view CopyWord(uint32_t p, uint32_t end, char* out) const {
        size_t n = 0;
        while (p < end && n < kMaxWord) {
            char32_t c = 0;
            const int len = CharLen(p, c);
            const int code = c < 0x80 ? static_cast<int>(c) : UnicodeToCp437(c);
            if (code < 0x20) return {};
            out[n++] = static_cast<char>(code);
            p += static_cast<uint32_t>(std::max(1, len));
        }
        return std::string_view(out, n);
    }

private:
    // Words are visited in order, so the tokens of a line are passed over once.
    void FindLineTokens() {
        nextToken_ = 0;
        tokens_.clear();
        std::string_view line = LineText();
        // Most lines hold no token at all: they are passed over at memchr's speed.
        if (!std::memchr(line.data(), '@', line.size()) &&
            !std::memchr(line.data(), '<', line.size()) &&
            !std::memchr(line.data(), ':', line.size()) && !HoldsWww(line))
            return;
        FindMailTokens(line, tokens_);
    }
    static bool HoldsWww(std::string_view line) {
        for (size_t i = line.find('.'); i != std::string_view::npos; i = line.find('.', i + 1))
            if (i >= 3 && (line[i - 1] | 0x20) == 'w' && (line[i - 2] | 0x20) == 'w' &&
                (line[i - 3] | 0x20) == 'w')
                return true;
        return false;
    }
    // The current line without its end, copied only when it straddles the gap.
    std::string_view LineText() {
        const auto gap = static_cast<uint32_t>(before_.size());
        if (lineEnd_ <= gap)
            return {reinterpret_cast<const char*>(before_.data()) + lineStart_,
                    lineEnd_ - lineStart_};
        if (lineStart_ >= gap)
            return {reinterpret_cast<const char*>(after_.data()) + (lineStart_ - gap),
                    lineEnd_ - lineStart_};
        line_.clear();
        for (uint32_t i = lineStart_; i < lineEnd_; ++i)
            line_.push_back(static_cast<char>(CharAt(i)));
        return line_;
    }

    const TEditableText& e_;
    std::span<const uint8_t> before_, after_;
    bool skipQuotes_;
    static constexpr uint32_t kSignatureReach = 16 * 1024;
    static constexpr uint32_t kSignatureChunk = 1024 * 1024;
    uint32_t chunk_ = 1024;
    uint32_t headerEnd_;
    uint32_t signature_ = UINT32_MAX;
    uint32_t searchedTo_ = 0;
    std::string line_;
    std::vector<TTokenRange> tokens_;
    size_t nextToken_ = 0;
    bool valid_ = false;
    bool quoted_ = false;
    uint32_t lineStart_ = 0, lineEnd_ = 0;
    int64_t firstQuote_ = -1;
    char buf_[kMaxWord];
};
}  // namespace

namespace {
// Whether a word the user's dictionary lacks passes: the second opinion accepts the word itself,
// or a single letter directly followed by '.' that it knows as an abbreviation ("z. B."), or
// its form and the characters around it make it no misspelling (PassesByForm).
bool SecondOpinionKnows(const TEditableText& editor, TSecondOpinion* second, TWordRange r) {
    std::string word = editor.GetText(r.Start, r.End);
    if (second) {
        const bool letter = editor.NextChar(r.Start) == r.End;
        if (letter && r.End < editor.BufLen() && editor.BufChar(r.End) == '.') {
            if (second->KnowsAbbreviation(word)) return true;
        } else if (second->Knows(word)) {
            return true;
        }
    }
    const auto ascii = [&](uint32_t p) {
        const uint8_t b = editor.BufChar(p);
        return b < 0x80 ? static_cast<char>(b) : ' ';
    };
    TWordSurroundings around;
    if (r.Start > 0) around.Before = ascii(r.Start - 1);
    if (r.Start > 1) around.BeforeThat = ascii(r.Start - 2);
    if (r.End < editor.BufLen()) around.After = ascii(r.End);
    if (r.End + 1 < editor.BufLen()) around.AfterThat = ascii(r.End + 1);
    return PassesByForm(word, around, second);
}
}  // namespace

std::optional<TWordRange> NextUnknownWord(const TEditableText& editor,
                                          const TDictionary& dictionary, uint32_t from,
                                          bool skipQuotes, TSecondOpinion* second,
                                          bool wordAtFrom) {
    // Words are looked up some at a time, which lets the lookups overlap; the first unknown one
    // in the text is the answer, as if they had been looked up one by one.
    constexpr size_t kBatch = 32;
    char text[kBatch][kMaxWord];
    std::string_view words[kBatch];
    TWordRange ranges[kBatch];
    bool known[kBatch];
    TWordWalker walk(editor, skipQuotes);
    walk.StartAt(from);
    const auto firstUnknown = [&](size_t n) -> std::optional<TWordRange> {
        dictionary.ContainsMany(words, n, known);
        for (size_t i = 0; i < n; ++i)
            if (known[i] ? second && second->WrongByFolding(words[i])
                         : !SecondOpinionKnows(editor, second, ranges[i]))
                return ranges[i];
        return std::nullopt;
    };
    uint32_t p = from;
    // The word at from is taken from its start instead of being stepped over.
    bool atWord = wordAtFrom && from < editor.BufLen() && walk.IsWord(from);
    while (atWord && p > 0 && walk.IsWord(editor.PrevChar(p))) p = editor.PrevChar(p);
    bool last = false;
    // Small batches first: in a text with many unknown words a run ends after a few.
    size_t batch = 4;
    while (!last) {
        size_t n = 0;
        while (n < batch && !last) {
            if (atWord)
                atWord = false;
            else
                p = walk.NextWordStart(p);
            const uint32_t end = walk.WordEnd(p);
            last = walk.IsLast(p, end);
            if (walk.Skipped(p)) continue;
            words[n] = walk.CopyWord(p, end, text[n]);
            ranges[n] = TWordRange{p, end};
            // A word code page 437 cannot hold is not in the user's dictionary: only the second
            // opinion can know it (after the words before it).
            if (words[n].empty() && p < end) {
                if (auto unknown = firstUnknown(n)) return unknown;
                if (!SecondOpinionKnows(editor, second, TWordRange{p, end}))
                    return TWordRange{p, end};
                n = 0;
                continue;
            }
            ++n;
        }
        if (auto unknown = firstUnknown(n)) return unknown;
        batch = std::min(batch * 2, kBatch);
    }
    return std::nullopt;
}

TLearnOutcome LearnWords(const TEditableText& editor, TDictionary& dictionary, bool skipQuotes,
                         const std::function<void(int32_t)>& learned,
                         const std::function<bool()>& stop) {
    TLearnOutcome outcome;
    TWordWalker walk(editor, skipQuotes);
    walk.StartAt(0);
    // The first word counts too, also behind leading separators.
    uint32_t p = walk.IsWord(0) ? 0 : walk.NextWordStart(0);
    for (;;) {
        const uint32_t end = walk.WordEnd(p);
        const bool last = walk.IsLast(p, end);
        if (!walk.Skipped(p)) {
            std::string_view word = walk.Word(p, end);
            if (word.empty() && p < end) {
                ++outcome.Unstorable;
            } else if (!dictionary.Contains(word)) {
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

std::string ProposedWord(const TEditableText& editor) {
    if (!editor.HasSelection()) {
        // Without a selection the word the cursor stands in (or right behind) is meant.
        uint32_t start = 0, end = 0;
        if (!editor.WordAround(editor.CurPtr(), start, end)) return {};
        uint32_t cut = start;
        for (size_t chars = 0; cut < end && chars < kMaxProposal; ++chars)
            cut = editor.NextChar(cut);
        return std::string(editor.GetText(start, cut));
    }
    uint32_t p = editor.SelStart();
    while (p < editor.SelEnd() && !editor.IsWordAt(p)) p = editor.NextChar(p);
    uint32_t end = p;
    for (size_t chars = 0; end < editor.SelEnd() && editor.IsWordAt(end) && chars < kMaxProposal;
         ++chars)
        end = editor.NextChar(end);
    return std::string(editor.GetText(p, std::min(end, editor.SelEnd())));
}

std::optional<TWordRange> WordToCorrect(const TEditableText& editor) {
    uint32_t p = 0;
    uint32_t limit = editor.BufLen();
    if (editor.HasSelection()) {
        p = editor.SelStart();
        limit = editor.SelEnd();
        while (p < limit && !editor.IsWordAt(p)) p = editor.NextChar(p);
        if (p >= limit) return std::nullopt;
    } else {
        p = editor.CurPtr();
        if (!editor.IsWordAt(p)) {
            if (p == 0 || !editor.IsWordAt(editor.PrevChar(p))) return std::nullopt;
            p = editor.PrevChar(p);
        }
        while (p > 0 && editor.IsWordAt(editor.PrevChar(p))) p = editor.PrevChar(p);
    }
    uint32_t end = p;
    while (end < limit && editor.IsWordAt(end)) end = editor.NextChar(end);
    return TWordRange{p, std::min(end, limit)};
}
