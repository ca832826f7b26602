// The help compiler: turns the German help source (UTF-8 text) into the help file the program
// reads (tv/helpfile.h).
//
// Source
// ------
//   # a comment                 a line starting with '#' is left out
//   .topic NAME = NUMBER        starts a topic; NAME (letters, digits, '_') is what references
//                               name, NUMBER (0-65535, decimal or 0x hex) the help context that
//                               shows it; topic 0 is the index and must exist
//   text ...                    lines of text; consecutive ones form one paragraph that the
//                               viewer wraps to its width (runs of spaces count as one)
//    fixed line                 a line starting with a space is shown as it stands, at most
//                               kHelpFixedLineMax characters (the viewer's width)
//   (empty line)                ends a paragraph and shows as one empty line
//   »{text:NAME}«               a cross reference: shows text, leads to topic NAME; in running
//                               text it stands in the marks » « so that the sentence reads; a
//                               fixed line that is nothing but the reference (a list of topics)
//                               writes it bare: {text:NAME}
//   {{                          a literal '{'
// Every character must have a code in code page 437. An error names its line; a reference to a
// topic the source does not define is one.
//
// Help file (all numbers little-endian)
// -------------------------------------
//   header, 16 bytes:
//     0   8  magic "TavioHlp"
//     8   2  format version, 1
//     10  2  N, the number of topics (at least 1)
//     12  4  the size of the whole file in bytes
//   index, N entries of 10 bytes, help contexts strictly ascending (found by halving):
//     0   2  help context
//     2   4  offset of the topic record from the start of the file (behind the index)
//     6   4  length of the topic record
//   topic record:
//     2      P, the number of paragraphs
//     P times:
//       1    flags: 0x01 wrap the paragraph (otherwise one fixed line); other bits 0
//       2    L, the length of the text
//       L    text, code page 437, no control characters (below 0x20)
//     2      R, the number of cross references
//     R times, in text order and not overlapping:
//       2    paragraph index
//       2    offset of the reference's first character in the paragraph's text
//       2    length (at least 1, within the text)
//       2    help context of the topic it leads to
//   A record must be read to its last byte exactly.
#pragma once

#include <string>
#include <string_view>

// The widest fixed line: the help window's viewer at its usual size.
constexpr size_t kHelpFixedLineMax = 46;

struct THelpSourceError {
    int Line = 0;         // 1-based; the line after the last for what the whole source lacks
    std::string Message;  // German, UTF-8
};

// Compiles source into the bytes of a help file. False, with error filled and file untouched,
// when the source has a fault.
[[nodiscard]] bool CompileHelp(std::string_view source, std::string& file, THelpSourceError& error);
