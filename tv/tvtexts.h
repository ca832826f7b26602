// The framework's own German texts (UTF-8).
#pragma once

#include <string>

enum class TTvText {
    Warning,
    Error,
    Information,
    Confirmation,
    Yes,
    No,
    OK,
    Cancel,
    Open,
    Replace,
    Clear,
    Help,
    Files,
    InvalidDrive,
    InvalidFileName,
    InvalidDirectory,
    TooManyFiles,
    PathTooLong,
    InvalidCharacter,
    DirectoryWord,
    Empty,
    // The status line's note after typed characters were replaced.
    CharsReplaced,
    NoHelpTopic,
    NumberRange,
    MonthJan,  // the twelve month names follow in order
};

const std::string& TvText(TTvText id);
// Month 1-12 as its German three-letter name; "???" outside.
const std::string& MonthName(int month);
