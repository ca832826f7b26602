// F8: looks a word up in the translation list "uebers.txt".
#pragma once

#include <string>

class TMailApp;
class TEditableText;

// Asks for a word, the one at editor's cursor given first, and shows its translations, or that
// there are none. Does nothing at all when the list cannot be read.
void Translate(TMailApp& app);
void Translate(TMailApp& app, const TEditableText* editor);

// What the lookup proposes: the selection when it lies within one line, else the word the
// cursor stands in or right behind; empty when there is none.
std::string WordAtCursor(const TEditableText& editor);
