// Reads the compiled help file: topics addressed by help context, each made of paragraphs (wrapped
// to the viewer's width, or kept as fixed lines) and cross references to other topics. The byte
// layout is described beside the help compiler that writes it (help/helpcompiler.h); the reader
// checks every count, length and offset before it uses one.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "sys/filesystem.h"

constexpr char kHelpFileMagic[8] = {'T', 'a', 'v', 'i', 'o', 'H', 'l', 'p'};
constexpr uint16_t kHelpFileVersion = 1;
constexpr size_t kHelpHeaderSize = 16;
constexpr size_t kHelpIndexEntrySize = 10;
// A help file is small; anything larger is not one of ours.
constexpr size_t kHelpFileMaxSize = 16 * 1024 * 1024;
constexpr uint8_t kHelpParagraphWrap = 0x01;

struct THelpParagraph {
    bool Wrap = false;  // joined words wrapped to the width, or one fixed line
    std::string Text;   // code page 437, no control characters
};

struct THelpCrossRef {
    uint16_t Paragraph = 0;
    uint16_t Offset = 0;  // in the paragraph's text
    uint16_t Length = 0;
    uint16_t Target = 0;  // the help context of the topic it leads to
};

struct THelpTopic {
    std::vector<THelpParagraph> Paragraphs;
    std::vector<THelpCrossRef> CrossRefs;  // in text order, not overlapping
};

// Appends the little-endian form of a topic to out, as the help file holds it.
void EncodeHelpTopic(const THelpTopic& topic, std::string& out);
// Reads a topic record that must fill bytes exactly; false if it is damaged.
[[nodiscard]] bool DecodeHelpTopic(std::string_view bytes, THelpTopic& topic);

class THelpFile {
public:
    // Reads and checks header and index; false (and nothing loaded) when the file cannot be read
    // or is not a help file.
    [[nodiscard]] bool Open(const std::string& path, TFileSystem& fs = SystemFiles());
    [[nodiscard]] bool Load(std::string bytes);

    // The topic of context. A context without a topic, or whose record is damaged, gets the
    // German "no help" text.
    THelpTopic GetTopic(uint16_t context) const;
    // Whether context has a topic that reads without fault.
    bool HasTopic(uint16_t context) const;
    // Every context with an index entry, ascending.
    std::vector<uint16_t> Contexts() const;

private:
    struct TEntry {
        uint16_t Context;
        uint32_t Offset;
        uint32_t Length;
    };
    const TEntry* Find(uint16_t context) const;
    bool ReadTopic(uint16_t context, THelpTopic& topic) const;

    std::string bytes_;
    std::vector<TEntry> index_;
};

// The topic shown when a context has none (or its record is damaged).
THelpTopic NoHelpTopic();
