/*
 * Compiles the help source in stages: the text is split into topics, each topic's lines become
 * paragraphs in code page 437, references are resolved from names to topic numbers, and the result
 * is laid out as a binary file. References are first collected by name, because a topic may point
 * to one defined further down. All stages share one fault record and stop at the first fault,
 * which carries its source line. The finished bytes are loaded again as a check before the caller
 * receives them.
 */
#include "help/helpcompiler.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <vector>

#include "sys/bytes.h"
#include "sys/cp437.h"
#include "tv/helpfile.h"

namespace {

// A reference whose target is still only a name. Offset and Length count code page 437 bytes in
// the finished paragraph text, not bytes of the source. Line is kept for the fault raised later if
// no topic has that name.
struct TPendingRef {
    size_t Paragraph;
    size_t Offset;
    size_t Length;
    std::string Name;
    int Line;
};

// One topic on its way through the compiler: ReadTopics fills the name, number and raw lines,
// TTopicBuilder turns the lines into Topic.Paragraphs and Refs, and CompileHelp turns Refs into
// Topic.CrossRefs.
struct TSourceTopic {
    std::string Name;
    uint16_t Context = 0;
    int Line = 0;
    std::vector<std::pair<int, std::string>> Lines;  // line number, text
    THelpTopic Topic;
    std::vector<TPendingRef> Refs;
};

// The first fault found; every step stops when one is set.
struct TFaults {
    bool Any = false;
    THelpSourceError First;
    // Returns false in every case, so a failing step can note its fault and leave in one
    // statement. A later fault never replaces the first.
    bool Set(int line, std::string message) {
        if (!Any) {
            Any = true;
            First = {line, std::move(message)};
        }
        return false;
    }
};

// The marks around a reference in running text, as they stand in the UTF-8 source.
constexpr std::string_view kOpenMark = "»";
constexpr std::string_view kCloseMark = "«";

std::string Quoted(std::string_view s) { return "„" + std::string(s) + "“"; }

bool IsName(std::string_view s) {
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
    });
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// Reads a decimal number or, after 0x, a hexadecimal one; nothing but digits may remain. "0x1F"
// gives 31, while "65536", "12a" and an empty text give no value.
std::optional<uint16_t> ParseNumber(std::string_view s) {
    int base = 10;
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    // Five digits at most keep v far from overflowing 32 bits (0xFFFFF at the largest), so the
    // range check after the loop can rely on it. Leading zeros count as digits: "000001" is
    // refused.
    if (s.empty() || s.size() > 5) return std::nullopt;
    uint32_t v = 0;
    for (char c : s) {
        int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                : base == 16 && std::isxdigit(static_cast<unsigned char>(c))
                    ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                    : -1;
        if (d < 0 || d >= base) return std::nullopt;
        v = v * static_cast<uint32_t>(base) + static_cast<uint32_t>(d);
    }
    if (v > 0xFFFF) return std::nullopt;
    return static_cast<uint16_t>(v);
}

// The code page 437 form of a piece of a line; false (with the fault noted) when a character has
// no code or is a control character.
bool ToCp437(std::string_view utf8, int line, std::string& out, TFaults& faults) {
    out.clear();
    // On failure the message quotes what out holds by then, converted back to UTF-8, to show where
    // in the line the trouble lies.
    if (!Utf8ToCp437(utf8, out))
        return faults.Set(line,
                          "Zeichen ohne Code in Codepage 437 (oder kein gültiges UTF-8) nach " +
                              Quoted(Cp437ToUtf8(out)));
    for (char c : out)
        if (static_cast<uint8_t>(c) < 0x20)
            return faults.Set(line, "Steuerzeichen (etwa ein Tabulator) im Text");
    return true;
}

// Builds the paragraphs of one topic from its lines.
class TTopicBuilder {
public:
    TTopicBuilder(TSourceTopic& topic, TFaults& faults) : t_(topic), faults_(faults) {}

