// The bottom row: key hints chosen by the help context, and hidden keys that become commands.
#pragma once

#include <string>
#include <vector>

#include "tv/view.h"

struct TStatusItem {
    std::string Text;  // code page 437 with '~' markers; empty: a hidden key
    uint16_t KeyCode = 0;
    uint16_t Command = 0;
};

struct TStatusDef {
    uint16_t Min = 0;
    uint16_t Max = 0xFFFF;
    std::vector<TStatusItem> Items;
};

// The four colour pairs of menus and the status line (text low, shortcut high), chosen by state.
struct TMenuColors {
    uint16_t Normal, Select, NormDisabled, SelDisabled;
    // Reads them through the view's palette (entries 1-6 of a menu palette).
    explicit TMenuColors(const TView& view);
    uint16_t For(bool disabled, bool selected) const {
        return disabled ? (selected ? SelDisabled : NormDisabled) : (selected ? Select : Normal);
    }
};

// The framework's standard hidden keys, in their order.
std::vector<TStatusItem> StdStatusKeys();

class TStatusLine : public TView {
public:
    TStatusLine(const TRect& bounds, std::vector<TStatusDef> defs);
    void Draw() override;
    void HandleEvent(TEvent& event) override;
    const TPalette& GetPalette() const override;
    // Follows the help context of the front-most view, and takes a note away once its time is up.
    virtual void Update();
    // Shows text (code page 437) in place of the key hints for NoteMs milliseconds.
    void ShowNote(std::string text);
    const std::string& Note() const { return note_; }

    std::vector<TStatusDef> Defs;
    int NoteMs = 5000;

protected:
    const std::vector<TStatusItem>* Items() const { return items_; }

private:
    void FindItems();
    int ItemAt(TPoint local) const;
    void DrawSelect(int selected);

    const std::vector<TStatusItem>* items_ = nullptr;
    uint16_t helpCtx_ = 0xFFFF;
    std::string note_;
    int64_t noteSinceMs_ = 0;
};
