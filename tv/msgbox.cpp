/*
 * Turns a message, its arguments and a set of option bits into a modal dialog and returns the
 * command that ended it. The MessageBox forms work out a centred rectangle and pass on to
 * MessageBoxRect, which builds the title, text and buttons and runs the box. The dialog belongs to
 * that call and is destroyed when it returns.
 */
#include "tv/msgbox.h"

#include <memory>
#include <vector>

#include "tv/button.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/program.h"
#include "tv/statictext.h"
#include "tv/tvtexts.h"

namespace {
constexpr int kBoxWidth = 40;
constexpr int kBoxHeight = 9;
constexpr int kButtonWidth = 10;
constexpr int kButtonGap = 2;

// Without a desktop the program itself is the host even when mfInsertInApp is not set; nullptr
// means that no program exists.
TGroup* Host(uint16_t options) {
    TProgram* app = TProgram::Application;
    if (!app) return nullptr;
    if (!(options & mfInsertInApp) && app->DeskTop) return app->DeskTop;
    return app;
}

const std::string& Title(uint16_t options) {
    static constexpr TTvText kTitles[] = {TTvText::Warning, TTvText::Error, TTvText::Information,
                                          TTvText::Confirmation};
    // The mask keeps the index within the four titles whatever other bits are set: 0x0401 gives 1,
    // Error.
    return TvText(kTitles[options & 0x03]);
}
}  // namespace

uint16_t MessageBoxRect(const TRect& r, std::string_view msg,
                        std::initializer_list<TFormatArg> args, uint16_t options) {
    TGroup* host = Host(options);
    if (!host) return cmCancel;
    auto dialog = std::make_unique<TDialog>(r, Title(options));
    TPoint size = dialog->Size;
    dialog->Insert(std::make_unique<TStaticText>(
        TRect(3, 2, size.x - 2, size.y - 3),
        FormatStr(msg, std::span<const TFormatArg>(args.begin(), args.size()))));

    struct TButtonKind {
        uint16_t Flag;
        TTvText Text;
        uint16_t Command;
    };
    static constexpr TButtonKind kButtons[] = {{mfYesButton, TTvText::Yes, cmYes},
                                               {mfNoButton, TTvText::No, cmNo},
                                               {mfOKButton, TTvText::OK, cmOK},
                                               {mfCancelButton, TTvText::Cancel, cmCancel}};
    std::vector<const TButtonKind*> chosen;
    for (const TButtonKind& b : kButtons)
        if (options & b.Flag) chosen.push_back(&b);
    // The last button has no gap after it: three buttons take 3 * 12 - 2 = 34 columns, so in a box
    // 40 wide they start at x = 3.
    int total = static_cast<int>(chosen.size()) * (kButtonWidth + kButtonGap) - kButtonGap;
    int x = (size.x - total) / 2;
    TView* preferred = nullptr;
    for (const TButtonKind* b : chosen) {
        TView* button = dialog->Insert(
            std::make_unique<TButton>(TRect(x, size.y - 3, x + kButtonWidth, size.y - 1),
                                      TvText(b->Text), b->Command, bfNormal));
        if (b->Command == cmNo && (options & mfDefaultNo)) preferred = button;
        x += kButtonWidth + kButtonGap;
    }
    if (preferred) preferred->Select();
    return host->ExecView(dialog.get());
}

uint16_t MessageBox(std::string_view msg, std::initializer_list<TFormatArg> args,
                    uint16_t options) {
    TGroup* host = Host(options);
    if (!host) return cmCancel;
    TRect r(0, 0, kBoxWidth, kBoxHeight);
    // The position is relative to the host, and MessageBoxRect finds the same host from the same
    // options. A host of 80 by 23 puts the box at (20, 7).
    r.Move((host->Size.x - kBoxWidth) / 2, (host->Size.y - kBoxHeight) / 2);
    return MessageBoxRect(r, msg, args, options);
}

uint16_t MessageBox(std::string_view msg, uint16_t options) { return MessageBox(msg, {}, options); }