    // The first character decides: an empty line ends the paragraph, a leading space makes a fixed
    // line that stands alone, and anything else joins the running paragraph. Stops at the first
    // fault.
    bool Build() {
        for (const auto& [line, text] : t_.Lines) {
            std::string_view s = text;
            while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
                s.remove_suffix(1);
            bool ok = true;
            if (s.empty()) {
                ok = Close();
                Blank();
            } else if (s.front() == ' ') {
                // The open paragraph must be pushed before the fixed line is read. Both collect
                // their references in refsOfParagraph_, and Push gives all of them to the
                // paragraph it adds.
                ok = Close() && Fixed(s, line);
            } else {
                ok = Wrapped(s, line);
            }
            if (!ok) return false;
        }
        // The last paragraph has no empty line behind it to end it.
        if (!Close()) return false;
        while (!t_.Topic.Paragraphs.empty() && IsBlank(t_.Topic.Paragraphs.back()))
            t_.Topic.Paragraphs.pop_back();
        return true;
    }

private:
    static bool IsBlank(const THelpParagraph& p) { return !p.Wrap && p.Text.empty(); }

    // Several empty lines in a row give one blank paragraph, and those before the first text give
    // none. Blanks at the end are removed by Build.
    void Blank() {
        auto& ps = t_.Topic.Paragraphs;
        if (!ps.empty() && !IsBlank(ps.back())) ps.push_back({false, ""});
    }

    bool Fixed(std::string_view s, int line) {
        THelpParagraph p{false, ""};
        if (!Append(p.Text, s, line, false)) return false;
        // Measured after the markup is gone: "{Start:START}" counts as 5 characters, not 13.
        if (p.Text.size() > kHelpFixedLineMax)
            return faults_.Set(
                line, "feste Zeile länger als " + std::to_string(kHelpFixedLineMax) + " Zeichen");
        return Push(std::move(p), line);
    }

    // Joins source lines into one paragraph, with a single space where the line break was. Close
    // has moved the previous paragraph out, so the first line sets pending_ up afresh. Its number
    // stands for the whole paragraph in later faults.
    bool Wrapped(std::string_view s, int line) {
        if (!open_) {
            open_ = true;
            pending_ = {true, ""};
            pendingLine_ = line;
        } else if (!pending_.Text.empty() && pending_.Text.back() != ' ') {
            pending_.Text.push_back(' ');
        }
        return Append(pending_.Text, s, line, true);
    }

    // Ends the running paragraph, if there is one; calling it with none open does nothing and
    // succeeds.
    bool Close() {
        if (!open_) return true;
        open_ = false;
        while (!pending_.Text.empty() && pending_.Text.back() == ' ') pending_.Text.pop_back();
        return Push(std::move(pending_), pendingLine_);
    }

    // Adds a finished paragraph and hands over its references, whose paragraph index is known only
    // now. The limits on text length and paragraph count are what let CompileHelp narrow these
    // values to 16 bits without loss.
    bool Push(THelpParagraph p, int line) {
        if (p.Text.size() > 0xFFFF) return faults_.Set(line, "Absatz zu lang");
        if (t_.Topic.Paragraphs.size() >= 0xFFFF) return faults_.Set(line, "zu viele Absätze");
        for (TPendingRef& r : refsOfParagraph_) {
            r.Paragraph = t_.Topic.Paragraphs.size();
            t_.Refs.push_back(std::move(r));
        }
        refsOfParagraph_.clear();
        t_.Topic.Paragraphs.push_back(std::move(p));
        return true;
    }

