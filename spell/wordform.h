// Words that neither dictionary knows but that are no misspellings by their form or their place
// in the text: abbreviations in capitals ("PID", "TLS", "PCs"), names written in camel case
// ("PostgreSQL", "JavaScript"), parts of tokens with digits or '_' ("IPv6", "MP3", "3-teilig",
// "en_US"), extensions of file and host names ("brief.txt"), nouns joined of two nouns Hunspell
// knows ("Lüfterstufe") and the parts of hyphenated words that Hunspell knows only with their
// hyphen ("Transaktions-ID").
#pragma once

#include <string_view>

class TSecondOpinion;

// The characters around a word in the text, as far as the rules look (a space where there is
// none, and for a character beyond ASCII).
struct TWordSurroundings {
    char Before = ' ';
    // The one before Before, which matters when Before is a hyphen ("3-teilig").
    char BeforeThat = ' ';
    char After = ' ';
    // The one behind After, which matters when After is a point ("config.yaml").
    char AfterThat = ' ';
};

// Whether a word (UTF-8) that neither the user's dictionary nor Hunspell knows passes all the
// same by these rules; second (may be null) is asked about hyphenated forms.
bool PassesByForm(std::string_view word, const TWordSurroundings& around, TSecondOpinion* second);
