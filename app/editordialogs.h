// The German questions and reports of the editors, put into the application's editor context at
// start-up.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>

#include "tv/formatstr.h"

class TProgram;

// Answers one of the editor's dialog codes with the program's German message boxes and dialogs,
// run on app and placed on its desktop.
uint16_t GermanEditorDialog(TProgram& app, int code, const void* info);

// A file name for a message: without its directory when that is the current directory, and in
// code page 437 where its characters allow.
std::string ShortFileName(const std::string& path);
// ShortFileName shortened to width columns for a message box: cut at a directory boundary with
// "..." in front, never inside a name (a last name longer than width is shown whole).
std::string FitFileName(const std::string& path, int width);
// An error box wide and high enough for text (code page 437, formatted with args), centred on
// app's desktop.
uint16_t ReportInBox(TProgram& app, const std::string& text,
                     std::initializer_list<TFormatArg> args);
