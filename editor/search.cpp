// The forward search over the two pieces of text around the gap, and the find and replace runs.
#include "editor/search.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "editor/charsteps.h"
#include "editor/editorcommands.h"
#include "editor/editorcontext.h"
#include "editor/texteditor.h"
#include "sys/simd.h"
#include "sys/unicode.h"

namespace {

// Capitals for the comparison without case, looked up in the search's inner loop.
constexpr std::array<uint8_t, 256> MakeUpper() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = AsciiUpper(static_cast<uint8_t>(c));
    return t;
}
constexpr std::array<uint8_t, 256> Upper = MakeUpper();

// The text as one sequence of positions over the two pieces.
struct TTwoPieces {
    std::span<const uint8_t> Before;
    std::span<const uint8_t> After;

    uint64_t Length() const { return uint64_t{Before.size()} + After.size(); }
    uint8_t At(uint64_t p) const {
        return p < Before.size() ? Before[p] : After[p - Before.size()];
    }
};

// Does the window of needle.size() characters at p (inside the text) equal the needle, which is
// already folded when !caseSensitive?
bool WindowMatches(const TTwoPieces& text, uint64_t p, std::string_view needle,
                   bool caseSensitive) {
    const size_t n = needle.size();
    const auto* want = reinterpret_cast<const uint8_t*>(needle.data());
    const uint64_t g = text.Before.size();
    const uint8_t* run = nullptr;
    if (p + n <= g)
        run = text.Before.data() + p;
    else if (p >= g)
        run = text.After.data() + (p - g);
    if (run) {
        if (caseSensitive) return std::memcmp(run, want, n) == 0;
        for (size_t i = 0; i < n; ++i)
            if (Upper[run[i]] != want[i]) return false;
        return true;
    }
    // The window straddles the gap.
    for (size_t i = 0; i < n; ++i) {
        const uint8_t c = text.At(p + i);
        if ((caseSensitive ? c : Upper[c]) != want[i]) return false;
    }
    return true;
}

// How common a character is in German mail text, roughly (higher: more common).
constexpr std::array<uint8_t, 256> MakeCommonness() {
    std::array<uint8_t, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = 8;
    const char* letters = "enisratdhulcgmobwfkzpvjyxq";  // most common first
    for (int i = 0; letters[i]; ++i) {
        const int lower = letters[i];
        t[lower] = static_cast<uint8_t>(200 - 7 * i);
        t[lower - 'a' + 'A'] = static_cast<uint8_t>((200 - 7 * i) / 5);
    }
    for (int c = '0'; c <= '9'; ++c) t[c] = 12;
    t[' '] = 255;
    t['\r'] = t['\n'] = 60;
    t['.'] = t[','] = t['>'] = 40;
    t['_'] = 2;
    return t;
}
constexpr std::array<uint8_t, 256> Commonness = MakeCommonness();

// The place in the (folded) needle of its least common character other than the one at skip:
// the search scans for it, so that the scans between candidates are long.
size_t RarestIndex(std::string_view needle, bool caseSensitive, size_t skip = SIZE_MAX) {
    size_t best = 0;
    int bestScore = 1 << 10;
    for (size_t i = 0; i < needle.size(); ++i) {
        if (i == skip) continue;
        const auto c = static_cast<uint8_t>(needle[i]);
        int score = Commonness[c];
        if (!caseSensitive && c >= 'A' && c <= 'Z') score += Commonness[c - 'A' + 'a'];
        if (score < bestScore) {
            bestScore = score;
            best = i;
        }
    }
    return best;
}

