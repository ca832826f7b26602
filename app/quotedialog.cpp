#include "app/quotedialog.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

#include "mailtools/quote.h"
#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/program.h"

TDialog* MakeQuoteDialog() {
    auto* d = new TDialog(TRect(0, 0, 40, 10), std::string("Quote Zeichen"));
    d->Options |= ofCentered;
    auto* line = static_cast<TInputLine*>(d->Insert(
        std::make_unique<TInputLine>(TRect(20, 2, 32, 3), static_cast<int>(MaxQuotePrefixLen))));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 16, 3), std::string("Quote-Zeichen"), line));
    d->Insert(std::make_unique<TButton>(TRect(8, 6, 18, 8), std::string("O~K~"), cmOK, bfDefault));
    d->Insert(
        std::make_unique<TButton>(TRect(22, 6, 32, 8), std::string("Abbruch"), cmCancel, bfNormal));
    line->Select();
    return d;
}

bool AskQuotePrefix(std::string& prefix) {
    std::unique_ptr<TDialog> dialog(MakeQuoteDialog());
    TProgram* app = TProgram::Application;
    if (!app) return false;
    std::array<char, MaxQuotePrefixLen + 1> record{};
    const size_t n = std::min(prefix.size(), MaxQuotePrefixLen);
    record[0] = static_cast<char>(n);
    std::memcpy(record.data() + 1, prefix.data(), n);
    if (app->ExecuteDialog(dialog.release(), record.data()) == cmCancel) return false;
    prefix.assign(record.data() + 1,
                  std::min<size_t>(static_cast<uint8_t>(record[0]), MaxQuotePrefixLen));
    return true;
}
