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
