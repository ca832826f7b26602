// Menu contents: items with text, key text, key, command, help context and submenus.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct TMenu;

struct TMenuItem {
    std::string Name;  // code page 437, '~' around the shortcut letter; empty: separator line
    uint16_t Command = 0;
    bool Disabled = false;
    uint16_t KeyCode = 0;
    uint16_t HelpCtx = 0;
    std::string Param;  // key text shown at the right
    std::shared_ptr<TMenu> SubMenu;

    bool IsSeparator() const { return Name.empty(); }
};

struct TMenu {
    std::vector<TMenuItem> Items;
    int Default = 0;  // index of the item selected when the menu opens
};

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx);
TMenuItem NewLine();
TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items);
std::shared_ptr<TMenu> NewMenu(std::vector<TMenuItem> items);

// The shortcut letter of a menu text (the character after the first '~'), upper-cased like the
// hot keys of labels (ä ö ü too); 0 if none.
char32_t ShortcutOf(const std::string& name);
