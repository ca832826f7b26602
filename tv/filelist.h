// The file dialog's list of a directory, and the pane below it that shows the directory and the
// focused entry's size and time.
#pragma once

#include <cstddef>
#include <limits>
#include <string>
#include <vector>

#include "tv/direntries.h"
#include "tv/listviewer.h"

// Broadcast by the file list when another entry gets the focus; InfoPtr is the TFileEntry.
constexpr uint16_t cmFileFocused = 1105;

class TFileList : public TListViewer {
public:
    TFileList(const TRect& bounds, TScrollBar* vScrollBar);

    std::string GetText(int item, int maxLen) override;
    void FocusItem(int item) override;
    // Typed characters look for the first name that starts with them.
    void HandleEvent(TEvent& event) override;
    // Getting the focus tells the owner the focused entry again, so the name field follows it.
    void SetState(uint16_t state, bool enable) override;

    // Lists dir (absolute, ending in '/') with wildCard and focuses focusName when it is listed,
    // else the first entry after "..". On CannotOpen the list keeps what it showed.
    TDirStatus ReadDirectory(const std::string& dir, const std::string& wildCard,
                             const std::string& focusName = std::string());
    // The focused entry with its size and time, or nullptr for an empty list.
    TFileEntry* FocusedEntry();

    std::string Directory;  // bytes on disk, ending in '/'
    std::string WildCard;   // bytes on disk
    std::vector<TFileEntry> Entries;
    // A listing stops here (besides when memory runs short); tests lower it.
    size_t MaxEntries = std::numeric_limits<size_t>::max();

private:
    int FindPrefix(const std::string& prefix) const;

    std::string search_;
};

class TFileInfoPane : public TView {
public:
    TFileInfoPane(const TRect& bounds, TFileList* list);

    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;

    TFileList* List;
};