// The first place in p … end − 1 holding lower (a small letter a–z) or its capital, or nullptr.
// One pass over the text: scanning for each of the two with memchr would scan all of the rest
// again for the one that is not there, at every occurrence of the other.
const uint8_t* FindEitherCase(const uint8_t* p, const uint8_t* end, uint8_t lower) {
#if TAVIO_SSE2
    // The two differ only in bit 0x20, and no other byte turns into lower with it set.
    const __m128i bit = _mm_set1_epi8(0x20);
    const __m128i want = _mm_set1_epi8(static_cast<char>(lower));
    auto hits = [&](const uint8_t* q) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_cmpeq_epi8(_mm_or_si128(v, bit), want);
    };
    while (end - p >= 64) {
        const __m128i a = hits(p), b = hits(p + 16), c = hits(p + 32), d = hits(p + 48);
        if (_mm_movemask_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) break;
        p += 64;
    }
    while (end - p >= 16) {
        if (const int mask = _mm_movemask_epi8(hits(p))) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if ((*p | 0x20) == lower) return p;
    return nullptr;
}

// A byte stands for a character of the (folded) needle when it fits: (byte | Fold) == Want, with
// Fold 0x20 for a letter a–z compared without case (its two cases differ only in that bit, and
// no other byte turns into the small letter with it), else 0.
struct TProbe {
    uint8_t Fold = 0;
    uint8_t Want = 0;
    bool Fits(uint8_t b) const { return (b | Fold) == Want; }
};

TProbe ProbeFor(uint8_t c, bool caseSensitive) {
    if (!caseSensitive && c >= 'A' && c <= 'Z') return {0x20, static_cast<uint8_t>(c | 0x20)};
    return {0, c};
}

// The first q in p … end − 1 where a fits q[0] and b fits q[d], or end; q[d] must be readable
// for every such q. Two characters of the needle at once: a letter without case is common, two
// together are not.
const uint8_t* FindPair(const uint8_t* p, const uint8_t* end, TProbe a, ptrdiff_t d, TProbe b) {
#if TAVIO_SSE2
    const __m128i foldA = _mm_set1_epi8(static_cast<char>(a.Fold));
    const __m128i wantA = _mm_set1_epi8(static_cast<char>(a.Want));
    const __m128i foldB = _mm_set1_epi8(static_cast<char>(b.Fold));
    const __m128i wantB = _mm_set1_epi8(static_cast<char>(b.Want));
    auto hits = [&](const uint8_t* q) {
        const __m128i va = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        const __m128i vb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q + d));
        return _mm_and_si128(_mm_cmpeq_epi8(_mm_or_si128(va, foldA), wantA),
                             _mm_cmpeq_epi8(_mm_or_si128(vb, foldB), wantB));
    };
    while (end - p >= 32) {
        const __m128i h0 = hits(p), h1 = hits(p + 16);
        if (_mm_movemask_epi8(_mm_or_si128(h0, h1))) break;
        p += 32;
    }
    while (end - p >= 16) {
        if (const int mask = _mm_movemask_epi8(hits(p))) return p + __builtin_ctz(mask);
        p += 16;
    }
#endif
    for (; p < end; ++p)
        if (a.Fits(*p) && b.Fits(p[d])) return p;
    return end;
}

// The first offset i in from … to − 1 of piece where the needle's scanned character (probe a)
// may stand and accept(i) holds, or −1. With pair, the needle's character d places further on
// (probe b) must fit too wherever it lies in the piece; accept checks the whole window anyway.
template <class F>
int64_t ScanPiece(std::span<const uint8_t> piece, size_t from, size_t to, TProbe a, bool pair,
                  ptrdiff_t d, TProbe b, F&& accept) {
    const uint8_t* data = piece.data();
    auto scalar = [&](size_t i, size_t j) -> int64_t {
        for (; i < j; ++i)
            if (a.Fits(data[i]) && accept(i)) return static_cast<int64_t>(i);
        return -1;
    };
    if (from >= to) return -1;
    const uint8_t* end = data + to;
    if (!pair && a.Fold) {
        for (const uint8_t* q = data + from; (q = FindEitherCase(q, end, a.Want)) != nullptr; ++q)
            if (accept(q - data)) return q - data;
        return -1;
    }
    if (!pair) {
        for (const uint8_t* q = data + from;
             (q = static_cast<const uint8_t*>(std::memchr(q, a.Want, end - q))) != nullptr; ++q)
            if (accept(q - data)) return q - data;
        return -1;
    }
    // Where the second character lies in the piece too.
    const auto size = static_cast<int64_t>(piece.size());
    const auto lo = static_cast<size_t>(std::clamp<int64_t>(-d, int64_t(from), int64_t(to)));
    const auto hi = static_cast<size_t>(std::clamp<int64_t>(size - d, int64_t(lo), int64_t(to)));
    if (const int64_t i = scalar(from, lo); i >= 0) return i;
    const uint8_t* pairEnd = data + hi;
    for (const uint8_t* q = data + lo; (q = FindPair(q, pairEnd, a, d, b)) != pairEnd; ++q)
        if (accept(q - data)) return q - data;
    return scalar(hi, to);
}

