// An editor tied to a file: loads it when created, saves it on cmSave and cmSaveAs, asks before a
// changed text is closed. The file's form (line ends, character set) is kept for saving.
#pragma once

#include <string>
#include <string_view>

#include "editor/texteditor.h"
#include "sys/textfile.h"

// Questions and reports of the file editor beyond the common dialog codes.
constexpr int edConvertChars = 11;    // info: const TTextScan*; cmYes converts the characters
constexpr int edWriteProtected = 12;  // info: the full file name (const std::string*)
constexpr int edOverwrite = 13;       // info: the file name; cmYes overwrites

class TFileTextEditor : public TTextEditor {
public:
    // fileName empty: an untitled text. Otherwise the file is loaded now (a file that does not
    // exist gives an empty text under that name), unless load is false: an editor that overrides
    // LoadFile loads in its own constructor, because this one cannot reach the override.
    TFileTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                    TPositionIndicator* indicator, const std::string& fileName, bool load = true);

    // Reads FileName into the buffer; false (after telling the user) when it cannot be read.
    virtual bool LoadFile();
    // Asked while loading a file of 8-bit bytes that are not UTF-8 (fileBytes: all of them):
    // is it a Windows text, to be read and saved back as Windows-1252? The file editor says no.
    virtual bool ReadAsWindowsText(std::string_view fileBytes);
    // Writes the text to FileName in the form it was read in.
    bool SaveFile();
    // Writes the text to path in the file's form without asking or reporting anything; used
    // also for rescue copies. Returns 0 or an errno value; used gets the form written.
    [[nodiscard]] int WriteTo(const std::string& path, TTextFormat& used, bool showProgress);
    bool Save();
    bool SaveAs();
    bool Valid(uint16_t command) override;
    void HandleEvent(TEvent& event) override;
    bool Meets(TCommandNeed need) const override;
    // The block grows and shrinks with the text, in steps of 4 KB.
    [[nodiscard]] bool SetBufSize(uint32_t newSize) override;

    // The full path as the file system knows it (bytes, not converted); empty when untitled.
    std::string FileName;
    // How the file holds the text; a new text is saved as UTF-8 with LF line ends.
    TTextFormat Format;

    // Bytes read or written per step, with the progress line redrawn after each.
    static constexpr size_t PieceSize = 1 << 20;
};

// The absolute, normalised form of a path the user typed (relative to the current directory).
std::string FullPath(const std::string& path);
