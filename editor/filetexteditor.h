// An editor tied to a file: loads it when created, saves it on cmSave and cmSaveAs, asks before a
// changed text is closed. The file's form (line ends, character set) is kept for saving.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "editor/texteditor.h"
#include "sys/files.h"
#include "sys/filesystem.h"
#include "sys/textfile_io.h"

class TFileTextEditor : public TTextEditor {
public:
    // fileName empty: an untitled text. Otherwise the file is loaded now (a file that does not
    // exist gives an empty text under that name), unless load is false: an editor that overrides
    // LoadFile loads in its own constructor, because this one cannot reach the override. files:
    // where files are read and written; context: as for TTextEditor.
    TFileTextEditor(const TRect& bounds, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                    TPositionIndicator* indicator, const std::string& fileName,
                    TEditorContext& context, bool load = true, TFileSystem& files = SystemFiles());

    // Reads FileName into the buffer; false (after telling the user) when it cannot be read.
    // Sets Format.
    virtual bool LoadFile();
    // Asked while loading a file of 8-bit bytes that are not UTF-8, with all of them as read byte
    // for byte: is it a Windows text, to be read and saved back as Windows-1252? The file editor
    // says no.
    virtual bool ReadAsWindowsText(std::string_view fileBytes);
    // Writes the text to FileName in the form it was read in. When the text holds characters
    // that form cannot store, asks first (edUnstorableChars): as UTF-8, with replacements, or
    // not at all.
    bool SaveFile();
    // Writes the text to path in the file's form without asking or reporting anything (as UTF-8
    // when the form cannot store every character); used also for rescue copies. The result tells
    // the form written.
    [[nodiscard]] TSaveResult WriteTo(const std::string& path, bool showProgress);
    // The text before or after the gap.
    [[nodiscard]] std::string_view TextPart(bool afterGap) const;
    // Writes the text to a new file path with the permission bits mode, as WriteTo: EEXIST when
    // anything is at path (a symbolic link is never followed). For rescue copies.
    [[nodiscard]] TSaveResult WriteNewFile(const std::string& path, uint32_t mode);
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
    TFileSystem& Files;
    // The file as the text last met it, loaded or saved (nothing: there was no file); a save
    // over a file that differs from it asks first. Not known for a text not yet tied to a file.
    std::optional<TFileStamp> DiskStamp;
    bool DiskStampKnown = false;

private:
    [[nodiscard]] TSaveResult WriteTo(const std::string& path, bool showProgress,
                                      const TTextFormat& format, bool replace);
    // Puts the replacements a save wrote in place of the characters the file's form cannot
    // store into the text as well, as one undo step. False when the text could not take them
    // all.
    bool PutReplacements();
    // UTF-8 with the file's line ends.
    [[nodiscard]] TTextFormat Utf8Form() const;

public:
    // Bytes a long pass over a text takes per step, with the progress line redrawn after each.
    static constexpr size_t PieceSize = 1 << 20;
};

// The absolute, normalised form of a path the user typed (relative to the current directory).
std::string FullPath(const std::string& path);
