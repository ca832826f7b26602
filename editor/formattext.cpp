// Paragraph formatting: the selection is read into one store per paragraph, broken into lines
// again and put back in place of the selection.
#include "editor/formattext.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string_view>
#include <vector>

#include "editor/editordialog.h"
#include "editor/quotedline.h"
#include "editor/texteditor.h"
#include "sys/memory.h"
#include "sys/unicode.h"

namespace {

constexpr uint8_t CR = 0x0D;
constexpr uint8_t LF = 0x0A;
constexpr uint8_t Tab = 0x09;
constexpr char LineBreak[] = {'\r', '\n'};

bool IsBreakChar(char c) {
    switch (c) {
        case ' ':
        case '!':
        case '+':
        case ',':
        case '.':
        case ':':
        case ';':
        case '?':
            return true;
        default:
            return false;
    }
}

// The words of a paragraph as line breaks see them: a link (scheme://… or www.…) is one word
// that a break at its dots or colons would make useless to whoever clicks it, and a line
// starting with ">" would read as a quote.
class TBreakRules {
public:
    TBreakRules(const char* words, int64_t count) : words_(words), count_(count) {}

    // Whether a line may end after the character at b.
    bool MayBreakAfter(int64_t b) {
        if (!IsBreakChar(words_[b])) return false;
        if (words_[b] != ' ' && InLink(b)) return false;
        if (AfterInitial(words_[b] == ' ' ? b - 1 : b)) return false;
        int64_t next = b + 1;
        while (next < count_ && words_[next] == ' ') ++next;
        return next >= count_ || words_[next] != '>';
    }

    // The end of the link that the character at `at` belongs to, or -1 when it is in none.
    int64_t LinkEndAt(int64_t at) {
        if (words_[at] == ' ' || !InLink(at)) return -1;
        return tokenEnd_;
    }

private:
    // Whether the "." at dot ends a word of one letter, as in "z. B." or "d. h.", whose parts
    // belong on one line.
    bool AfterInitial(int64_t dot) const {
        if (dot < 1 || words_[dot] != '.') return false;
        const auto letter = static_cast<unsigned char>(words_[dot - 1]);
        if (!std::isalpha(letter)) return false;
        return dot == 1 || words_[dot - 2] == ' ';
    }

    // Only so far is looked for a word's ends: a longer "link" is cut like any long word, and
    // lines of a text without spaces stay linear.
    static constexpr int64_t kLongestLink = 2048;

    bool InLink(int64_t at) {
        if (at < tokenStart_ || at >= tokenEnd_) Measure(at);
        return tokenIsLink_;
    }

    void Measure(int64_t at) {
        int64_t start = at;
        while (start > 0 && words_[start - 1] != ' ' && at - start < kLongestLink) --start;
        int64_t end = at;
        while (end < count_ && words_[end] != ' ' && end - at < kLongestLink) ++end;
        tokenStart_ = start;
        tokenEnd_ = end;
        const std::string_view token(words_ + start, static_cast<size_t>(end - start));
        const bool whole =
            (start == 0 || words_[start - 1] == ' ') && (end == count_ || words_[end] == ' ');
        tokenIsLink_ = whole && (token.find("://") != std::string_view::npos ||
                                 token.starts_with("www.") || token.starts_with("<www."));
    }

