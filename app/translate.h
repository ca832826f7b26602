// F8: looks a word up in the translation list "uebers.txt".
#pragma once

class TMailApp;

// Asks for a word and shows its translations, or that there are none. Does nothing at all when
// the list cannot be read.
void Translate(TMailApp& app);
