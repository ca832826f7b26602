/*
 * Builds a small message dialog centred on the desktop, and ties its time on screen to the
 * lifetime of a scope object that inserts it and later destroys it.
 */
#include "tv/waitbox.h"

#include <memory>
#include <string>

#include "tv/desktop.h"
#include "tv/program.h"
#include "tv/statictext.h"

namespace {
constexpr int kWidth = 30;
constexpr int kHeight = 5;

TRect Placement() {
    TRect r(0, 0, kWidth, kHeight);
    TProgram* app = TProgram::Application;
    // On an 80 × 23 desktop the corner lands at (25, 9); without a desktop it stays at (0, 0).
    if (app && app->DeskTop)
        r.Move((app->DeskTop->Size.x - kWidth) / 2, (app->DeskTop->Size.y - kHeight) / 2);
    return r;
}
}  // namespace

TWaitBox::TWaitBox(std::string_view message) : TDialog(Placement(), std::string()) {
    Flags = 0;
    std::string text(message);
    if (text.empty() || text[0] != 0x03) text.insert(text.begin(), 0x03);
    Insert(std::make_unique<TStaticText>(TRect(1, 2, kWidth - 1, 3), std::move(text)));
}

TWaitBoxShown::TWaitBoxShown(std::string_view message) {
    TProgram* app = TProgram::Application;
    if (!app || !app->DeskTop) return;
    // The desktop owns the box; box_ only borrows it.
    box_ = static_cast<TWaitBox*>(app->DeskTop->Insert(std::make_unique<TWaitBox>(message)));
    app->FlushScreen();
}

TWaitBoxShown::~TWaitBoxShown() {
    TProgram* app = TProgram::Application;
    if (!box_ || !app || !app->DeskTop) return;
    app->DeskTop->Destroy(box_);
    app->FlushScreen();
}