// The text as the replace loop would see it part-way through a run: the runs found so far (each
// giving way to the replacement) made, the rest as it stands in the editor.
class TPartlyReplaced {
public:
    TPartlyReplaced(const TTwoPieces& text, const std::vector<TTextRun>& runs,
                    std::string_view replace, uint32_t findLen)
        : text_(text),
          runs_(runs),
          replace_(replace),
          growth_(int64_t(replace.size()) - int64_t{findLen}) {}

    uint32_t Length() const {
        return static_cast<uint32_t>(int64_t(text_.Length()) + Grown(runs_.size()));
    }
    uint8_t At(uint32_t p) const {
        // The last run that begins at or before p, found from the end first: the loop reads
        // near where it has got to.
        size_t k = runs_.size();
        if (k == 0) return text_.At(p);
        if (Start(k - 1) > p) {
            size_t lo = 0, hi = k - 1;
            while (lo < hi) {
                const size_t mid = (lo + hi) / 2;
                if (Start(mid) <= p)
                    lo = mid + 1;
                else
                    hi = mid;
            }
            k = lo;
            if (k == 0) return text_.At(p);
        }
        const int64_t start = Start(k - 1);
        if (p < start + int64_t(replace_.size()))
            return static_cast<uint8_t>(replace_[static_cast<size_t>(p - start)]);
        return text_.At(static_cast<uint64_t>(p - Grown(k)));
    }
    void CopyOut(uint32_t p, uint32_t n, char* dest) const {
        for (uint32_t i = 0; i < n; ++i) dest[i] = static_cast<char>(At(p + i));
    }

private:
    int64_t Grown(size_t runs) const { return int64_t(runs) * growth_; }
    // Where run k begins in the text part-way.
    int64_t Start(size_t k) const { return int64_t{runs_[k].Pos} + Grown(k); }

    const TTwoPieces& text_;
    const std::vector<TTextRun>& runs_;
    std::string_view replace_;
    int64_t growth_;
};

// The places a replace-all run from the cursor replaces, each find.size() long: the ones the
// loop of search and replacement finds, which are the occurrences after the cursor, one behind
// the other. Only "whole words" depends on what the loop has replaced before a place: the
// character before it may stand in a replacement.
std::vector<TTextRun> ReplacePlaces(const TTextEditor& editor, const std::string& find,
                                    std::string_view replace, uint16_t opts) {
    const TTwoPieces pieces{editor.TextBeforeGap(), editor.TextAfterGap()};
    const bool caseSensitive = opts & efCaseSensitive;
    const auto n = static_cast<uint32_t>(find.size());
    const auto r = static_cast<uint32_t>(replace.size());
    std::vector<TTextRun> runs;
    const TPartlyReplaced seen(pieces, runs, replace, n);
    uint32_t pos = editor.CurPtr();
    for (;;) {
        const int64_t found = FindOccurrence(pieces.Before, pieces.After, pos, find, caseSensitive);
        if (found < 0) break;
        const auto i = static_cast<uint32_t>(found);
        if (opts & efWholeWordsOnly) {
            bool word = uint64_t{i} + n < editor.BufLen() && editor.IsWordAt(i + n);
            if (!word && runs.empty()) {
                word = i > 0 && editor.IsWordAt(editor.PrevChar(i));
            } else if (!word) {
                const uint8_t before = i > 0 ? pieces.At(i - 1) : 0;
                if (i > runs.back().Pos + n && before < 0x80) {
                    // An ASCII character is a character of its own, whatever stands before it.
                    word = IsWordChar(before);
                } else {
                    const int64_t p = int64_t{i} + int64_t(runs.size()) * (int64_t{r} - n);
                    word = p > 0 && charsteps::IsWordAt(
                                        seen, charsteps::PrevChar(seen, static_cast<uint32_t>(p)));
                }
            }
            if (word) {
                pos = i + 1;
                continue;
            }
        }
        runs.push_back(TTextRun{i, n, 0, r});
        pos = i + n;
    }
    return runs;
}

