#include "app/helpcommands.h"

#include <algorithm>
#include <memory>

#include "app/commands.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/texts.h"
#include "tv/desktop.h"
#include "tv/helpwindow.h"
#include "tv/msgbox.h"

namespace {
// Runs the help window on context; false when the help file could not be opened.
bool RunHelpWindow(TMailApp& app, uint16_t context) {
    auto file = std::make_unique<THelpFile>();
    std::string path = app.DataFile(kHelpFileName);
    if (path.empty() || !file->Open(path)) {
        MessageBox(Cp("Konnte Hilfe-Datei nicht öffnen."), mfError | mfOKButton);
        return false;
    }
    auto window = std::make_unique<THelpWindow>(std::move(file), context);
    window->HelpCtx = hcHelpWindow;
    window->IndexCommand = cmHelpIndex;
    window->PreviousCommand = cmPreviousTopic;
    // An open menu runs modally in the application itself, above the desktop: help asked for
    // there must stand above the menu, so it runs in the application, over the desktop's area.
    TGroup* host = app.DeskTop ? static_cast<TGroup*>(app.DeskTop) : &app;
    TRect area(TPoint{0, 0}, host->Size);
    if (app.DeskTop && app.Current && app.Current != app.DeskTop) {
        host = &app;
        area = app.DeskTop->GetBounds();
    }
    // On a small terminal the window shrinks to that area, so that its frame and its keys stay
    // in sight; the viewer wraps the text to the width it gets.
    TPoint areaSize{area.b.x - area.a.x, area.b.y - area.a.y};
    TPoint size{std::min(window->Size.x, areaSize.x), std::min(window->Size.y, areaSize.y)};
    TPoint at{area.a.x + (areaSize.x - size.x) / 2, area.a.y + (areaSize.y - size.y) / 2};
    window->Options &= static_cast<uint16_t>(~ofCentered);
    window->Locate(TRect(at, TPoint{at.x + size.x, at.y + size.y}));
    host->ExecView(window.get());
    return true;
}
}  // namespace

void HandleHelpCommand(TMailApp& app, TEvent& event) {
    if (event.What != evCommand || event.Message.Command != cmHelp || app.HelpInUse) return;
    app.HelpInUse = true;
    if (RunHelpWindow(app, app.GetHelpCtx())) app.ClearEvent(event);
    app.HelpInUse = false;
}
