#include "mailtools/toolcommand.h"

#include <vector>

#include "sys/cp437.h"

namespace {

constexpr std::string_view kPlaceholder = "$EDITOR";
constexpr std::string_view kBracedPlaceholder = "${EDITOR}";

// Whether word (upper case) stands at s[at], in any letter case.
bool MatchesAt(std::string_view s, size_t at, std::string_view word) {
    if (at + word.size() > s.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        char c = s[at + k];
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (c != word[k]) return false;
    }
    return true;
}

// The length of the placeholder at s[at], 0 when none stands there.
size_t PlaceholderAt(std::string_view s, size_t at) {
    if (MatchesAt(s, at, kBracedPlaceholder)) return kBracedPlaceholder.size();
    if (MatchesAt(s, at, kPlaceholder)) return kPlaceholder.size();
    return 0;
}

// Where the shell stands while it reads the arguments. Command and backquote substitutions start
// a new command, in which quoting begins afresh.
// OldArithmetic is bash's $[…], which ends at "]".
enum class TContext { Top, Double, Single, Command, Arithmetic, OldArithmetic, Backquote, Brace };

// How far a ${…} has been read: its name, a subscript or substring offset (both evaluated as
// arithmetic by bash), or the word of an operator such as :- or #.
enum class TBracePart { Name, Arithmetic, Word };

// Reads the arguments as the shell will and puts an expansion of the variable in place of every
// placeholder, quoted to suit the place so that it stays one word.
class TArgumentRewriter {
public:
    TArgumentRewriter(std::string& out, bool withFile) : out_(out), withFile_(withFile) {}

    void Rewrite(std::string_view args) {
        for (size_t i = 0; i < args.size();) {
            if (const size_t n = PlaceholderAt(args, i)) {
                // A backslash would escape the quoting that follows.
                if (escaped_) out_.pop_back();
                escaped_ = false;
                i += n;
                if (withFile_) PutExpansion();
                continue;
            }
            i = Take(args, i);
        }
    }

private:
    // How an expansion here is read. Anything inside an arithmetic part, however deep (quoted,
    // or the output of a substitution), ends up evaluated as an expression: arithmetic. Else a
    // ${…} takes the quoting of the place it stands in.
    TContext Style() const {
        auto brace = brace_.rbegin();
        TContext style = TContext::Top;
        bool found = false;
        for (auto it = stack_.rbegin(); it != stack_.rend(); ++it) {
            if (*it == TContext::Arithmetic || *it == TContext::OldArithmetic)
                return TContext::Arithmetic;
            if (*it == TContext::Brace) {
                if (*brace++ != TBracePart::Word) return TContext::Arithmetic;
                continue;
            }
            if (!found) style = *it;
            found = true;
        }
        return style;
    }

    void Push(TContext c) {
        stack_.push_back(c);
        if (c == TContext::Command || c == TContext::Arithmetic || c == TContext::OldArithmetic)
            depth_.push_back(0);
        if (c == TContext::Brace) brace_.push_back(TBracePart::Name);
    }
    void Pop() {
        const TContext c = stack_.back();
        if (stack_.size() == 1) return;
        stack_.pop_back();
        if (c == TContext::Command || c == TContext::Arithmetic || c == TContext::OldArithmetic)
            depth_.pop_back();
        if (c == TContext::Brace) brace_.pop_back();
    }

    void PutExpansion() {
        const std::string braced = std::string("${") + kToolFileVariable + "}";
        // A plain "$" right before would join the expansion as "$$" (the shell's process number)
        // or bash's $"…"; the user meant a dollar sign in front of the name.
        const bool afterDollar = out_.size() == plainDollarEnd_;
        const TContext style = Style();
        if (afterDollar && style != TContext::Arithmetic) out_.insert(out_.size() - 1, "\\");
        switch (style) {
            case TContext::Single:
                out_ += "'\"" + braced + "\"'";
                break;
            case TContext::Double:
                out_ += braced;
                break;
            case TContext::Arithmetic:
            case TContext::OldArithmetic:
                // A shell evaluates what an expansion gives inside $((…)), ((…)), $[…], a
                // subscript or an offset as an expression, and bash runs the commands an
                // expression may hold: no name goes there.
                break;
            default:
                out_ += "\"" + braced + "\"";
                break;
        }
    }

    void Put(char c) { out_ += Cp437ToUtf8(std::string_view(&c, 1)); }

