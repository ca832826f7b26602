// tavio-wob WORTLISTE AUSGABE.wob: builds a dictionary file from a word list (UTF-8, one word a
// line), as the German dictionary is built from Debian's word list.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "spell/dictionary.h"
#include "spell/wordlist.h"

namespace {
const char* const kUsage =
    "Aufruf: tavio-wob WORTLISTE AUSGABE.wob\n"
    "Erzeugt aus einer Wortliste (UTF-8, ein Wort je Zeile) ein Wörterbuch für Tavio.\n"
    "Wörter mit Zeichen, die es im DOS-Zeichensatz (Codepage 437) nicht gibt, werden\n"
    "übersprungen und gezählt.\n"
    "\n"
    "  --help  zeigt diese Hilfe\n";
}  // namespace

int main(int argc, char** argv) {
    // Looks through the arguments before their number is checked, so --help works in any position
    // and beside any number of others.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0) {
            std::fputs(kUsage, stdout);
            return 0;
        }
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tavio-wob: %s kann nicht gelesen werden\n", argv[1]);
        return 1;
    }
    TDictionary dictionary;
    // The output path is handed over here, since SaveToFile takes none at the end.
    dictionary.Reset(argv[2]);
    long taken = 0, skipped = 0;
    std::string line, word;
    // getline drops only the LF; the CR of a CR LF line is taken off by WordListWord.
    while (std::getline(in, line)) {
        const TWordListLine kind = WordListWord(line, word);
        if (kind == TWordListLine::Empty) continue;
        if (kind == TWordListLine::NotCp437) {
            ++skipped;
            continue;
        }
        // A failed Insert gives up the whole run: the return comes before SaveToFile, so the words
        // gathered so far are not saved.
        if (!dictionary.Insert(word)) {
            std::fprintf(stderr, "tavio-wob: das Wörterbuch ist voll (bei Zeile »%s«)\n",
                         line.c_str());
            return 1;
        }
        ++taken;
    }
    // getline ends the loop at the end of the input and on a read error alike. bad() tells the two
    // apart, so that a list cut short by an error is not saved as a complete dictionary.
    if (in.bad()) {
        std::fprintf(stderr, "tavio-wob: Fehler beim Lesen von %s\n", argv[1]);
        return 1;
    }
    if (const TFileStatus saved = dictionary.SaveToFile(); !saved.Ok()) {
        std::fprintf(stderr, "tavio-wob: %s kann nicht geschrieben werden: %s\n", argv[2],
                     std::strerror(saved.Error));
        return 1;
    }
    TDictionaryInfo info = dictionary.GetInfo();
    std::printf(
        "%s: %ld Wörter gelesen, %u im Wörterbuch, %ld übersprungen (nicht in Codepage 437)\n",
        argv[2], taken, info.WordCount, skipped);
    return 0;
}
