// Checks on what an input line may hold: while typing (IsValidInput) and when the dialog closes
// (IsValid, with Error telling the user why not).
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>

constexpr uint16_t vsOk = 0;
constexpr uint16_t vsSyntax = 1;

class TValidator {
public:
    TValidator() = default;
    virtual ~TValidator() = default;
    TValidator(const TValidator&) = delete;
    TValidator& operator=(const TValidator&) = delete;

    // Whether the whole text is acceptable.
    virtual bool IsValid(const std::string& /*text*/) { return true; }
    // Whether text may stand in the line while it is being typed; may complete it in place.
    virtual bool IsValidInput(std::string& /*text*/, bool /*suppressFill*/) { return true; }
    // Tells the user why the text is not valid.
    virtual void Error() {}
    // IsValid, and Error when it is not.
    bool Valid(const std::string& text);

    uint16_t Status = vsOk;
};

// Allows only the characters of a set (code page 437 bytes).
class TFilterValidator : public TValidator {
public:
    explicit TFilterValidator(std::string_view validChars);
    explicit TFilterValidator(const std::bitset<256>& validChars) : ValidChars(validChars) {}

    bool IsValid(const std::string& text) override;
    bool IsValidInput(std::string& text, bool suppressFill) override;
    void Error() override;
    // Whether every character of text is in the set.
    bool AllValid(const std::string& text) const;

    std::bitset<256> ValidChars;
};

// Digits only, and a finished text must be a number from Min to Max.
class TNumRangeValidator : public TFilterValidator {
public:
    TNumRangeValidator(uint16_t min, uint16_t max);

    bool IsValid(const std::string& text) override;
    // "Nur Zahlen im Bereich von Min bis Max sind zugelassen" in an error box.
    void Error() override;

    uint16_t Min;
    uint16_t Max;
};
