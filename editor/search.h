// Searching and replacing in a text editor: the data records of the find and replace dialogs, the
// forward search and the replace loop.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tv/shortstr.h"

class TTextEditor;

constexpr uint16_t efCaseSensitive = 0x0001;
constexpr uint16_t efWholeWordsOnly = 0x0002;
constexpr uint16_t efPromptOnReplace = 0x0004;
constexpr uint16_t efReplaceAll = 0x0008;
constexpr uint16_t efDoReplace = 0x0010;

// The longest search or replacement text.
constexpr size_t MaxFindLen = 80;

// Data records of the two dialogs; their layout mirrors the controls (input lines, then the check
// boxes' word), so they are packed.
#pragma pack(push, 1)
struct TFindDialogRec {
    TShortStr<MaxFindLen> Find;
    uint16_t Options;
};
struct TReplaceDialogRec {
    TShortStr<MaxFindLen> Find;
    TShortStr<MaxFindLen> Replace;
    uint16_t Options;
};
#pragma pack(pop)
static_assert(sizeof(TFindDialogRec) == 81 + 2);
static_assert(sizeof(TReplaceDialogRec) == 81 + 81 + 2);

// The first occurrence of text that starts at or after from in the text made of the two pieces
// (the characters before and after the gap), comparing the windows as they are or, without
// caseSensitive, with a–z turned into capitals (other letters match only themselves). An empty
// text occurs at from. −1 when there is none.
[[nodiscard]] int64_t FindOccurrence(std::span<const uint8_t> before,
                                     std::span<const uint8_t> after, uint32_t from,
                                     std::string_view text, bool caseSensitive);

// Searches forward from the cursor (never wrapping) for findStr with the options efCaseSensitive
// and efWholeWordsOnly. On success the match is selected with the cursor at its end and scrolled
// into view (centred when it lay outside the view); true. Without a match nothing changes.
bool Search(TTextEditor& editor, const std::string& findStr, uint16_t opts);

// Searches again with the editor context's FindStr and EditorFlags; with efDoReplace it replaces
// (asking with efPromptOnReplace), with efReplaceAll it goes on to the end of the text. Reports a
// failed search through the editor's dialog, except at the end of a replace-all run. A
// replace-all without asking finds all its places first and replaces them in one pass, as one
// change to undo, with the same result as replacing one occurrence after the other.
void DoSearchReplace(TTextEditor& editor);
// Asks for a search text and options (edFind) and searches.
void Find(TTextEditor& editor);
// Asks for a search text, a replacement and options (edReplace) and replaces.
void Replace(TTextEditor& editor);

// Carries out cmFind, cmReplace or cmSearchAgain on editor; false for any other command.
bool ExecuteSearchCommand(TTextEditor& editor, uint16_t command);
