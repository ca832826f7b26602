/*
 * Runs the address book as a modal dialog over the application's list and saves that list when the
 * dialog closes. EditAddressBook loads the list, passes it by reference to TAddressBook and writes
 * it back whatever the dialog returned. The buttons send commands to HandleEvent, whose helpers
 * work on the focused row through List->Addresses. The list box keeps no copy of the entries, so a
 * change to the list has to be followed by Refresh. New and changed entries share one entry
 * dialog, repeated until the entry is accepted or the user gives up.
 */
#include "app/addressbookdialog.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "app/commands.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/programfiles.h"
#include "editor/texteditor.h"
#include "mailtools/damagedfile.h"
#include "mailtools/fromline.h"
#include "mailtools/toline.h"
#include "sys/cp437.h"
#include "sys/programdir.h"
#include "sys/unicode.h"
#include "tv/button.h"
#include "tv/inputline.h"
#include "tv/label.h"
#include "tv/msgbox.h"
#include "tv/program.h"
#include "tv/scrollbar.h"

namespace {

constexpr char kAddressFile[] = "inet.adr";

// Writes a length byte and then the characters, with no closing zero: "Anna" becomes 4, 'A', 'n',
// 'n', 'a'. Longer text is cut at kAddressFieldLength bytes, so field needs room for one byte more
// than that.
void PutField(char* field, const std::string& text) {
    const size_t n = std::min(text.size(), kAddressFieldLength);
    field[0] = static_cast<char>(n);
    std::memcpy(field + 1, text.data(), n);
}

std::string GetField(const char* field) {
    // The length goes through uint8_t because plain char may be signed. The cap keeps the read
    // inside the field whatever the length byte says.
    return std::string(field + 1,
                       std::min<size_t>(static_cast<uint8_t>(field[0]), kAddressFieldLength));
}

void NameTaken() {
    // The literal is split after \x03 because 'D' and 'e' are hex digits and would otherwise be
    // read as part of the escape.
    MessageBox(std::string("\x03"
                           "Der Name ist schon vergeben."),
               mfInformation | mfOKButton);
}

}  // namespace

// Keeps a reference to list, which must therefore outlive the box.
TAddressListBox::TAddressListBox(const TRect& bounds, TScrollBar* vScrollBar, TAddressList& list)
    : TListBox(bounds, 1, vScrollBar), Addresses(list) {
    SetRange(Addresses.Count());
}

std::string TAddressListBox::GetText(int item, int maxLen) {
    if (item < 0 || item >= Addresses.Count()) return {};
    const TAddressEntry& e = Addresses.At(item);
    // Columns count cells: a name with umlauts is cut between characters, never inside one.
    std::string text(e.Name.substr(0, FitWidth(e.Name, 19)));
    // The name takes at most 19 cells, so the count of blanks stays positive: a name of 5 cells
    // gets 15. With the two spaces below, every address starts 22 cells from the left.
    text.append(static_cast<size_t>(20 - TextWidth(text)), ' ');
    text += "  ";
    text += e.Address.substr(0, FitWidth(e.Address, 34));
    if (maxLen >= 0) text.resize(FitWidth(text, maxLen));
    return text;
}

void TAddressListBox::Refresh() {
    // The count comes first so that focusing works with the new length; after a deletion Focused
    // may still name a row that is gone. An empty list has no row to focus.
    SetRange(Addresses.Count());
    if (Range > 0) FocusItemNum(Focused);
    DrawView();
}

std::unique_ptr<TDialog> MakeAddressEntryDialog(const std::string& title) {
    auto d = std::make_unique<TDialog>(TRect(0, 0, 50, 9), title);
    d->Options |= ofCentered;
    d->HelpCtx = hcAddressBook;
    const int maxLen = static_cast<int>(kAddressFieldLength);
    // The name line is inserted before the address line to match the field order of
    // TAddressEntryRec, since a dialog's data record follows the order in which its views were
    // inserted.
    TView* name = d->Insert(std::make_unique<TInputLine>(TRect(13, 2, 43, 3), maxLen));
    d->Insert(std::make_unique<TLabel>(TRect(2, 2, 12, 3), "~N~ame : ", name));
    TView* address = d->Insert(std::make_unique<TInputLine>(TRect(13, 4, 43, 5), maxLen));
    d->Insert(std::make_unique<TLabel>(TRect(2, 4, 12, 5), "~A~dresse : ", address));
    d->Insert(std::make_unique<TButton>(TRect(13, 6, 23, 8), "O~K~", cmOK, bfDefault));
    d->Insert(std::make_unique<TButton>(TRect(27, 6, 37, 8), "Abbruch", cmCancel, bfNormal));
    return d;
}

