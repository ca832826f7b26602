// The program's menu bar, context menu and status line definitions.
#pragma once

#include <memory>
#include <vector>

#include "tv/menu.h"
#include "tv/statusline.h"

std::shared_ptr<TMenu> MakeMainMenu();
std::shared_ptr<TMenu> MakePopupMenu();
std::vector<TStatusDef> MakeStatusDefs();
