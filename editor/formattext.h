// Re-flowing the selected text into lines of at most RightMargin characters, paragraph by
// paragraph, keeping each paragraph's quote prefix («>», «> >» …).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TEditableText;
class TTextEditor;

// A run of whole lines that formatting leaves as they stand and that ends the paragraph before
// it: the lines starting at Start … End − 1 (End is the start of the line after the run, or
// BufLen).
struct TKeptLines {
    uint32_t Start = 0;
    uint32_t End = 0;
};

// Where formatting takes the stores of its paragraphs from; tests replace it to run short.
struct TFormatMemory {
    // Bytes that may still be taken; each store taken is counted off.
    uint64_t Free = 0;
    void* (*Allocate)(size_t size) = std::malloc;
    // Tells the user that a store could not be had.
    std::function<void()> Report = nullptr;
};

// The system's memory; a shortage is reported through editor's dialog (edFormatNoMemory).
TFormatMemory SystemFormatMemory(const TEditableText& editor);

struct TFreeBlock {
    void operator()(char* p) const { std::free(p); }
};

// One paragraph of the selection: its prefix and its characters joined into one run.
struct TParagraph {
    // The quote prefix of its first line; empty for an unquoted paragraph.
    std::string Prefix;
    // Characters collected in Words, and the store's capacity (the paragraph's span).
    uint32_t Count = 0;
    uint32_t Size = 0;
    std::unique_ptr<char, TFreeBlock> Words;
    // A line that separates paragraphs (an empty line, or one holding nothing but its quote
    // prefix): it collects nothing and comes out as it stood, the text of it in Kept.
    bool KeptLine = false;
    std::string Kept;
};

// A line that separates paragraphs: it is empty, or holds nothing but its quote prefix and
// spaces or tabs after it («>», «> > »).
bool IsSeparatorLine(const TEditableText& editor, uint32_t p);

// The last position (inclusive) of the paragraph that begins at p: the line break ending the last
// of the following lines that are no separator lines and have p's line's prefix, or BufLen.
uint32_t FindParagraphEnd(const TEditableText& editor, uint32_t p);

// Fills rec from first … last (both included): the prefix of first's line, then the characters
// without the prefixes of the lines, tabs and LFs; a line break becomes a space and runs of
// spaces shrink to one. False, after memory.Report and with no store, when memory runs short.
[[nodiscard]] bool CollectParagraph(const TEditableText& editor, TParagraph& rec, uint32_t first,
                                    uint32_t last, TFormatMemory& memory);

// Breaks rec's characters into lines of at most rightMargin characters, each starting with the
// prefix and a space (when the prefix is not empty), joined by CR LF with no line break after the
// last. A line broken at a space ends with it, which marks it as continued; the last line ends
// without one. Writes them to out (when not null) and returns their length either way.
uint64_t EmitParagraph(const TParagraph& rec, uint16_t rightMargin, char* out);

// Formats the selection of editor (the command cmFormatText). The text before the selection on
// its first line stays there; the rest of the last line after it moves to a new line that begins
// with the last paragraph's prefix. Separator lines stay as they are. Without a selection the
// paragraph holding the cursor is formatted, from its first line to its end (nothing on a
// separator line). Without memory the text stays as it was; the undo record is left alone.
// The mail header block at the start of the text and the kept runs (in any order) stay line for
// line as they stand: a selection reaching into one of their lines takes the whole line, and
// the cursor's paragraph is none inside them. A result equal to the text changes nothing.
void FormatText(TTextEditor& editor);
void FormatText(TTextEditor& editor, TFormatMemory memory);
void FormatText(TTextEditor& editor, const std::vector<TKeptLines>& kept);
void FormatText(TTextEditor& editor, const std::vector<TKeptLines>& kept, TFormatMemory memory);