// Replaces every occurrence from the cursor on in one pass, without asking: one change to undo,
// the cursor behind the last replacement. False, with nothing changed, when the text has no room
// for all the replacements at once; the loop then replaces as many as fit.
bool ReplaceAll(TTextEditor& editor) {
    const TEditorContext& context = editor.Context();
    const std::string find = context.FindStr;
    const std::string replace = context.ReplaceStr;
    const std::vector<TTextRun> runs = ReplacePlaces(editor, find, replace, context.EditorFlags);
    // Like the loop that finds nothing more to replace, a run without any says nothing.
    if (runs.empty()) return true;
    const uint64_t peak = TGapBuffer::GrowthPeak(runs);
    if (peak > editor.GapLen() &&
        (uint64_t{editor.BufLen()} + peak > TGapBuffer::MaxSize ||
         !editor.SetBufSize(static_cast<uint32_t>(editor.BufLen() + peak)) ||
         editor.GapLen() < peak))
        return false;
    const int64_t growth = int64_t(runs.size()) * (int64_t(replace.size()) - int64_t(find.size()));
    editor.Lock();
    {
        TUndoGroup group(editor);
        if (editor.ReplaceEach(runs, replace)) {
            const auto end =
                static_cast<uint32_t>(int64_t{runs.back().Pos} + runs.back().Len + growth);
            editor.SetSelect(end, end, false);
            editor.TrackCursor(!editor.CursorVisible());
        }
    }
    editor.Unlock();
    return true;
}

}  // namespace

int64_t FindOccurrence(std::span<const uint8_t> before, std::span<const uint8_t> after,
                       uint32_t from, std::string_view text, bool caseSensitive) {
    const TTwoPieces pieces{before, after};
    const uint64_t total = pieces.Length();
    const uint64_t n = text.size();
    if (from > total || n > total - from) return -1;
    if (n == 0) return from;

    std::string needle(text);
    if (!caseSensitive)
        for (char& c : needle) c = static_cast<char>(Upper[static_cast<uint8_t>(c)]);
    // Candidates are found by the needle's character at k: a window starting at p holds it at
    // p + k, so the positions from + k … lastStart + k are scanned, in text order.
    const size_t k = RarestIndex(needle, caseSensitive);
    const TProbe probe = ProbeFor(static_cast<uint8_t>(needle[k]), caseSensitive);
    // A letter without case is scanned together with a second character of the needle.
    const bool pair = probe.Fold && n > 1;
    const size_t k2 = pair ? RarestIndex(needle, caseSensitive, k) : k;
    const TProbe second = ProbeFor(static_cast<uint8_t>(needle[k2]), caseSensitive);
    const ptrdiff_t d = static_cast<ptrdiff_t>(k2) - static_cast<ptrdiff_t>(k);
    const uint64_t first = from + k, last = total - n + k;
    auto accept = [&](uint64_t at) { return WindowMatches(pieces, at - k, needle, caseSensitive); };

    const uint64_t g = before.size();
    if (first < g) {
        const int64_t i = ScanPiece(before, first, std::min(last + 1, g), probe, pair, d, second,
                                    [&](uint64_t j) { return accept(j); });
        if (i >= 0) return i - static_cast<int64_t>(k);
    }
    const uint64_t start = std::max(first, g);
    if (start <= last) {
        const int64_t i = ScanPiece(after, start - g, last + 1 - g, probe, pair, d, second,
                                    [&](uint64_t j) { return accept(g + j); });
        if (i >= 0) return static_cast<int64_t>(g) + i - static_cast<int64_t>(k);
    }
    return -1;
}