    // Appends a line with its markup to text; collapse makes runs of spaces one.
    bool Append(std::string& text, std::string_view s, int line, bool collapse) {
        // The test looks at the end of text, not of the piece, so a run of spaces is also
        // collapsed where it crosses a reference or a source line. Leading spaces of the paragraph
        // vanish too.
        auto add = [&](const std::string& cp) {
            for (char c : cp) {
                if (collapse && c == ' ' && (text.empty() || text.back() == ' ')) continue;
                text.push_back(c);
            }
        };
        std::string cp;
        size_t i = 0;
        while (i < s.size()) {
            size_t brace = s.find('{', i);
            size_t plain = brace == std::string_view::npos ? s.size() - i : brace - i;
            if (!ToCp437(s.substr(i, plain), line, cp, faults_)) return false;
            add(cp);
            if (brace == std::string_view::npos) break;
            // A doubled brace stands for one literal brace: "a{{b" becomes "a{b". It must be
            // tested before the search for a closing brace, which would otherwise take it for a
            // reference.
            if (brace + 1 < s.size() && s[brace + 1] == '{') {
                add("{");
                i = brace + 2;
                continue;
            }
            size_t close = s.find('}', brace + 1);
            if (close == std::string_view::npos)
                return faults_.Set(line, "Verweis ohne schließende Klammer }");
            std::string_view inner = s.substr(brace + 1, close - brace - 1);
            // The last colon separates the two parts, so the shown text may hold colons itself:
            // "{Hinweis: Start:START}" shows "Hinweis: Start" and points to START.
            size_t colon = inner.rfind(':');
            std::string_view shown = inner.substr(0, colon == std::string_view::npos ? 0 : colon);
            std::string_view name = colon == std::string_view::npos ? std::string_view()
                                                                    : Trim(inner.substr(colon + 1));
            if (shown.empty() || Trim(shown) != shown || !IsName(name) ||
                inner.find('{') != std::string_view::npos)
                return faults_.Set(line,
                                   "Verweis " + Quoted(inner) + " hat nicht die Form {Text:NAME}");
            // In running text a reference must read as one: »{Die Hilfe benutzen:...}«. Only a
            // line that is nothing but the reference (an entry of a list) goes without.
            bool alone = !collapse && Trim(s) == s.substr(brace, close + 1 - brace);
            // The marks are ordinary text outside the braces: they are only checked here and stay
            // in the paragraph, but do not belong to the reference's range.
            if (!alone && (!s.substr(0, brace).ends_with(kOpenMark) ||
                           !s.substr(close + 1).starts_with(kCloseMark)))
                return faults_.Set(line, "Verweis " + Quoted(inner) +
                                             " im Fließtext ohne »…« (so: »{Text:NAME}«)");
            if (!ToCp437(shown, line, cp, faults_)) return false;
            size_t offset = text.size();
            add(cp);
            // The length is what text really grew by, since the source form can be longer:
            // "Übersicht" has 10 bytes in UTF-8 but 9 in code page 437, and collapsed spaces
            // shorten it further. The paragraph index 0 is a placeholder until Push.
            refsOfParagraph_.push_back({0, offset, text.size() - offset, std::string(name), line});
            i = close + 1;
        }
        return true;
    }

    TSourceTopic& t_;
    TFaults& faults_;
    bool open_ = false;
    THelpParagraph pending_;
    int pendingLine_ = 0;
    std::vector<TPendingRef> refsOfParagraph_;
};

// Splits the source into topics; false (with the fault noted) on a bad or repeated topic line or
// text before the first topic.
bool ReadTopics(std::string_view source, std::vector<TSourceTopic>& topics, int& lineCount,
                TFaults& faults) {
    // Both maps lead to an index in topics, so the fault for a repeated name or number can tell
    // where or by whom it is already used.
    std::map<std::string, size_t> names;
    std::map<uint16_t, size_t> numbers;
    int line = 0;
    size_t pos = 0;
    while (pos < source.size()) {
        size_t end = source.find('\n', pos);
        if (end == std::string_view::npos) end = source.size();
        std::string_view text = source.substr(pos, end - pos);
        ++line;
        pos = end + 1;
        if (!text.empty() && text.back() == '\r') text.remove_suffix(1);
        // Such a line is dropped entirely, not kept as an empty one, so a paragraph runs on across
        // it. Only a # in the first column counts.
        if (!text.empty() && text.front() == '#') continue;
        if (text.starts_with(".topic")) {
            std::string_view rest = text.substr(6);
            size_t eq = rest.find('=');
            std::string_view name = Trim(rest.substr(0, eq));
            auto number = eq == std::string_view::npos ? std::nullopt
                                                       : ParseNumber(Trim(rest.substr(eq + 1)));
            // The blank after the keyword is required, so ".topics A = 1" is a fault and not a
            // topic named "s A".
            if (rest.empty() || (rest.front() != ' ' && rest.front() != '\t') || !IsName(name) ||
                !number)
                return faults.Set(line, "Themenzeile muss „.topic NAME = NUMMER“ lauten");
            if (auto n = names.find(std::string(name)); n != names.end())
                return faults.Set(line, "Thema " + Quoted(name) + " ist schon definiert (Zeile " +
                                            std::to_string(topics[n->second].Line) + ")");
            if (auto n = numbers.find(*number); n != numbers.end())
                return faults.Set(line, "Nummer " + std::to_string(*number) +
                                            " hat schon das Thema " +
                                            Quoted(topics[n->second].Name));
            names[std::string(name)] = topics.size();
            numbers[*number] = topics.size();
            TSourceTopic t;
            t.Name = name;
            t.Context = *number;
            t.Line = line;
            topics.push_back(std::move(t));
        } else if (topics.empty()) {
            if (!Trim(text).empty()) return faults.Set(line, "Text vor dem ersten „.topic“");
        } else {
            topics.back().Lines.emplace_back(line, std::string(text));
        }
    }
    lineCount = line;
    return true;
}

