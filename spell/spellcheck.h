// The spell check and the learning of a whole text: walking the words of an editor's text
// (runs of WordChars) and looking them up. Quoted lines (a '>' anywhere) are left out when the
// option says so; otherwise only the initials before the first '>' ("AB> text") are. A mail's
// header block at the start of the text, its signature, addresses of the web, e-mail addresses
// and anything in angle brackets are always left out.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class TDictionary;
class TSecondOpinion;
class TEditableText;

struct TWordRange {
    uint32_t Start = 0;
    uint32_t End = 0;  // exclusive
};

// The first word that begins strictly after from that the dictionary lacks and the second
// opinion (when given) does not accept either; none when the end of the text is reached. With
// wordAtFrom, a word that begins at from or holds it is the first one looked at. The
// user's dictionary decides first: the second opinion is only asked about what it lacks, and
// about words with ss, ß, ae, oe or ue it may hold only through folding ß into ss and umlauts
// into ae, oe, ue (TSecondOpinion::WrongByFolding). The text is not changed.
std::optional<TWordRange> NextUnknownWord(const TEditableText& editor,
                                          const TDictionary& dictionary, uint32_t from,
                                          bool skipQuotes, TSecondOpinion* second = nullptr,
                                          bool wordAtFrom = false);

struct TLearnOutcome {
    int32_t Count = 0;  // words added
    bool OutOfMemory = false;
    bool Stopped = false;
    // Words left out because the dictionary cannot store their characters.
    int32_t Unstorable = 0;
};

// Adds every word of the text, from its first, that the dictionary lacks. learned is told the
// count after each added word; stop is asked after each word looked up and ends the run when it
// answers true; a failed insertion ends it too (OutOfMemory).
TLearnOutcome LearnWords(const TEditableText& editor, TDictionary& dictionary, bool skipQuotes,
                         const std::function<void(int32_t)>& learned,
                         const std::function<bool()>& stop);

// The word to correct: the first word inside the selection (cut at its end), else the word
// that holds the cursor or ends at it; none when there is no such word.
std::optional<TWordRange> WordToCorrect(const TEditableText& editor);

// What "learn word" proposes: the first word inside the selection, cut at its end and to 36
// characters; empty without a selection or without a word character in it.
std::string ProposedWord(const TEditableText& editor);
