// tavio_helpc SOURCE OUTPUT: compiles the German help source into the help file.
#include <cstdint>
#include <cstdio>
#include <string>

#include "help/helpcompiler.h"
#include "sys/files.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("Aufruf: tavio_helpc QUELLE HILFE-DATEI\n", stderr);
        // Wrong usage ends with 2, a failed read, compilation or write with 1, so a build can tell
        // them apart.
        return 2;
    }
    const TFileResult<TWholeFile> read = ReadWholeFile(argv[1], UINT64_MAX);
    if (!read.Ok()) {
        std::fprintf(stderr, "%s: kann nicht gelesen werden\n", argv[1]);
        return 1;
    }
    const std::string source(read.Value.Contents.View());
    std::string file;
    THelpSourceError error;
    if (!CompileHelp(source, file, error)) {
        std::fprintf(stderr, "%s:%d: Fehler: %s\n", argv[1], error.Line, error.Message.c_str());
        return 1;
    }
    // The output is touched only after the whole source has compiled; a faulty source leaves an
    // existing help file as it was.
    if (!WriteFileReplacing(argv[2], file).Ok()) {
        std::fprintf(stderr, "%s: kann nicht geschrieben werden\n", argv[2]);
        return 1;
    }
    return 0;
}
