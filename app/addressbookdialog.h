// The internet address book: the list of names and addresses with its buttons, and the entry
// dialog for new and changed entries.
#pragma once

#include <memory>
#include <string>

#include "mailtools/addresslist.h"
#include "tv/dialog.h"
#include "tv/listbox.h"

class TTextEditor;
class TMailApp;
class TProgram;

// Row i: the first 19 characters of the Name filled to 20 columns, two spaces, the first 34
// characters of the Address.
class TAddressListBox : public TListBox {
public:
    TAddressListBox(const TRect& bounds, TScrollBar* vScrollBar, TAddressList& list);
    std::string GetText(int item, int maxLen) override;
    // Takes up a changed count and shows it.
    void Refresh();

    TAddressList& Addresses;
};

// Data record of the entry dialog.
struct TAddressEntryRec {
    char Name[51] = {};
    char Address[51] = {};
};

std::unique_ptr<TDialog> MakeAddressEntryDialog(const std::string& title);

class TAddressBook : public TDialog {
public:
    // app runs the entry dialogs; editor: the text the From and To commands work on, or nullptr.
    TAddressBook(TProgram& app, TAddressList& list, TTextEditor* editor);
    void HandleEvent(TEvent& event) override;

    TAddressListBox* List = nullptr;
    TTextEditor* Editor = nullptr;

private:
    TProgram& app_;
    // Runs the entry dialog over name and address and adds what the user confirms.
    void AddFromEntryDialog(const std::string& title, const std::string& name,
                            const std::string& address);
    void ChangeEntry();
    void DeleteEntry();
    void TakeSender();
    void InsertTo();
};

// The whole command: reads "inet.adr", runs the address book over it and writes it back however
// the book was closed.
void EditAddressBook(TMailApp& app, TTextEditor* editor);
