// tavio-uebers DE-EN AUSGABE.txt: builds the translation word list from a German-English list
// in the form of Debian's trans-de-en.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "spell/translation.h"
#include "sys/files.h"

int main(int argc, char** argv) {
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::puts(
            "Aufruf: tavio-uebers LISTE AUSGABE.txt\n"
            "Erzeugt aus einer deutsch-englischen Wortliste (Zeilen wie »Haus {n} :: house«)\n"
            "die Übersetzungsliste für F8 (uebers.txt).");
        return 0;
    }
    if (argc != 3) {
        std::fputs("Aufruf: tavio-uebers LISTE AUSGABE.txt\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream text;
    // The whole list is read into memory first. Inserting a stream buffer that yields no
    // characters sets failbit, so an empty list also ends here with exit code 1, before the output
    // is touched.
    if (!in || !(text << in.rdbuf())) {
        std::fprintf(stderr, "tavio-uebers: %s kann nicht gelesen werden\n", argv[1]);
        return 1;
    }
    // The conversion is complete before the write begins. Error is 0 on success, otherwise the
    // errno value that strerror turns into text.
    if (int err = WriteFileReplacing(argv[2], ConvertTranslationList(text.str())).Error) {
        std::fprintf(stderr, "tavio-uebers: %s kann nicht geschrieben werden: %s\n", argv[2],
                     std::strerror(err));
        return 1;
    }
    return 0;
}
