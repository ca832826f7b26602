#include "tv/validator.h"

#include "tv/msgbox.h"
#include "tv/tvtexts.h"

bool TValidator::Valid(const std::string& text) {
    if (IsValid(text)) return true;
    Error();
    return false;
}

TFilterValidator::TFilterValidator(std::string_view validChars) {
    for (char c : validChars) ValidChars.set(static_cast<uint8_t>(c));
}

bool TFilterValidator::IsValid(const std::string& text) { return AllValid(text); }

// Only the characters: a descendant's IsValid may ask more of a finished text than of one being
// typed.
bool TFilterValidator::IsValidInput(std::string& text, bool) { return AllValid(text); }

bool TFilterValidator::AllValid(const std::string& text) const {
    for (char c : text)
        if (!ValidChars.test(static_cast<uint8_t>(c))) return false;
    return true;
}

void TFilterValidator::Error() {
    MessageBox(TvText(TTvText::InvalidCharacter), mfError | mfOKButton);
}

TNumRangeValidator::TNumRangeValidator(uint16_t min, uint16_t max)
    : TFilterValidator(std::string_view("0123456789")), Min(min), Max(max) {}

bool TNumRangeValidator::IsValid(const std::string& text) {
    if (text.empty() || !AllValid(text)) return false;
    // Leading zeros are allowed, so only the value may overflow: stop counting beyond Max.
    uint32_t value = 0;
    for (char c : text) {
        value = value * 10 + static_cast<uint32_t>(c - '0');
        if (value > Max) return false;
    }
    return value >= Min;
}

void TNumRangeValidator::Error() {
    MessageBox(TvText(TTvText::NumberRange), {Min, Max}, mfError | mfOKButton);
}