    const char* words_;
    int64_t count_;
    int64_t tokenStart_ = 0;
    int64_t tokenEnd_ = 0;
    bool tokenIsLink_ = false;
};

// Appends to a block when there is one, and counts either way.
class TOutput {
public:
    explicit TOutput(char* block) : block_(block) {}
    void Put(const char* s, size_t n) {
        if (block_ && n) std::memcpy(block_ + length_, s, n);
        length_ += n;
    }
    void Put(std::string_view s) { Put(s.data(), s.size()); }
    uint64_t Length() const { return length_; }

private:
    char* block_;
    uint64_t length_ = 0;
};

// The walk of FindParagraphEnd, stopped early once it is past limit (the caller cuts the result
// there anyway), and before the line starting at fence.
uint32_t ParagraphEnd(const TEditableText& editor, uint32_t p, uint32_t limit,
                      uint32_t fence = UINT32_MAX) {
    p = std::min(p, editor.BufLen());
    const std::string prefix = QuotePrefix(editor, p);
    const uint32_t first = editor.LineStart(p);
    uint32_t q = p;
    for (;;) {
        q = editor.NextLine(q);
        const uint32_t start = editor.LineStart(q), end = editor.LineEnd(q);
        if (start >= fence || start == end || QuotePrefix(editor, q) != prefix ||
            IsSeparatorLine(editor, q))
            break;
        // The last line of the text belongs to the paragraph when nothing else ended it.
        if (end == editor.BufLen() || start > limit) return end;
    }
    // The line that ended the walk is not part of the paragraph; the line holding p always is.
    q = std::max(editor.PrevLine(q), first);
    return editor.LineEnd(q);
}

// The runs of lines formatting must leave alone, sorted and merged, with the header block.
class TKeptRuns {
public:
    TKeptRuns(const TEditableText& editor, const std::vector<TKeptLines>& kept) : runs_(kept) {
        const TMailHeader& h = editor.MailHeader();
        const uint32_t headerEnd = h.LinesEnd();
        if (headerEnd > 0) runs_.push_back({0, headerEnd});
        std::erase_if(runs_, [](const TKeptLines& r) { return r.End <= r.Start; });
        std::sort(runs_.begin(), runs_.end(),
                  [](const TKeptLines& a, const TKeptLines& b) { return a.Start < b.Start; });
        std::vector<TKeptLines> merged;
        for (const TKeptLines& r : runs_) {
            if (!merged.empty() && r.Start <= merged.back().End)
                merged.back().End = std::max(merged.back().End, r.End);
            else
                merged.push_back(r);
        }
        runs_ = std::move(merged);
    }

    // The run holding the line that starts at lineStart, or none.
    const TKeptLines* Holding(uint32_t lineStart) const {
        auto it = std::upper_bound(runs_.begin(), runs_.end(), lineStart,
                                   [](uint32_t p, const TKeptLines& r) { return p < r.Start; });
        if (it == runs_.begin()) return nullptr;
        --it;
        return lineStart < it->End ? &*it : nullptr;
    }

    // The start of the first run beginning after p, or UINT32_MAX.
    uint32_t NextAfter(uint32_t p) const {
        auto it = std::upper_bound(runs_.begin(), runs_.end(), p,
                                   [](uint32_t q, const TKeptLines& r) { return q < r.Start; });
        return it == runs_.end() ? UINT32_MAX : it->Start;
    }

private:
    std::vector<TKeptLines> runs_;
};

}  // namespace

TFormatMemory SystemFormatMemory(const TEditableText& editor) {
    TFormatMemory memory;
    memory.Free = AvailableMemory();
    memory.Report = [&editor] { editor.CallEditorDialog(edFormatNoMemory); };
    return memory;
}

bool IsSeparatorLine(const TEditableText& editor, uint32_t p) {
    const uint32_t start = editor.LineStart(p), end = editor.LineEnd(p);
    const auto prefixLen = static_cast<uint32_t>(QuotePrefix(editor, p).size());
    for (uint32_t i = start + prefixLen; i < end; ++i) {
        const uint8_t c = editor.BufChar(i);
        if (c != ' ' && c != Tab) return false;
    }
    // A line of spaces without a prefix is text; an empty line is a separator.
    return prefixLen > 0 || start == end;
}

uint32_t FindParagraphEnd(const TEditableText& editor, uint32_t p) {
    return ParagraphEnd(editor, p, UINT32_MAX);
}

