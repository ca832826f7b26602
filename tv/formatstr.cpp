/*
 * Expands a printf-like format into a string. FormatStr copies plain text through, reads each
 * conversion into a TConversion, takes the next argument and hands the finished body to Pad, which
 * appends it at the wanted width. The argument carries its own type, so the conversion letter only
 * chooses how it is shown, and the length letters l, h and z are skipped.
 */
#include "tv/formatstr.h"

#include <algorithm>

#include "sys/unicode.h"

namespace {

// Precision starts at npos, meaning none was given; that is never smaller than a text's size, so
// such a text is left uncut.
struct TConversion {
    bool Left = false;
    bool Zero = false;
    size_t Width = 0;
    size_t Precision = std::string::npos;
    char Conversion = 0;
};

// Widths beyond this are taken as a slip, not as a wish for a huge text.
constexpr size_t kMaxWidth = 1024;

// Collects digits from the lowest up and then reverses them: 26 in base 16 gives "a1", then "1a".
// The loop runs at least once, so 0 yields "0" and not an empty text.
std::string Digits(uint64_t v, unsigned base, bool upper) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string s;
    do {
        s.push_back(set[v % base]);
        v /= base;
    } while (v);
    std::reverse(s.begin(), s.end());
    return s;
}

void Pad(std::string& out, std::string body, const TConversion& conv, bool numeric) {
    // Widths count cells, so columns of German texts line up.
    const auto cells = static_cast<size_t>(TextWidth(body));
    // Width is a minimum: a longer body is appended whole.
    if (cells >= conv.Width) {
        out += body;
        return;
    }
    size_t fill = conv.Width - cells;
    // Left is tested before Zero, so "%-05d" fills with spaces on the right; zeros there would
    // change the number.
    if (conv.Left) {
        out += body;
        out.append(fill, ' ');
    } else if (conv.Zero && numeric) {
        // Zeros go between the sign and the digits.
        size_t sign = (!body.empty() && body[0] == '-') ? 1 : 0;
        // With width 6, -42 has a fill of 3 and becomes "-00042".
        out += body.substr(0, sign);
        out.append(fill, '0');
        out += body.substr(sign);
    } else {
        out.append(fill, ' ');
        out += body;
    }
}

// Arguments are held as 64 bits, so -1 shown with 'x' gives sixteen f's, whatever integer type it
// came from.
std::string NumberText(const TFormatArg& arg, char conversion) {
    int64_t v = arg.Number();
    switch (conversion) {
        case 'u':
            return Digits(static_cast<uint64_t>(v), 10, false);
        case 'x':
        case 'X':
            return Digits(static_cast<uint64_t>(v), 16, conversion == 'X');
        default:
            // Negating as unsigned also works for the smallest int64_t, whose positive value does
            // not fit the signed type.
            if (v < 0) return "-" + Digits(0 - static_cast<uint64_t>(v), 10, false);
            return Digits(static_cast<uint64_t>(v), 10, false);
    }
}

}  // namespace

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args) {
    std::string out;
    size_t next = 0;
    size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        if (c != '%') {
            out.push_back(c);
            ++i;
            continue;
        }
        // Remembers where the '%' stood, so that an unknown or unfinished conversion can be copied
        // out as written.
        size_t start = i++;
        TConversion conv;
        for (; i < format.size(); ++i) {
            if (format[i] == '-')
                conv.Left = true;
            else if (format[i] == '0')
                conv.Zero = true;
            else if (format[i] != '+' && format[i] != ' ')
                break;
        }
        // Capping after each digit keeps the product from overflowing: 99999 runs 9, 99, 999,
        // 1024, 1024.
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
            conv.Width =
                std::min(kMaxWidth, conv.Width * 10 + static_cast<size_t>(format[i] - '0'));
            ++i;
        }
        if (i < format.size() && format[i] == '.') {
            conv.Precision = 0;
            for (++i; i < format.size() && format[i] >= '0' && format[i] <= '9'; ++i)
                conv.Precision =
                    std::min(kMaxWidth, conv.Precision * 10 + static_cast<size_t>(format[i] - '0'));
        }
        while (i < format.size() && (format[i] == 'l' || format[i] == 'h' || format[i] == 'z')) ++i;
        // The format ended inside a conversion, so its beginning is shown as plain text.
        if (i >= format.size()) {
            out.append(format.substr(start));
            break;
        }
        conv.Conversion = format[i++];
        switch (conv.Conversion) {
            case '%':
                out.push_back('%');
                continue;
            case 's':
            case 'd':
            case 'i':
            case 'u':
            case 'x':
            case 'X':
            case 'c':
                break;
            default:
                // Not a conversion we know: shown as written.
                out.append(format.substr(start, i - start));
                continue;
        }
        // A missing argument still fills its width with spaces, which keeps later columns in
        // place.
        if (next >= args.size()) {
            Pad(out, "", conv, false);
            continue;
        }
        const TFormatArg& arg = args[next++];
        if (conv.Conversion == 's' || (arg.IsText() && conv.Conversion != 'c')) {
            std::string body = arg.IsText() ? std::string(arg.Text()) : NumberText(arg, 'd');
            // The size test also guards the cast: only a given precision, at most kMaxWidth,
            // reaches int.
            if (conv.Precision < body.size())
                body.resize(FitWidth(body, static_cast<int>(conv.Precision)));
            Pad(out, std::move(body), conv, false);
        } else if (conv.Conversion == 'c') {
            std::string body;
            if (arg.IsText())
                body = std::string(arg.Text().substr(0, ClusterLength(arg.Text())));
            else
                body.push_back(static_cast<char>(arg.Number() & 0xFF));
            Pad(out, std::move(body), conv, false);
        } else {
            Pad(out, NumberText(arg, conv.Conversion), conv, true);
        }
    }
    return out;
}
