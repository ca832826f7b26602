/*
 * Puts a help viewer and its scroll bar into a window and owns the help file the viewer reads.
 * Events go through the base window and its children first; what they leave over is matched here
 * against the keys and commands for index, previous topic and closing. The window works both
 * modally and as an ordinary window, which changes how it closes and when it counts as active.
 */
#include "tv/helpwindow.h"

#include "tv/helpviewer.h"
#include "tv/scrollbar.h"
#include "tv/tvtexts.h"

// file must not be null, as it is dereferenced for the viewer.
THelpWindow::THelpWindow(std::unique_ptr<THelpFile> file, uint16_t context)
    : TWindow(TRect(0, 0, kWidth, kHeight), TvText(TTvText::Help), wnNoNumber),
      file_(std::move(file)) {
    Options |= ofCentered;
    // Created before the viewer, which takes its pointer.
    auto* bar = static_cast<TScrollBar*>(
        Insert(std::make_unique<TScrollBar>(TRect(kWidth - 1, 1, kWidth, kHeight - 1))));
    // Leaves one column free on either side between frame and viewer, which Draw fills.
    Viewer = static_cast<THelpViewer*>(Insert(
        std::make_unique<THelpViewer>(TRect(2, 1, kWidth - 2, kHeight - 1), bar, *file_, context)));
}

// The viewer refers to the file: it goes first.
THelpWindow::~THelpWindow() {
    // Members are destroyed before the base class, so a viewer left to the group's destructor
    // would outlive file_.
    if (Viewer) Destroy(Viewer);
}

const TPalette& THelpWindow::GetPalette() const { return Palettes::HelpWindow; }

// The cells between frame and viewer take the text's colour.
void THelpWindow::Draw() {
    TDrawBuffer b(Size.x);
    // Must come before TWindow::Draw, which would otherwise be painted over.
    b.MoveChar(0, ' ', MapColor(6), Size.x);
    WriteLine(0, 0, Size.x, Size.y, b);
    TWindow::Draw();
}

void THelpWindow::SetState(uint16_t state, bool enable) {
    // When sfModal is switched off, the window stays active only if it is selected.
    TWindow::SetState(state, enable);
    // Run modally, the help window is the active one, whether or not its owner selected it.
    if (state & sfModal) TGroup::SetState(sfActive, enable || GetState(sfSelected));
}

void THelpWindow::HandleEvent(TEvent& event) {
    TWindow::HandleEvent(event);
    if (event.What == evKeyDown) {
        switch (event.KeyDown.KeyCode) {
            case kbF1:
                Viewer->ShowIndex();
                break;
            case kbAltF1:
                Viewer->PreviousTopic();
                break;
            case kbEsc:
                if (GetState(sfModal))
                    EndModal(cmCancel);
                else
                    Close();
                break;
            default:
                return;
        }
        ClearEvent(event);
    } else if (event.What == evCommand && event.Message.Command != 0) {
        // A command of 0 never gets here, so an IndexCommand or PreviousCommand of 0 matches
        // nothing.
        if (event.Message.Command == IndexCommand)
            Viewer->ShowIndex();
        else if (event.Message.Command == PreviousCommand)
            Viewer->PreviousTopic();
        else
            return;
        ClearEvent(event);
    }
}
