// The file dialog: a name field with its history, the sorted list of the directory (".." and the
// subdirectories marked with '/', then the files the wildcard lets through), an information
// pane, and the buttons the caller asks for besides "Abbruch".
//
// Typing a directory or a wildcard into the name field and pressing Enter changes the listing
// instead of ending; so do Enter and a double click on a directory in the list. The result is
// the full absolute path as the file system names it (bytes, not code page 437); a path longer
// than the caller's field is refused with a message, never cut.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tv/dialog.h"
#include "tv/shortstr.h"

class TFileInfoPane;
class TFileList;
class TInputLine;

constexpr uint16_t fdOKButton = 0x0001;       // "O~K~" → cmOK
constexpr uint16_t fdOpenButton = 0x0002;     // "Ö~f~fnen" → cmFileOpen
constexpr uint16_t fdReplaceButton = 0x0004;  // "~E~rsetzen" → cmFileReplace
constexpr uint16_t fdClearButton = 0x0008;    // "~C~lear" → cmFileClear
constexpr uint16_t fdHelpButton = 0x0010;     // "Hilfe" → cmHelp
constexpr uint16_t fdNoLoadDir = 0x0100;      // the caller fills the list itself
// On accepting, the current directory becomes the listed one.
constexpr uint16_t fdChangeDir = 0x0200;

constexpr uint16_t cmFileOpen = 1101;
constexpr uint16_t cmFileReplace = 1102;
constexpr uint16_t cmFileClear = 1103;

// The data record of a file dialog with the default room for a path.
using TFileDialogRec = TShortStr<255>;

class TFileDialog : public TDialog {
public:
    // wildCard may name a directory too ("/tmp/*.txt"); a relative one starts at the current
    // directory. title and inputName are code page 437 with '~' markers. The history list gets
    // "*.txt" first. maxPathLen is the room of the caller's field (a short string at most).
    TFileDialog(std::string_view wildCard, std::string title, std::string inputName,
                uint16_t options, uint8_t historyId, int maxPathLen = 255);

    // A short string of maxPathLen characters: the proposal going in, the full path coming out.
    size_t DataSize() override { return static_cast<size_t>(maxPathLen_) + 1; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;
    bool Valid(uint16_t command) override;

    // The chosen file: the accepted path, or what the name field stands for before that.
    std::string FileName();
    // The listed directory (bytes, ending in '/') and the wildcard of the listing.
    const std::string& Directory() const;
    const std::string& WildCard() const;

    TInputLine* FileNameLine = nullptr;
    TFileList* FileList = nullptr;
    TFileInfoPane* InfoPane = nullptr;

private:
    // Shows text (bytes on disk) in the name field, remembering its bytes.
    void ShowName(const std::string& raw);
    // The bytes the name field stands for.
    std::string TypedName() const;
    // Lists dir with wild; tells the user when dir cannot be read. True when it was listed.
    bool ChangeListing(const std::string& dir, const std::string& wild, bool selectList);
    std::string DefaultExtension(const std::string& path) const;

    uint16_t options_;
    int maxPathLen_;
    std::string home_;
    std::string shownText_;  // the name field's text as last set by the dialog
    std::string shownRaw_;   // and the bytes it stands for
    std::string result_;
};
