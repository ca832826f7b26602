// The forward search over the two pieces of text around the gap, and the find and replace runs.
#include "editor/search.h"

#include <array>
#include <cstring>

#include "editor/editorcommands.h"
#include "editor/editorcontext.h"
#include "editor/texteditor.h"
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

// The place in the (folded) needle of its least common character: the search runs memchr on it,
// so that the scans between candidates are long.
size_t RarestIndex(std::string_view needle, bool caseSensitive) {
    size_t best = 0;
    int bestScore = 1 << 10;
    for (size_t i = 0; i < needle.size(); ++i) {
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

// The first index i < n of base at which c0 or c1 stands and accept(i) holds, or −1. Each of the
// two characters is found with memchr, so a rare one costs one long scan, not a byte loop.
template <class F>
int64_t ScanFor(const uint8_t* base, size_t n, uint8_t c0, uint8_t c1, F&& accept) {
    if (n == 0) return -1;
    const uint8_t* end = base + n;
    auto next = [end](const uint8_t* from, uint8_t c) -> const uint8_t* {
        return from < end ? static_cast<const uint8_t*>(std::memchr(from, c, end - from)) : nullptr;
    };
    if (c0 == c1) {
        for (const uint8_t* q = next(base, c0); q; q = next(q + 1, c0))
            if (accept(q - base)) return q - base;
        return -1;
    }
    const uint8_t* q0 = next(base, c0);
    const uint8_t* q1 = next(base, c1);
    while (q0 || q1) {
        const bool first = q0 && (!q1 || q0 < q1);
        const uint8_t* q = first ? q0 : q1;
        if (accept(q - base)) return q - base;
        if (first)
            q0 = next(q + 1, c0);
        else
            q1 = next(q + 1, c1);
    }
    return -1;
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
    const auto c0 = static_cast<uint8_t>(needle[k]);
    const uint8_t c1 = !caseSensitive && c0 >= 'A' && c0 <= 'Z' ? c0 - 'A' + 'a' : c0;
    const uint64_t first = from + k, last = total - n + k;
    auto accept = [&](uint64_t at) { return WindowMatches(pieces, at - k, needle, caseSensitive); };

    const uint64_t g = before.size();
    if (first < g) {
        const uint64_t end = std::min(last + 1, g);
        const int64_t i = ScanFor(before.data() + first, end - first, c0, c1,
                                  [&](int64_t j) { return accept(first + j); });
        if (i >= 0) return static_cast<int64_t>(first + i - k);
    }
    const uint64_t start = std::max(first, g);
    if (start <= last) {
        const int64_t i = ScanFor(after.data() + (start - g), last + 1 - start, c0, c1,
                                  [&](int64_t j) { return accept(start + j); });
        if (i >= 0) return static_cast<int64_t>(start + i - k);
    }
    return -1;
}

bool Search(TTextEditor& editor, const std::string& findStr, uint16_t opts) {
    const bool caseSensitive = opts & efCaseSensitive;
    const auto length = static_cast<uint32_t>(findStr.size());
    uint32_t pos = editor.CurPtr;
    int64_t found = -1;
    for (;;) {
        found = FindOccurrence(editor.TextBeforeGap(), editor.TextAfterGap(), pos, findStr,
                               caseSensitive);
        if (found < 0) return false;
        if (!(opts & efWholeWordsOnly)) break;
        const auto i = static_cast<uint32_t>(found);
        const bool wordBefore = i > 0 && editor.IsWordAt(editor.PrevChar(i));
        const bool wordAfter = uint64_t{i} + length < editor.BufLen && editor.IsWordAt(i + length);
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
