/*
 * Builds and searches a plain text word list in which a line of '*' and a word opens an entry and
 * the lines after it, up to the next such line, are its translations. ConvertTranslationList
 * produces the list from " :: " separated pairs, and FindTranslation scans it from the front
 * without an index. Both upper-case with AsciiUpper and keep to the same line length, so an entry
 * written by one can be found by the other.
 */
#include "spell/translation.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>

#include "sys/cp437.h"
#include "sys/textfile.h"
#include "sys/unicode.h"

namespace {
constexpr size_t kMaxLine = 255;

// Only a is folded here, so upperKey must be upper-cased already.
bool EqualUpper(std::string_view a, std::string_view upperKey) {
    if (a.size() != upperKey.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (AsciiUpper(a[i]) != upperKey[i]) return false;
    return true;
}

// Walks the lines of a list: each without its line end, cut to 255 characters.
class TLineReader {
public:
    // Keeps a view, as do the lines it hands out: the text must outlive both.
    explicit TLineReader(std::string_view text) : text_(text) {}
    bool Next(std::string_view& line) {
        if (pos_ >= text_.size()) return false;
        const char* start = text_.data() + pos_;
        const void* nl = std::memchr(start, '\n', text_.size() - pos_);
        size_t len =
            nl ? static_cast<size_t>(static_cast<const char*>(nl) - start) : text_.size() - pos_;
        // Moves past the whole line before the cut below, so the tail of an overlong line is
        // dropped instead of coming back as the next line.
        pos_ += len + (nl ? 1 : 0);
        if (nl && len > 0 && start[len - 1] == '\r') --len;
        line = std::string_view(start, std::min(len, kMaxLine));
        return true;
    }

private:
    std::string_view text_;
    size_t pos_ = 0;
};
}  // namespace

TTranslationResult FindTranslation(std::string_view list, std::string_view word) {
    TTranslationResult result;
    std::string key(word);
    for (char& c : key) c = AsciiUpper(c);
    // Only header lines can match: the search jumps from one '*' at the start of a line to the
    // next, which passes over the translations without looking at each line.
    size_t at = 0;
    while (at < list.size()) {
        const void* star = std::memchr(list.data() + at, '*', list.size() - at);
        if (!star) break;
        const size_t h = static_cast<size_t>(static_cast<const char*>(star) - list.data());
        at = h + 1;
        if (h > 0 && list[h - 1] != '\n') continue;
        // A cheap look at the first letter before a line is read. An empty key has no first letter
        // and goes on to the full comparison.
        if (!key.empty() && (h + 1 >= list.size() || AsciiUpper(list[h + 1]) != key[0])) continue;
        TLineReader lines(list.substr(h));
        std::string_view line;
        if (!lines.Next(line) || !EqualUpper(line.substr(1), key)) continue;
        result.Found = true;
        // Blank lines are skipped and do not end the entry.
        while (lines.Next(line) && (line.empty() || line[0] != '*'))
            if (!line.empty()) result.Translations.emplace_back(line);
        // The first matching entry wins; a later one for the same word is not read.
        break;
    }
    std::sort(result.Translations.begin(), result.Translations.end());
    result.Translations.erase(std::unique(result.Translations.begin(), result.Translations.end()),
                              result.Translations.end());
    return result;
}

TFileStatus TTranslationFile::Open(const std::string& path, TFileSystem& fs) {
    // The old list goes first, so a failed read does not leave it in use.
    contents_.Release();
    TFileResult<TWholeFile> file = ReadWholeFile(path, UINT64_MAX, fs);
    if (file.Ok()) contents_ = std::move(file.Value.Contents);
    return file.Status();
}

namespace {
// UTF-8 to code page 437, each character without a code replaced as a text file's would be.
std::string ToCp437(std::string_view utf8) {
    std::string out;
    while (!utf8.empty()) {
        char32_t cp = 0;
        int len = DecodeUtf8(utf8, cp);
        if (len <= 0) {
            // Undecodable input costs one byte and gives one '?', so the loop always advances.
            out.push_back('?');
            utf8.remove_prefix(1);
            continue;
        }
        utf8.remove_prefix(static_cast<size_t>(len));
        int code = cp < 0x80 ? static_cast<int>(cp) : UnicodeToCp437(cp);
        // ASCII control characters, such as a tab, fail both tests and vanish.
        if (code >= 0x20 && code != 0x7F)
            out.push_back(static_cast<char>(code));
        else if (cp >= 0x80)
            out.append(ProposedReplacement(cp));
    }
    return out;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Empty parts are kept and there is at least one, so the columns of both languages stay aligned by
// index.
std::vector<std::string_view> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string_view> parts;
    for (;;) {
        size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) return parts;
        s.remove_prefix(at + sep.size());
    }
}

// A German word or phrase without its remarks: {n}, [ugs.], (etwas), <Schreibung>.
std::string Headword(std::string_view s) {
    std::string out;
    // One depth serves all four kinds of bracket. "Haus (alt) bauen" becomes "Haus bauen": the
    // second space is dropped because out already ends in one. An unclosed bracket swallows the
    // rest.
    int depth = 0;
    for (char c : s) {
        if (c == '{' || c == '[' || c == '(' || c == '<') {
            ++depth;
        } else if (c == '}' || c == ']' || c == ')' || c == '>') {
            if (depth > 0) --depth;
        } else if (depth == 0) {
            if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
            out.push_back(c);
        }
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

struct TEntry {
    std::string Word;
    std::vector<std::string> Translations;
};
}  // namespace

// "Haus {n}; Bau {m} | Häuser :: house; building | houses" gives Haus and Bau both "building" and
// "house", and Häuser "houses".
std::string ConvertTranslationList(std::string_view deEn) {
    std::map<std::string, TEntry> entries;  // by upper-cased word, as lookups compare
    for (std::string_view line : Split(deEn, "\n")) {
        line = Trim(line);
        if (line.empty() || line[0] == '#') continue;
        size_t sep = line.find(" :: ");
        if (sep == std::string_view::npos) continue;
        std::vector<std::string_view> de = Split(line.substr(0, sep), " | ");
        std::vector<std::string_view> en = Split(line.substr(sep + 4), " | ");
        for (size_t i = 0; i < de.size() && i < en.size(); ++i) {
            std::vector<std::string> translations;
            for (std::string_view t : Split(en[i], "; ")) {
                std::string text = ToCp437(Trim(t));
                if (!text.empty()) translations.push_back(text.substr(0, kMaxLine));
            }
            if (translations.empty()) continue;
            for (std::string_view w : Split(de[i], "; ")) {
                std::string word = ToCp437(Headword(w));
                // At most 254 characters, so that the '*' and the word fit the 255 the reader
                // keeps; a longer word could never match.
                if (word.empty() || word.size() >= kMaxLine) continue;
                std::string key = word;
                for (char& c : key) c = AsciiUpper(c);
                TEntry& e = entries[key];
                // "Haus" and "haus" share an entry, which keeps the spelling met first.
                if (e.Word.empty()) e.Word = word;
                e.Translations.insert(e.Translations.end(), translations.begin(),
                                      translations.end());
            }
        }
    }
    std::string out;
    for (auto& [key, e] : entries) {
        // unique only drops neighbours, hence the sort.
        std::sort(e.Translations.begin(), e.Translations.end());
        e.Translations.erase(std::unique(e.Translations.begin(), e.Translations.end()),
                             e.Translations.end());
        out += '*';
        out += e.Word;
        out += "\r\n";
        // No translation is empty, as those were left out on collection, so t[0] exists.
        for (const std::string& t : e.Translations) {
            // A translation line must not pass for the start of an entry.
            if (t[0] == '*') out += ' ';
            out += t;
            out += "\r\n";
        }
    }
    return out;
}
