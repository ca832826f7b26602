#include "mailtools/toolcommand.h"

#include "sys/cp437.h"

namespace {

constexpr std::string_view kPlaceholder = "$EDITOR";

// Position of the next placeholder at or after from, in any letter case; npos when none.
size_t FindPlaceholder(std::string_view s, size_t from) {
    for (size_t i = from; i + kPlaceholder.size() <= s.size(); ++i) {
        size_t k = 0;
        while (k < kPlaceholder.size()) {
            char c = s[i + k];
            if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
            if (c != kPlaceholder[k]) break;
            ++k;
        }
        if (k == kPlaceholder.size()) return i;
    }
    return std::string_view::npos;
}

}  // namespace

bool NamesEditorText(std::string_view arguments) {
    return FindPlaceholder(arguments, 0) != std::string_view::npos;
}

std::string ShellQuote(std::string_view s) {
    std::string out = "'";
    for (char c : s) {
        if (c == '\'')
            out += "'\\''";
        else
            out.push_back(c);
    }
    out.push_back('\'');
    return out;
}

// The arguments are read as the shell will read them, so that the name is quoted to suit the
// place of each placeholder: outside quotes, inside double quotes or inside single quotes.
std::string ToolCommandLine(const TToolEntry& tool, const std::string& fileName) {
    enum class TQuote { None, Single, Double };
    std::string line = Cp437ToUtf8(tool.Path);
    line.push_back(' ');
    const std::string_view args = tool.Arguments;
    TQuote quote = TQuote::None;
    bool escaped = false;  // the character before was an escaping backslash
    for (size_t i = 0; i < args.size();) {
        // Every placeholder is replaced: one left standing would be expanded by the shell to
        // the user's own EDITOR variable.
        if (FindPlaceholder(args.substr(i, kPlaceholder.size()), 0) == 0) {
            // A backslash would escape the quoting that follows.
            if (escaped) line.pop_back();
            escaped = false;
            i += kPlaceholder.size();
            if (fileName.empty()) continue;
            switch (quote) {
                case TQuote::None:
                    // "$'" starts a quoting of its own in some shells.
                    if (!line.empty() && line.back() == '$') line += "\"\"";
                    line += ShellQuote(fileName);
                    break;
                case TQuote::Single:
                    line += "'" + ShellQuote(fileName) + "'";
                    break;
                case TQuote::Double:
                    for (char c : fileName) {
                        if (c == '\\' || c == '"' || c == '$' || c == '`') line.push_back('\\');
                        line.push_back(c);
                    }
                    break;
            }
            continue;
        }
        const char c = args[i++];
        line += Cp437ToUtf8(std::string_view(&c, 1));
        if (escaped) {
            escaped = false;
        } else if (quote == TQuote::Single) {
            if (c == '\'') quote = TQuote::None;
        } else if (c == '\\') {
            escaped = true;
        } else if (c == '\'' && quote == TQuote::None) {
            quote = TQuote::Single;
        } else if (c == '"') {
            quote = quote == TQuote::Double ? TQuote::None : TQuote::Double;
        }
    }
    return line;
}