bool Search(TTextEditor& editor, const std::string& findStr, uint16_t opts) {
    const bool caseSensitive = opts & efCaseSensitive;
    const auto length = static_cast<uint32_t>(findStr.size());
    uint32_t pos = editor.CurPtr();
    int64_t found = -1;
    for (;;) {
        found = FindOccurrence(editor.TextBeforeGap(), editor.TextAfterGap(), pos, findStr,
                               caseSensitive);
        if (found < 0) return false;
        if (!(opts & efWholeWordsOnly)) break;
        const auto i = static_cast<uint32_t>(found);
        const bool wordBefore = i > 0 && editor.IsWordAt(editor.PrevChar(i));
        const bool wordAfter =
            uint64_t{i} + length < editor.BufLen() && editor.IsWordAt(i + length);
        if (!wordBefore && !wordAfter) break;
        pos = i + 1;
    }
    const auto i = static_cast<uint32_t>(found);
    editor.Lock();
    editor.SetSelect(i, i + length, false);
    editor.TrackCursor(!editor.CursorVisible());
    editor.Unlock();
    return true;
}

void DoSearchReplace(TTextEditor& editor) {
    TEditorContext& context = editor.Context();
    if ((context.EditorFlags & (efReplaceAll | efDoReplace | efPromptOnReplace)) ==
            (efReplaceAll | efDoReplace) &&
        !context.FindStr.empty() && ReplaceAll(editor))
        return;
    for (;;) {
        uint16_t answer = cmCancel;
        if (!Search(editor, context.FindStr, context.EditorFlags)) {
            if ((context.EditorFlags & (efReplaceAll | efDoReplace)) !=
                (efReplaceAll | efDoReplace))
                editor.CallEditorDialog(edSearchFailed);
        } else if (context.EditorFlags & efDoReplace) {
            answer = cmYes;
            if (context.EditorFlags & efPromptOnReplace) {
                const TPoint at = editor.MakeGlobal(editor.Cursor);
                answer = editor.CallEditorDialog(edReplacePrompt, &at);
            }
            if (answer == cmYes) {
                editor.Lock();
                editor.InsertText(context.ReplaceStr, false);
                editor.TrackCursor(false);
                editor.Unlock();
            }
        }
        // An empty search text matches at the cursor again after every replacement, so a run
        // with it deals with that one place and ends.
        if (answer == cmCancel || !(context.EditorFlags & efReplaceAll) || context.FindStr.empty())
            return;
    }
}

void Find(TTextEditor& editor) {
    TEditorContext& context = editor.Context();
    TFindDialogRec rec{};
    rec.Find.Set(std::string(context.FindStr));
    rec.Options = context.EditorFlags;
    if (editor.CallEditorDialog(edFind, &rec) == cmCancel) return;
    context.FindStr = std::string(rec.Find.Str());
    context.EditorFlags = static_cast<uint16_t>(rec.Options & ~efDoReplace);
    DoSearchReplace(editor);
}

void Replace(TTextEditor& editor) {
    TEditorContext& context = editor.Context();
    TReplaceDialogRec rec{};
    rec.Find.Set(std::string(context.FindStr));
    rec.Replace.Set(std::string(context.ReplaceStr));
    rec.Options = context.EditorFlags;
    if (editor.CallEditorDialog(edReplace, &rec) == cmCancel) return;
    context.FindStr = std::string(rec.Find.Str());
    context.ReplaceStr = std::string(rec.Replace.Str());
    context.EditorFlags = static_cast<uint16_t>(rec.Options | efDoReplace);
    DoSearchReplace(editor);
}

bool ExecuteSearchCommand(TTextEditor& editor, uint16_t command) {
    switch (command) {
        case cmFind:
            Find(editor);
            return true;
        case cmReplace:
            Replace(editor);
            return true;
        case cmSearchAgain:
            DoSearchReplace(editor);
            return true;
        default:
            return false;
    }
}