TAddressBook::TAddressBook(TProgram& app, TAddressList& list, TTextEditor* editor)
    : TDialog(TRect(0, 0, 65, 17), "Internet Adressen"), Editor(editor), app_(app) {
    Options |= ofCentered;
    HelpCtx = hcAddressBook;
    auto* bar =
        static_cast<TScrollBar*>(Insert(std::make_unique<TScrollBar>(TRect(61, 1, 62, 13))));
    List = static_cast<TAddressListBox*>(
        Insert(std::make_unique<TAddressListBox>(TRect(3, 1, 61, 13), bar, list)));
    struct TButtonDef {
        int X1, X2;
        const char* Title;
        uint16_t Command;
    };
    for (TButtonDef b : {TButtonDef{1, 8, "~N~eu ", cmAddressNew},
                         TButtonDef{8, 19, "~L~öschen ", cmAddressDelete},
                         TButtonDef{19, 29, "Än~d~ern", cmAddressChange},
                         TButtonDef{29, 41, "~A~us Text ", cmAddressFromText},
                         TButtonDef{41, 53, "~E~infügen", cmAddressInsert},
                         TButtonDef{53, 64, "Abbruch ", cmCancel}})
        Insert(std::make_unique<TButton>(TRect(b.X1, 14, b.X2, 16), std::string(b.Title), b.Command,
                                         bfNormal));
    List->Select();
}

void TAddressBook::HandleEvent(TEvent& event) {
    if (event.What == evCommand) {
        switch (event.Message.Command) {
            case cmAddressNew:
                // Cleared before the nested dialog runs, so that TDialog::HandleEvent below finds
                // nothing left to handle. cmCancel has no case here and reaches the base class,
                // which closes the book.
                ClearEvent(event);
                AddFromEntryDialog(std::string("Neue Adresse"), "", "");
                break;
            case cmAddressDelete:
                ClearEvent(event);
                DeleteEntry();
                break;
            case cmAddressChange:
                ClearEvent(event);
                ChangeEntry();
                break;
            case cmAddressFromText:
                ClearEvent(event);
                TakeSender();
                break;
            case cmAddressInsert:
                ClearEvent(event);
                InsertTo();
                break;
            default:
                break;
        }
    }
    TDialog::HandleEvent(event);
}

// inet.adr holds code page 437: an entry it cannot hold is refused with a word, never stored
// changed.
static bool Storable(const TAddressEntry& entry) {
    if (FitsCp437(entry.Name) && FitsCp437(entry.Address)) return true;
    MessageBox(std::string("\x03"
                           "Eintrag enthält Zeichen, die das Adressbuch nicht speichern kann."),
               mfError | mfOKButton);
    return false;
}

void TAddressBook::AddFromEntryDialog(const std::string& title, const std::string& name,
                                      const std::string& address) {
    TAddressEntryRec rec;
    PutField(rec.Name, name);
    PutField(rec.Address, address);
    // A refused entry comes back with what was typed, to be mended or given up with Abbruch.
    TAddressEntry entry;
    int at = 0;
    for (;;) {
        if (app_.ExecuteDialog(MakeAddressEntryDialog(title), rec) == cmCancel) return;
        entry = TAddressEntry(GetField(rec.Name), GetField(rec.Address));
        // Two empty fields count as giving up, even after OK; one filled field is enough to go on.
        if (entry.Name.empty() && entry.Address.empty()) return;
        if (!Storable(entry)) continue;
        // A search without a match leaves in at the place where the entry belongs, which is the
        // row focused at the end.
        if (!List->Addresses.Search(entry, at)) break;
        NameTaken();
    }
    if (!List->Addresses.Insert(std::move(entry))) return;
    List->Refresh();
    List->FocusItem(at);
}

