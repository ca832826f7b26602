#include "app/helpcommands.h"

#include <algorithm>
#include <memory>

#include "app/commands.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "tv/desktop.h"
#include "tv/helpwindow.h"
#include "tv/msgbox.h"

namespace {
// Runs the help window on context; false when the help file could not be opened.
bool RunHelpWindow(TMailApp& app, uint16_t context) {
    auto file = std::make_unique<THelpFile>();
    std::string path = app.DataFile(kHelpFileName);
    if (path.empty() || !file->Open(path)) {
        MessageBox(std::string("Konnte Hilfe-Datei nicht öffnen."), mfError | mfOKButton);
        return false;
    }
    auto window = std::make_unique<THelpWindow>(std::move(file), context);
    window->HelpCtx = hcHelpWindow;
    window->IndexCommand = cmHelpIndex;
    window->PreviousCommand = cmPreviousTopic;
    TGroup* host = app.DeskTop ? static_cast<TGroup*>(app.DeskTop) : &app;
    // On a small terminal the window shrinks to the desktop, so that its frame and its keys stay
    // in sight; the viewer wraps the text to the width it gets.
    TPoint size = window->Size;
    if (host->Size.x < size.x || host->Size.y < size.y)
        window->Locate(TRect(0, 0, std::min(size.x, host->Size.x), std::min(size.y, host->Size.y)));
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
