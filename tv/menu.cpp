/*
 * Builds the tree of menu items that menu views show, each submenu held by a shared pointer, and
 * finds the shortcut letter in an item's text.
 */
#include "tv/menu.h"

#include "sys/unicode.h"

TMenuItem NewItem(std::string name, std::string param, uint16_t keyCode, uint16_t command,
                  uint16_t helpCtx) {
    TMenuItem item;
    item.Name = std::move(name);
    item.Param = std::move(param);
    item.KeyCode = keyCode;
    item.Command = command;
    item.HelpCtx = helpCtx;
    return item;
}

// The empty name is what makes the item a separator.
TMenuItem NewLine() { return TMenuItem{}; }

TMenuItem NewSubMenu(std::string name, uint16_t helpCtx, std::vector<TMenuItem> items) {
    TMenuItem item;
    item.Name = std::move(name);
    item.HelpCtx = helpCtx;
    // Command stays 0, which menu boxes take as the sign to leave room for the submenu arrow.
    item.SubMenu = NewMenu(std::move(items));
    return item;
}

std::shared_ptr<TMenu> NewMenu(std::vector<TMenuItem> items) {
    auto menu = std::make_shared<TMenu>();
    menu->Items = std::move(items);
    return menu;
}

char32_t ShortcutOf(const std::string& name) {
    auto p = name.find('~');
    // A '~' at the very end marks no letter; "E~x~it" gives 'X'.
    if (p == std::string::npos || p + 1 >= name.size()) return 0;
    char32_t cp = 0;
    (void)ReadTextChar(std::string_view(name).substr(p + 1), cp);
    return UpperChar(cp);
}
