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

bool TFilterValidator::IsValid(const std::string& text) {
    for (char c : text)
        if (!ValidChars.test(static_cast<uint8_t>(c))) return false;
    return true;
}

bool TFilterValidator::IsValidInput(std::string& text, bool) { return IsValid(text); }

void TFilterValidator::Error() {
    MessageBox(TvText(TTvText::InvalidCharacter), mfError | mfOKButton);
}
