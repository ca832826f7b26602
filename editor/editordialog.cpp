/*
 * Answers every question with cmCancel, so a save or close that must ask is called off.
 */
#include "editor/editordialog.h"

#include "tv/types.h"

uint16_t DefaultEditorDialog(int, const void*) { return cmCancel; }
