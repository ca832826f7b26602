// German reports about programs the editor starts (tools, print commands) and devices it
// writes to: why something failed, with the last lines the program wrote to its standard error.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Why an operation failed, for an errno value: "Datenträger voll", "Zugriff verweigert", …
// (code page 437).
std::string ErrorReason(int errnoValue);
// How a program ended badly: "endete mit Status 1" or "wurde durch Signal 9 beendet" (status in
// the shell's form: 128 + n after signal n).
std::string EndReason(int status, bool bySignal);
// The lines a program wrote to its standard error, for a message: each on a line of its own, in
// code page 437 where its characters allow.
std::string ErrorLinesText(const std::vector<std::string>& lines);
class TProgram;

// Shows text (code page 437, lines separated by '\r', taken as it is: no formatting) in a box
// as large as it needs, centred on app's desktop.
uint16_t ReportInSizedBox(TProgram& app, const std::string& text, uint16_t options);

// Asked between steps of long work: whether Esc was pressed (other keys wait) or the program
// must end.
bool EscPressedOrEnding(TProgram& app);