// Lays out the header, then an index entry for each topic (number, offset, size), then the encoded
// topics. Topics are ordered by number, through pointers so that the source order stays untouched.
std::string WriteFile(const std::vector<TSourceTopic>& topics) {
    std::vector<const TSourceTopic*> order;
    for (const TSourceTopic& t : topics) order.push_back(&t);
    std::sort(order.begin(), order.end(),
              [](const TSourceTopic* a, const TSourceTopic* b) { return a->Context < b->Context; });
    std::vector<std::string> records;
    for (const TSourceTopic* t : order) {
        records.emplace_back();
        EncodeHelpTopic(t->Topic, records.back());
    }
    // The first record begins right after the index, so the records must be encoded first: their
    // sizes are needed for the index and the total. With records of 30 and 50 bytes, the second
    // entry gets an offset 30 above the first, and the total is 80 above it.
    size_t offset = kHelpHeaderSize + order.size() * kHelpIndexEntrySize;
    size_t total = offset;
    for (const std::string& r : records) total += r.size();

    std::string out(kHelpFileMagic, sizeof kHelpFileMagic);
    PutU16(out, kHelpFileVersion);
    PutU16(out, static_cast<uint16_t>(order.size()));
    PutU32(out, static_cast<uint32_t>(total));
    for (size_t i = 0; i < order.size(); ++i) {
        PutU16(out, order[i]->Context);
        PutU32(out, static_cast<uint32_t>(offset));
        PutU32(out, static_cast<uint32_t>(records[i].size()));
        offset += records[i].size();
    }
    for (const std::string& r : records) out += r;
    return out;
}

}  // namespace

// On success file is replaced and error is left alone; on failure error holds the first fault and
// file keeps its contents.
bool CompileHelp(std::string_view source, std::string& file, THelpSourceError& error) {
    TFaults faults;
    auto failed = [&] {
        error = faults.First;
        return false;
    };
    int lineCount = 0;
    std::vector<TSourceTopic> topics;
    if (!ReadTopics(source, topics, lineCount, faults)) return failed();
    // The numbers are distinct 16-bit values, which still allows 65536 topics, one more than the
    // 16-bit count in the header can express.
    if (topics.size() > 0xFFFF) {
        faults.Set(lineCount, "zu viele Themen");
        return failed();
    }
    std::map<std::string, uint16_t> contexts;
    for (const TSourceTopic& t : topics) contexts[t.Name] = t.Context;
    // A source without topics passes this test, to get the more fitting message below.
    if (!contexts.empty() && std::none_of(topics.begin(), topics.end(),
                                          [](const TSourceTopic& t) { return t.Context == 0; })) {
        // A missing topic has no line of its own, so the fault points just past the end of the
        // source.
        faults.Set(lineCount + 1, "die Übersicht (Thema mit Nummer 0) fehlt");
        return failed();
    }
    if (topics.empty()) {
        faults.Set(lineCount + 1, "kein Thema");
        return failed();
    }
    for (TSourceTopic& t : topics) {
        if (!TTopicBuilder(t, faults).Build()) return failed();
        if (t.Refs.size() > 0xFFFF) {
            faults.Set(t.Line, "zu viele Verweise im Thema");
            return failed();
        }
        // Runs after Build, when the paragraph indexes are final. The blank paragraphs Build drops
        // at the end hold no text and thus no references, so no index goes stale.
        for (const TPendingRef& r : t.Refs) {
            auto it = contexts.find(r.Name);
            if (it == contexts.end()) {
                faults.Set(r.Line, "Verweis auf unbekanntes Thema " + Quoted(r.Name));
                return failed();
            }
            t.Topic.CrossRefs.push_back({static_cast<uint16_t>(r.Paragraph),
                                         static_cast<uint16_t>(r.Offset),
                                         static_cast<uint16_t>(r.Length), it->second});
        }
    }
    std::string out = WriteFile(topics);
    // What the program will read must read back: a fault here is the compiler's own.
    THelpFile check;
    bool readsBack = check.Load(out);
    // Loading alone is not enough: each topic must also be found by its number.
    for (const TSourceTopic& t : topics) readsBack = readsBack && check.HasTopic(t.Context);
    if (!readsBack) {
        faults.Set(0, "interner Fehler: die erzeugte Hilfe-Datei liest sich nicht");
        return failed();
    }
    file = std::move(out);
    return true;
}