    // Copies the character at args[i] (with what belongs to it) and follows the quoting; returns
    // the position after it.
    size_t Take(std::string_view args, size_t i) {
        const char c = args[i++];
        Put(c);
        if (escaped_) {
            escaped_ = false;
            return i;
        }
        const TContext now = stack_.back();
        const char next = i < args.size() ? args[i] : '\0';
        if (now == TContext::Single) {
            if (c == '\'') Pop();
            return i;
        }
        if (now == TContext::Brace) TakeBracePart(c, next);
        const bool quoted = Style() == TContext::Double ||
                            (now == TContext::Brace && ParentStyle() == TContext::Double);
        switch (c) {
            case '\\':
                escaped_ = true;
                break;
            case '\'':
                if (!quoted) Push(TContext::Single);
                break;
            case '"':
                if (now == TContext::Double)
                    Pop();
                else
                    Push(TContext::Double);
                break;
            case '`':
                if (now == TContext::Backquote)
                    Pop();
                else
                    Push(TContext::Backquote);
                break;
            case '$':
                if ((next == '(' && i + 1 < args.size() && args[i + 1] == '(') || next == '[') {
                    Put(next);
                    if (next == '(') Put('(');
                    Push(next == '(' ? TContext::Arithmetic : TContext::OldArithmetic);
                    return i + (next == '(' ? 2 : 1);
                }
                if (next == '(' || next == '{') {
                    Put(next);
                    Push(next == '(' ? TContext::Command : TContext::Brace);
                    return i + 1;
                }
                if (next == '\'' && !quoted) {
                    // $'…' of bash: quoted as single quotes are, as far as a name is concerned.
                    Put('\'');
                    Push(TContext::Single);
                    return i + 1;
                }
                plainDollarEnd_ = out_.size();
                break;
            case '(':
                if (quoted) break;
                if (next == '(' && now != TContext::Brace) {
                    // The arithmetic command ((…)) of bash (or parentheses within $((…))).
                    Put('(');
                    Push(TContext::Arithmetic);
                    return i + 1;
                }
                if (now == TContext::Command || now == TContext::Arithmetic ||
                    now == TContext::OldArithmetic)
                    ++depth_.back();
                break;
            case ')':
                if (!quoted && (now == TContext::Command || now == TContext::Arithmetic ||
                                now == TContext::OldArithmetic)) {
                    if (depth_.back() > 0) {
                        --depth_.back();
                        break;
                    }
                    Pop();
                    if (now == TContext::Arithmetic && next == ')') {
                        Put(')');
                        return i + 1;
                    }
                }
                break;
            case ']':
                if (now == TContext::OldArithmetic && depth_.back() == 0) Pop();
                break;
            case '}':
                if (now == TContext::Brace) Pop();
                break;
            default:
                break;
        }
        return i;
    }

    TContext ParentStyle() const {
        for (auto it = stack_.rbegin() + 1; it != stack_.rend(); ++it)
            if (*it != TContext::Brace) return *it;
        return TContext::Top;
    }

    // Follows a ${…} from its name to a subscript, an offset or an operator's word.
    void TakeBracePart(char c, char next) {
        TBracePart& part = brace_.back();
        if (part == TBracePart::Word) return;
        if (c == ':' && part == TBracePart::Name) {
            if (next != '-' && next != '=' && next != '?' && next != '+')
                part = TBracePart::Arithmetic;
            return;
        }
        if (c == '[' || c == ']') return;
        const std::string_view operators = "-=?+#%/^,@";
        if (operators.find(c) != std::string_view::npos && part == TBracePart::Name)
            part = TBracePart::Word;
    }

    std::string& out_;
    const bool withFile_;
    std::vector<TContext> stack_{TContext::Top};
    std::vector<int> depth_;         // open parentheses of each $(…) and $((…)) on the stack
    std::vector<TBracePart> brace_;  // of each ${…} on the stack
    bool escaped_ = false;           // the character before was an escaping backslash
    size_t plainDollarEnd_ = std::string::npos;  // where a "$" that starts nothing ends in out_
};

}  // namespace

bool NamesEditorText(std::string_view arguments) {
    for (size_t i = 0; i < arguments.size(); ++i)
        if (PlaceholderAt(arguments, i)) return true;
    return false;
}

bool IsFilterTool(std::string_view arguments) {
    const size_t first = arguments.find_first_not_of(' ');
    return first != std::string_view::npos && arguments[first] == '|';
}

std::string ToolCommandLine(const TToolEntry& tool, bool withFile) {
    std::string line = Cp437ToUtf8(tool.Path);
    line.push_back(' ');
    std::string_view args = tool.Arguments;
    if (IsFilterTool(args)) args.remove_prefix(args.find('|') + 1);
    TArgumentRewriter(line, withFile).Rewrite(args);
    return line;
}
