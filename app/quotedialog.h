// The dialog "Quote Zeichen": the prefix for one quoting.
#pragma once

#include <memory>
#include <string>

class TDialog;
class TProgram;

// The dialog, ready to run with its data record: the prefix as a short string of at most 20
// characters.
std::unique_ptr<TDialog> MakeQuoteDialog();

// Runs the dialog in app on prefix (in and out, code page 437); false when it was cancelled.
bool AskQuotePrefix(TProgram& app, std::string& prefix);