bool CollectParagraph(const TEditableText& editor, TParagraph& rec, uint32_t first, uint32_t last,
                      TFormatMemory& memory) {
    rec.Prefix = QuotePrefix(editor, first);
    const auto pl = static_cast<uint32_t>(rec.Prefix.size());
    rec.Size = last >= first ? last - first + 1 : 0;
    rec.Count = 0;
    // One byte at least: a paragraph with nothing to collect holds a single space.
    const uint32_t storeSize = std::max<uint32_t>(rec.Size, 1);
    if (memory.Free >= storeSize) rec.Words.reset(static_cast<char*>(memory.Allocate(storeSize)));
    if (!rec.Words) {
        if (memory.Report) memory.Report();
        return false;
    }
    memory.Free -= storeSize;

    char* words = rec.Words.get();
    uint32_t& count = rec.Count;
    uint32_t s = first;
    // The prefix of the first line is not collected; a start after it (inside the line) stays.
    const uint32_t lineStart = editor.LineStart(s);
    if (int64_t{s} - lineStart < pl) s = lineStart + pl;
    while (s <= last) {
        const uint32_t lineLast = std::min(last, editor.LineEnd(s));
        for (uint32_t i = s; i <= lineLast; ++i) {
            const uint8_t c = editor.BufChar(i);
            if (c == CR)
                words[count++] = ' ';
            else if (c != Tab && c != LF)
                words[count++] = static_cast<char>(c);
            if (count > 1 && words[count - 1] == ' ' && words[count - 2] == ' ') --count;
        }
        if (lineLast == last) break;
        // Every line of a paragraph has the same prefix; the next one is read without it.
        const uint32_t next = editor.LineStart(editor.NextLine(s)) + pl;
        if (next <= s) break;
        s = next;
    }
    if (count == 0) {
        words[0] = ' ';
        count = 1;
    }
    return true;
}

uint64_t EmitParagraph(const TParagraph& rec, uint16_t rightMargin, char* out) {
    TOutput output(out);
    if (rec.KeptLine) {
        output.Put(rec.Kept);
        return output.Length();
    }
    if (!rec.Words) return 0;
    const char* words = rec.Words.get();
    const int64_t count = rec.Count;
    const int64_t ll = rec.Prefix.empty() ? 0 : static_cast<int64_t>(rec.Prefix.size()) + 1;
    // Characters of the paragraph per line: a margin that leaves no room after the prefix still
    // takes one, and margin 0 (no wrap) puts the whole paragraph on one line.
    const int64_t room = rightMargin == 0 ? count : std::max<int64_t>(1, rightMargin - ll);
    // The character (cluster) at byte at: its end and its cells.
    auto cluster = [&](int64_t at, int& cells) -> int64_t {
        if (static_cast<uint8_t>(words[at]) < 0x80 &&
            (at + 1 == count || static_cast<uint8_t>(words[at + 1]) < 0x80)) {
            cells = 1;
            return at + 1;
        }
        const std::string_view rest(words + at, static_cast<size_t>(count - at));
        const size_t len = ClusterLength(rest);
        cells = ClusterWidth(rest.substr(0, len));
        return at + static_cast<int64_t>(len);
    };
    TBreakRules rules(words, count);
    int64_t pos = 0;
    while (pos < count) {
        // The paragraph's last character is never skipped.
        while (words[pos] == ' ' && pos < count - 1) ++pos;
        // The characters that fit in room cells (at least one), and where the first of them
        // that starts more than ll cells after pos lies.
        int64_t end = pos;
        int64_t floor = count;
        for (int64_t cells = 0; end < count;) {
            int w = 0;
            const int64_t next = cluster(end, w);
            if (cells + w > room && end > pos) break;
            if (floor == count && cells > ll) floor = end;
            cells += w;
            end = next;
        }
        int64_t b = end - 1;
        if (end < count) {
            // Line breaks are ASCII, so stepping back by bytes finds them and never stops inside
            // a character.
            while (b >= floor && !rules.MayBreakAfter(b)) --b;
            // A break character only counts more than ll cells after pos; otherwise the line
            // is cut at full length (a word longer than the line is split between characters),
            // except a link, which stays whole on a line longer than the margin.
            if (b < floor) {
                const int64_t linkEnd = rules.LinkEndAt(end - 1);
                // The space after the link stays with it, as after any other word.
                if (linkEnd > end)
                    b = linkEnd < count ? linkEnd : linkEnd - 1;
                else
                    b = end - 1;
            }
        }
        int64_t next = b + 1;
        // Only the space of the paragraph's final line break is left: it would make a line of
        // its own holding nothing but the prefix.
        if (next == count - 1 && words[next] == ' ') next = count;
        int64_t last = b;
        // A space at a line's end says the paragraph goes on in the next line (as flowed mail
        // reads it): the last line carries none.
        if (next >= count)
            while (last >= pos && words[last] == ' ') --last;
        output.Put(rec.Prefix);
        if (ll && last >= pos) output.Put(" ", 1);
        if (last >= pos) output.Put(words + pos, static_cast<size_t>(last - pos + 1));
        pos = next;
        if (pos < count) output.Put(LineBreak, 2);
    }
    return output.Length();
}

