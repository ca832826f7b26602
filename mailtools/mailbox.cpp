#include "mailtools/mailbox.h"

#include <algorithm>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// A name's words: blanks between them shrink to one space, none at either end.
class TWords {
public:
    void Blank() { gap_ = !text_.empty(); }
    void Put(char c) {
        if (gap_) text_ += ' ';
        gap_ = false;
        text_ += c;
    }
    // A quoted part stands as written, blanks and all.
    void PutQuoted(std::string_view s) {
        if (gap_) text_ += ' ';
        gap_ = false;
        text_ += s;
    }
    bool Empty() const { return text_.empty(); }
    bool HasBlank() const { return text_.find(' ') != std::string::npos; }
    const std::string& Text() const { return text_; }

private:
    std::string text_;
    bool gap_ = false;
};

// The content of a quoted string or comment starting after its opening character at i, with
// its escapes resolved; i ends after the closing character (or at the end of an unclosed one).
// Comments nest.
std::string ReadDelimited(std::string_view s, size_t& i, char open, char close) {
    std::string out;
    int depth = 1;
    while (i < s.size()) {
        const char c = s[i++];
        if (c == '\\' && i < s.size()) {
            out += s[i++];
            continue;
        }
        if (c == close && --depth == 0) break;
        if (c == open && open != close) ++depth;
        out += c;
    }
    return out;
}

// Characters a name may hold outside quotes: letters, digits, these marks, blanks, and every
// character beyond ASCII.
bool IsPlainNameChar(unsigned char c) {
    if (c >= 0x80 || c == ' ') return true;
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-/=?^_`{|}~").find(static_cast<char>(c)) !=
           std::string_view::npos;
}

}  // namespace

TMailbox ParseMailbox(std::string_view text) {
    TWords phrase;
    std::string comment, angle;
    bool hasComment = false, hasAngle = false;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i++];
        if (hasAngle && c != '(') {
            // Behind the address only a comment may still name the mailbox.
            if (c == ',') break;
        } else if (IsBlank(c)) {
            phrase.Blank();
        } else if (c == '"') {
            phrase.PutQuoted(ReadDelimited(text, i, '"', '"'));
        } else if (c == '(') {
            std::string inner = ReadDelimited(text, i, '(', ')');
            if (!hasComment) comment = std::move(inner);
            hasComment = true;
            phrase.Blank();
        } else if (c == '<') {
            size_t end = text.find('>', i);
            if (end == std::string_view::npos) end = text.size();
            angle = Trim(text.substr(i, end - i));
            hasAngle = true;
            i = std::min(end + 1, text.size());
        } else if (c == ',' && phrase.Text().find('@') != std::string::npos) {
            // The next mailbox of a list; a comma in a name left unquoted («Schäfer, Anna
            // <a@b>») is part of the name.
            break;
        } else {
            phrase.Put(c);
        }
    }
    TMailbox box;
    if (hasAngle) {
        box.Address = angle;
        box.Name = phrase.Empty() ? std::string(Trim(comment)) : phrase.Text();
    } else if (!phrase.Empty() && !phrase.HasBlank()) {
        // A bare address, perhaps with the name in a comment: «a@b (Anna)».
        box.Address = phrase.Text();
        box.Name = Trim(comment);
    }
    return box;
}

std::string FormatMailbox(std::string_view name, std::string_view address) {
    name = Trim(name);
    address = Trim(address);
    if (name.empty()) return std::string(address);
    bool plain = true;
    for (char c : name) plain = plain && IsPlainNameChar(static_cast<unsigned char>(c));
    std::string out;
    if (plain) {
        out = name;
    } else {
        out = '"';
        for (char c : name) {
            if (c == '"' || c == '\\') out += '\\';
            out += c;
        }
        out += '"';
    }
    out += " <";
    out += address;
    out += '>';
    return out;
}
