/*
 * Lists a directory in one column and shows details of the focused entry in a pane. ReadDirectory
 * fills Entries, and focus changes are broadcast to the owner as cmFileFocused with a pointer into
 * that vector. The pane redraws on this broadcast and asks FocusedEntry for the details. Typed
 * characters gather in search_, which moves the focus to the first matching name and is emptied by
 * a new listing, a mouse press or another key.
 */
#include "tv/filelist.h"

#include <algorithm>

#include "sys/unicode.h"
#include "tv/driver/keydecoder.h"
#include "tv/filepath.h"
#include "tv/group.h"

namespace {
const TPalette kInfoPanePalette = "\x1E";

// Only ASCII letters are folded; other bytes have to match exactly.
uint8_t Lower(uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c - 'A' + 'a') : c; }
}  // namespace

TFileList::TFileList(const TRect& bounds, TScrollBar* vScrollBar)
    : TListViewer(bounds, 1, nullptr, vScrollBar) {
    SetRange(0);
}

std::string TFileList::GetText(int item, int maxLen) {
    if (item < 0 || item >= static_cast<int>(Entries.size())) return {};
    const TFileEntry& e = Entries[static_cast<size_t>(item)];
    std::string text = e.Directory ? e.Display + '/' : e.Display;
    // The slash of a directory counts towards maxLen and may be cut off; a negative maxLen means
    // no limit.
    if (maxLen >= 0) text.resize(FitWidth(text, maxLen));
    return text;
}

void TFileList::FocusItem(int item) {
    // The base class moves the focus first, because the pane reads Focused while the broadcast is
    // still running.
    TListViewer::FocusItem(item);
    // The pointer is good only until the next ReadDirectory replaces Entries, so receivers must
    // not keep it.
    if (item >= 0 && item < static_cast<int>(Entries.size()))
        Message(Owner, evBroadcast, cmFileFocused, &Entries[static_cast<size_t>(item)]);
}

void TFileList::SetState(uint16_t state, bool enable) {
    TListViewer::SetState(state, enable);
    if (state == sfSelected && enable && Focused < static_cast<int>(Entries.size()))
        Message(Owner, evBroadcast, cmFileFocused, &Entries[static_cast<size_t>(Focused)]);
}

TFileEntry* TFileList::FocusedEntry() {
    if (Focused < 0 || Focused >= static_cast<int>(Entries.size())) return nullptr;
    TFileEntry& e = Entries[static_cast<size_t>(Focused)];
    // Details are looked up only for an entry that gets this far without them, and then stay in
    // Entries.
    if (!e.Stated) StatEntry(Directory, e);
    return &e;
}

TDirStatus TFileList::ReadDirectory(const std::string& dir, const std::string& wildCard,
                                    const std::string& focusName) {
    // Reading into a local vector lets CannotOpen return with the old list untouched; TooMany goes
    // on and shows the entries that were read.
    std::vector<TFileEntry> entries;
    TDirStatus status = ::ReadDirectory(dir, wildCard, entries, MaxEntries);
    if (status == TDirStatus::CannotOpen) return status;
    Entries = std::move(entries);
    Directory = dir;
    WildCard = wildCard;
    search_.clear();
    int focus = 0;
    // Skips ".." unless it is the only entry; a match with focusName below overrides this.
    if (!Entries.empty() && Entries[0].Name == ".." && Entries.size() > 1) focus = 1;
    for (size_t i = 0; !focusName.empty() && i < Entries.size(); ++i)
        if (Entries[i].Name == focusName) focus = static_cast<int>(i);
    // The old positions may lie beyond a shorter new list, so they are reset before the range
    // changes.
    TopItem = 0;
    Focused = 0;
    SetRange(static_cast<int>(Entries.size()));
    if (Range > 0) FocusItem(focus);
    DrawView();
    return status;
}

// Returns the first match in list order, or -1. The comparison uses the displayed name without
// regard to ASCII case, so "RE" finds "readme". An empty prefix would match the first entry other
// than "..".
int TFileList::FindPrefix(const std::string& prefix) const {
    for (size_t i = 0; i < Entries.size(); ++i) {
        const std::string& d = Entries[i].Display;
        if (Entries[i].Name == ".." || d.size() < prefix.size()) continue;
        bool same = true;
        for (size_t k = 0; k < prefix.size() && same; ++k)
            same = Lower(static_cast<uint8_t>(d[k])) == Lower(static_cast<uint8_t>(prefix[k]));
        if (same) return static_cast<int>(i);
    }
    return -1;
}

void TFileList::HandleEvent(TEvent& event) {
    if (event.What == evKeyDown && GetState(sfFocused) && Owner &&
        Owner->Phase == TPhase::Focused) {
        const TKeyDownEvent& key = event.KeyDown;
        uint8_t c = key.CharCode();
        if (key.ScanCode() == 0 && c > ' ') {
            search_.push_back(static_cast<char>(c));
            int i = FindPrefix(search_);
            // A character that leads nowhere is taken back but still consumed: with only "readme"
            // listed, "rx" keeps "r" as the search.
            if (i < 0)
                search_.pop_back();
            else
                FocusItemNum(i);
            ClearEvent(event);
            return;
        }
        if (key.KeyCode == kbBack && !search_.empty()) {
            search_.pop_back();
            // The shorter prefix was matched when it was typed, so it is found again. Deleting the
            // last character leaves the focus where it is.
            if (!search_.empty()) FocusItemNum(FindPrefix(search_));
            ClearEvent(event);
            return;
        }
        search_.clear();
    } else if (event.What == evMouseDown) {
        search_.clear();
    }
    TListViewer::HandleEvent(event);
}

TFileInfoPane::TFileInfoPane(const TRect& bounds, TFileList* list) : TView(bounds), List(list) {
    // Without this bit the owner would not pass on the broadcasts that trigger the redraw.
    EventMask |= evBroadcast;
}

const TPalette& TFileInfoPane::GetPalette() const { return kInfoPanePalette; }

void TFileInfoPane::Draw() {
    uint8_t color = MapColor(1);
    TDrawBuffer b(Size.x);
    b.MoveChar(0, ' ', color, Size.x);
    if (List) {
        // The path may be longer than the row: its end says more than its start.
        std::string path = DisplayName(List->Directory + List->WildCard);
        // One column stays free on either side. The tail gets room - 2 columns because ".." takes
        // two: a pane 49 wide has 47, of which 45 show the path.
        int room = Size.x - 2;
        if (room > 3 && TextWidth(path) > room) {
            size_t from = 0;
            // Moves on by whole clusters, so no character is cut in the middle.
            while (from < path.size() && TextWidth(std::string_view(path).substr(from)) > room - 2)
                from += ClusterLength(std::string_view(path).substr(from));
            path = ".." + path.substr(from);
        }
        b.MoveStr(1, path, color);
    }
    WriteLine(0, 0, Size.x, 1, b);
    b.MoveChar(0, ' ', color, Size.x);
    if (TFileEntry* e = List ? List->FocusedEntry() : nullptr)
        b.MoveStr(0, FileInfoLine(*e), color);
    // Entry details start on the second row; a pane of one row shows only the path.
    if (Size.y > 1) WriteLine(0, 1, Size.x, Size.y - 1, b);
}

void TFileInfoPane::HandleEvent(TEvent& event) {
    TView::HandleEvent(event);
    if (event.What == evBroadcast && event.Message.Command == cmFileFocused) DrawView();
}