void FormatText(TTextEditor& editor) { FormatText(editor, {}, SystemFormatMemory(editor)); }

void FormatText(TTextEditor& editor, TFormatMemory memory) { FormatText(editor, {}, memory); }

void FormatText(TTextEditor& editor, const std::vector<TKeptLines>& kept) {
    FormatText(editor, kept, SystemFormatMemory(editor));
}

namespace {

// Selects the paragraph holding the cursor as whole lines: back to its first line (lines with the
// same prefix that are no separators), forward to its end. False on a separator or kept line.
bool SelectCursorParagraph(TTextEditor& editor, const TKeptRuns& kept) {
    uint32_t first = editor.LineStart(editor.CurPtr());
    if (IsSeparatorLine(editor, first) || kept.Holding(first)) return false;
    const std::string prefix = QuotePrefix(editor, first);
    while (first > 0) {
        const uint32_t prev = editor.PrevLine(first);
        if (prev >= first || IsSeparatorLine(editor, prev) || QuotePrefix(editor, prev) != prefix ||
            kept.Holding(prev))
            break;
        first = prev;
    }
    const uint32_t end = ParagraphEnd(editor, first, UINT32_MAX, kept.NextAfter(first));
    editor.SetSelect(first, end < editor.BufLen() ? editor.NextLine(end) : end, false);
    return true;
}

// The last position (inclusive) of the kept lines from p on: the line break ending the last of
// them before run's end, or lastPos when that comes first.
uint32_t KeptEnd(const TEditableText& editor, uint32_t p, const TKeptLines& run, uint32_t lastPos) {
    uint32_t end = editor.LineEnd(p);
    while (end < lastPos) {
        const uint32_t next = editor.NextLine(end);
        if (next <= end || next >= run.End || next >= editor.BufLen()) break;
        end = editor.LineEnd(next);
    }
    return std::min(end, lastPos);
}

}  // namespace

