// The translation word list "uebers.txt": code page 437 lines (CR LF or LF), a line "*WORD" for
// each entry followed by its translations, one a line.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "sys/files.h"

struct TTranslationResult {
    bool Found = false;
    // The entry's translations in byte order, each once.
    std::vector<std::string> Translations;
};

// The first entry whose word equals word, a-z compared as A-Z and every other character exactly.
// Lines count with at most 255 characters; empty lines are no translations.
TTranslationResult FindTranslation(std::string_view list, std::string_view word);

// The word list in memory, read only.
class TTranslationFile {
public:
    TFileStatus Open(const std::string& path, TFileSystem& fs = SystemFiles());
    TTranslationResult Find(std::string_view word) const {
        return FindTranslation(contents_.View(), word);
    }

private:
    TFileContents contents_;
};

// Turns a German-English list of the form "Haus {n} | Häuser {pl} :: house | houses" (UTF-8,
// '|' between parallel parts, ';' between alternatives, "#" comment lines) into the word list:
// one entry for each German word or phrase without its {n}, [..], (..) and <..> remarks, holding
// every English alternative given for it, entries ordered by their upper-cased word. Characters
// code page 437 lacks get their usual replacements.
std::string ConvertTranslationList(std::string_view deEn);
