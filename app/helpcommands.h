// F1 from anywhere: the help window on the help context of the topmost view.
#pragma once

#include "tv/event.h"

class TMailApp;

// The name of the help file among the program's data files.
constexpr const char* kHelpFileName = "tavio15.hlp";

// Handles cmHelp while no help window is open: shows the help window (and clears the event), or
// the error box when the help file cannot be opened (the event stays as it was).
void HandleHelpCommand(TMailApp& app, TEvent& event);