// Separator lines between paragraphs stay as they are: a paragraph that would begin on an empty
// line or on a line holding only its prefix is that line alone, collects nothing and comes out
// unchanged. So formatting keeps the paragraphs apart as they were, and an empty line never
// turns into a line holding one space. Kept lines come out the same way, a run at a time.
//
// The new text is built completely and replaces the selection in one insertion: when memory runs
// out (for a store, the new text, or the insertion) the text stays exactly as it was.
void FormatText(TTextEditor& editor, const std::vector<TKeptLines>& keptLines,
                TFormatMemory memory) {
    const TKeptRuns kept(editor, keptLines);
    if (!editor.HasSelection() && !SelectCursorParagraph(editor, kept)) return;
    uint32_t ss = editor.SelStart();
    uint32_t se = editor.SelEnd();
    // Kept lines are never split: a selection reaching into one takes the whole line.
    if (kept.Holding(editor.LineStart(ss))) ss = editor.LineStart(ss);
    if (editor.LineStart(se) != se && kept.Holding(editor.LineStart(se))) se = editor.LineEnd(se);
    uint32_t lastPos = 0;
    if (editor.LineStart(se) == se) {
        // The line break before the selection's end stays outside the formatted range.
        se = editor.LineEnd(editor.PrevLine(se));
        lastPos = se;
    } else {
        // The last byte: positions of the range are inclusive, and a character of several bytes
        // ends there.
        lastPos = se - 1;
    }
    if (lastPos < ss || se < ss) return;
    editor.SetSelect(ss, se, false);

    std::vector<TParagraph> paragraphs;
    uint32_t p = ss;
    for (;;) {
        TParagraph& rec = paragraphs.emplace_back();
        uint32_t end = p;
        const TKeptLines* run = kept.Holding(editor.LineStart(p));
        rec.KeptLine = run || IsSeparatorLine(editor, p);
        if (run) {
            end = KeptEnd(editor, p, *run, lastPos);
            rec.Kept = editor.GetText(
                p, end == lastPos ? std::min(editor.LineEnd(end), lastPos + 1) : end);
            rec.Prefix = QuotePrefix(editor, end);
        } else if (rec.KeptLine) {
            // The line as it stands, as far as it is selected; its line break follows it.
            end = std::min(editor.LineEnd(p), lastPos);
            rec.Kept = editor.GetText(p, std::min(editor.LineEnd(p), lastPos + 1));
            rec.Prefix = QuotePrefix(editor, p);
        } else {
            end = std::min(ParagraphEnd(editor, p, lastPos, kept.NextAfter(p)), lastPos);
            if (!CollectParagraph(editor, rec, p, end, memory)) return;
        }
        if (end >= lastPos) break;
        const uint32_t next = editor.LineStart(editor.NextLine(end));
        if (next <= p) break;
        p = next;
    }

    const bool atLineEnd = editor.LineEnd(se) == se;
    const bool breakBefore = editor.LineStart(ss) != ss;
    const std::string lastPrefix = paragraphs.back().Prefix;
    uint64_t total = breakBefore ? 2 : 0;
    for (size_t i = 0; i < paragraphs.size(); ++i)
        total += (i > 0 ? 2 : 0) + EmitParagraph(paragraphs[i], editor.RightMargin(), nullptr);
    if (!atLineEnd) total += 2 + lastPrefix.size();
    if (total > UINT32_MAX || memory.Free < total) {
        if (memory.Report) memory.Report();
        return;
    }
    std::unique_ptr<char, TFreeBlock> block(
        static_cast<char*>(memory.Allocate(std::max<uint64_t>(total, 1))));
    if (!block) {
        if (memory.Report) memory.Report();
        return;
    }
    char* w = block.get();
    if (breakBefore) w = std::copy_n(LineBreak, 2, w);
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        if (i > 0) w = std::copy_n(LineBreak, 2, w);
        w += EmitParagraph(paragraphs[i], editor.RightMargin(), w);
    }
    if (!atLineEnd) {
        // The rest of the last line continues on a line of its own behind the last prefix.
        w = std::copy_n(LineBreak, 2, w);
        w = std::copy(lastPrefix.begin(), lastPrefix.end(), w);
    }
    paragraphs.clear();
    // Text that is already in form stays untouched: no change, nothing to undo.
    if (total == se - ss && editor.GetText(ss, se) == std::string_view(block.get(), total)) {
        editor.SetSelect(se, se, true);
        return;
    }
    if (!editor.InsertText(block.get(), static_cast<uint32_t>(total), false)) return;
    // A long line before may have scrolled the view far to the right; the reflowed lines fit the
    // line length, so they show from their first column wherever the cursor allows it.
    if (editor.CurPos().X < editor.Size.x) editor.ScrollTo(0, editor.Delta().Y);
}
