// The colour dialog: groups and items of the application palette, foreground and background
// selectors, a sample, and two buttons that load a preset scheme. It edits a copy of the palette;
// its data record is that palette as a short string (a length byte and the entries).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tv/colorlists.h"
#include "tv/dialog.h"

class TColorDisplay;
class TColorItemList;
class TMailApp;

class TColorDialog : public TDialog {
public:
    // paletteIndex chooses the scheme the preset buttons load (apColor …).
    TColorDialog(const std::string& palette, uint16_t paletteIndex,
                 std::vector<TColorGroup> groups);

    size_t DataSize() override { return 256; }
    void GetData(void* rec) override;
    void SetData(const void* rec) override;
    void HandleEvent(TEvent& event) override;

    // The focused group followed by the item last chosen in every group, and back.
    std::vector<int> GetIndexes() const;
    void SetIndexes(const std::vector<int>& indexes);
    // The working palette (without the length byte).
    std::string Palette() const;

    uint16_t PaletteIndex;

private:
    // Shows the focused item's colour again (after the whole palette changed).
    void Refocus();

    std::vector<TColorGroup> groups_;
    std::array<uint8_t, 255> pal_{};  // fixed, so that the sample may point into it
    size_t palSize_ = 0;
    TColorGroupList* groupList_ = nullptr;
    TColorItemList* itemList_ = nullptr;
    TColorDisplay* display_ = nullptr;
};

// The groups and items the program offers (German names, code page 437).
std::vector<TColorGroup> MailColorGroups();

// The command "Farben...": runs the dialog on the application palette and, on OK, redraws the
// whole screen in the new colours.
void Colors(TMailApp& app);
