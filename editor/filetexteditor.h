// An editor tied to a file: loads it when created, saves it on cmSave and cmSaveAs, asks before a
// changed text is closed. The file's form (line ends, character set) is kept for saving.
#pragma once

#include <string>

#include "editor/texteditor.h"
#include "sys/filesystem.h"
#include "sys/textfile_io.h"

class TFileTextEditor : public TTextEditor {
public:
    // fileName empty: an untitled text. Otherwise the file is loaded now; a file that does not
    // exist gives an empty text under that name. files: where files are read and written.
    TFileTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                    TPositionIndicator* indicator, const std::string& fileName,
                    TFileSystem& files = SystemFiles());

    // Reads FileName into the buffer; false (after telling the user) when it cannot be read.
    // Sets Format and TypeUtf8 (HoldsUtf8Bytes).
    virtual bool LoadFile();
    // Writes the text to FileName in the form it was read in.
    bool SaveFile();
    // Writes the text to path in the file's form without asking or reporting anything; used
    // also for rescue copies. The result tells the form written.
    [[nodiscard]] TSaveResult WriteTo(const std::string& path, bool showProgress);
    bool Save();
    bool SaveAs();
    bool Valid(uint16_t command) override;
    void HandleEvent(TEvent& event) override;
    void UpdateCommands() override;
    // The block grows and shrinks with the text, in steps of 4 KB.
    [[nodiscard]] bool SetBufSize(uint32_t newSize) override;

    // The full path as the file system knows it (bytes, not converted); empty when untitled.
    std::string FileName;
    // How the file holds the text; a new text is saved as UTF-8 with LF line ends.
    TTextFormat Format;
    // An 8-bit file that passes the Windows test is read as Windows-1252 (the Windows option).
    bool WindowsText = false;
    TFileSystem& Files;
};

// The absolute, normalised form of a path the user typed (relative to the current directory).
std::string FullPath(const std::string& path);
