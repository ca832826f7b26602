// printf-style formatting with typed arguments: %s, %d, %i, %u, %x, %X, %c and %%, with the flags
// '-' and '0', a width and, for texts, a precision. A conversion whose argument is missing gives
// nothing; a number asked for as text (or the reverse) is shown in the other form.
#pragma once

#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

class TFormatArg {
public:
    template <std::integral T>
    TFormatArg(T value) : number_(static_cast<int64_t>(value)) {}
    TFormatArg(std::string_view text) : isText_(true), text_(text) {}
    TFormatArg(const char* text) : isText_(true), text_(text ? text : "") {}
    TFormatArg(const std::string& text) : isText_(true), text_(text) {}

    bool IsText() const { return isText_; }
    int64_t Number() const { return number_; }
    // Holds a view only: the argument must not outlive the text it was made from.
    std::string_view Text() const { return text_; }

private:
    bool isText_ = false;
    int64_t number_ = 0;
    std::string_view text_;
};

std::string FormatStr(std::string_view format, std::span<const TFormatArg> args);
inline std::string FormatStr(std::string_view format, std::initializer_list<TFormatArg> args) {
    return FormatStr(format, std::span<const TFormatArg>(args.begin(), args.size()));
}