void TAddressBook::DeleteEntry() {
    TAddressList& list = List->Addresses;
    if (list.Count() == 0) return;
    list.AtDelete(std::clamp(List->Focused, 0, list.Count() - 1));
    List->Refresh();
}

void TAddressBook::ChangeEntry() {
    TAddressList& list = List->Addresses;
    if (list.Count() == 0) return;
    const int i = std::clamp(List->Focused, 0, list.Count() - 1);
    TAddressEntryRec rec;
    PutField(rec.Name, list.At(i).Name);
    PutField(rec.Address, list.At(i).Address);
    TAddressEntry entry;
    int at = 0;
    for (;;) {
        if (app_.ExecuteDialog(MakeAddressEntryDialog(std::string("Adresse ändern")), rec) ==
            cmCancel)
            return;
        entry = TAddressEntry(GetField(rec.Name), GetField(rec.Address));
        if (entry.Name.empty() && entry.Address.empty()) return;
        if (!Storable(entry)) continue;
        // The name of another entry: the edited entry stays as it was until it is mended.
        if (!list.Search(entry, at) || at == i) break;
        NameTaken();
    }
    // The old entry is removed only after the new one was accepted, so Abbruch loses nothing. The
    // removal moves later rows up by one, so the place is searched again: with i = 2 and a place
    // found at 5, the entry now belongs at 4.
    list.AtDelete(i);
    static_cast<void>(list.Search(entry, at));
    static_cast<void>(list.Insert(std::move(entry)));
    List->Refresh();
    List->FocusItem(at);
}

void TAddressBook::TakeSender() {
    if (!Editor) return;
    std::optional<std::string> line = FromLineText(*Editor);
    if (!line) {
        MessageBox(std::string("\x03Kein \"From:\" im Text gefunden."), mfInformation | mfOKButton);
        return;
    }
    TAddressEntry sender = SenderFromLine(*line);
    AddFromEntryDialog(std::string("Neue Adresse"), sender.Name, sender.Address);
}

void TAddressBook::InsertTo() {
    TAddressList& list = List->Addresses;
    if (!Editor || list.Count() == 0) return;
    const TAddressEntry& e = list.At(std::clamp(List->Focused, 0, list.Count() - 1));
    // An entry with a name but no address inserts nothing, and the book stays open.
    if (e.Address.empty()) return;
    InsertToLine(*Editor, e.Name, e.Address);
    // The result is ignored by EditAddressBook, so changes made before the insertion are still
    // written.
    EndModal(cmCancel);
}

void EditAddressBook(TMailApp& app, TTextEditor* editor) {
    const std::string path = app.ProgramFile(kAddressFile);
    // Once Keep is set, later calls work on the list in memory; reading the file again would
    // replace entries added since.
    if (!app.AddressFile.Keep) {
        const TFileStatus result = LoadAddressList(path, app.Addresses);
        if (result.Ok() || result.Missing())
            app.AddressFile.Content = AddressListBytes(app.Addresses);
        if (result.Error != 0 && !result.Missing()) {
            app.AddressFile.Keep = true;
            MessageBox(std::string("\x03inet.adr kann nicht gelesen werden.\r\x03"
                                   "Das Adressbuch wird nicht gespeichert."),
                       mfError | mfOKButton);
        } else if (result.Damaged) {
            app.AddressFile.Content.reset();
            const std::string kept = SetAsideDamagedFile(path);
            std::string text =
                "\x03inet.adr ist beschädigt;\r\x03"
                "das Adressbuch ist leer.\r\x03";
            if (kept.empty()) {
                // With no copy set aside, the damaged file is the only one left, so Keep is set
                // and the user is told that nothing will be saved.
                app.AddressFile.Keep = true;
                text += "Es wird nicht gespeichert.";
            } else {
                // Shows the file name without its directory. If there is no slash, npos + 1 wraps
                // to 0 and the whole string is used.
                text += "Aufbewahrt als " + kept.substr(kept.rfind('/') + 1);
            }
            MessageBox(std::string(text), mfError | mfOKButton);
        }
    }
    app.ExecuteDialog(std::make_unique<TAddressBook>(app, app.Addresses, editor));
    static_cast<void>(WriteProgramFiles(
        app, {{&app.AddressFile, kAddressFile, AddressListBytes(app.Addresses)}}));
}
