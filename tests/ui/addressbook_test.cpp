// The internet address book in the whole application: new, change, delete, the sender from the
// text, the "To: " line, and "inet.adr" written however the book is closed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "mailtools/addresslist.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Runs the complete application on a scripted screen and keyboard and checks the address book from
// two sides: the text a user would see, and the entries read back from disk. A test writes the
// mails or address file it needs into its own temporary directory, builds TUiApp on that
// directory, opens the book by command and goes on with keys. Saved then parses "inet.adr" and
// reduces it to name and address pairs, reporting a parse failure as a test failure of its own.
// Paths are made by plain appending, so the directory passed in must end with a slash.
std::vector<std::pair<std::string, std::string>> Saved(const std::string& home) {
    TAddressList list;
    EXPECT_TRUE(ParseAddressList(ReadFile(home + "inet.adr"), list));
    std::vector<std::pair<std::string, std::string>> entries;
    for (const TAddressEntry& e : list) entries.emplace_back(e.Name, e.Address);
    return entries;
}

using TEntries = std::vector<std::pair<std::string, std::string>>;

// The application is a local of each test body, so it is gone before TearDown removes the
// directory it works in.
class AddressBookUiTest : public ::testing::Test {
protected:
    void SetUp() override { home = MakeTempDir(); }
    void TearDown() override { RemoveTree(home); }
    // Fills the entry dialog that is open and confirms it.
    void Enter(TUiApp& ui, const std::string& name, const std::string& address) {
        // The keys go to whatever has the focus, so the entry dialog must be open with its name
        // field focused. If the entry is refused, the last Enter leaves a message box in front
        // instead of the list.
        TypeBytes(ui, name);
        ui.Key(kbTab);
        TypeBytes(ui, address);
        ui.Key(kbEnter);
    }
    std::string home;
};

TEST_F(AddressBookUiTest, NewChangeDeleteAndEveryChangeReachesTheFile) {
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmAddressBook);
    EXPECT_TRUE(ScreenShows(ui, "Internet Adressen")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, " Neu  ▄ Löschen  ▄  Ändern ▄ Aus Text  ▄  Einfügen ▄ Abbruch  ▄"))
        << ScreenText(ui);
    ui.Key(GetAltCode('N'));
    EXPECT_TRUE(ScreenShows(ui, "Neue Adresse")) << ScreenText(ui);
    Enter(ui, "Zorn", "zorn@example.org");
    ui.Key(GetAltCode('N'));
    Enter(ui, "Ein sehr langer Name mit vielen Zeichen", "lang@example.org");
    // The list shows 19 characters of a name, the entry keeps all of it.
    EXPECT_TRUE(ScreenShows(ui, "Ein sehr langer Nam   lang@example.org")) << ScreenText(ui);
    // Addresses line up behind the 19 name columns and three blanks: 4 letters of "Zorn" and 18
    // blanks make the same 22.
    EXPECT_TRUE(ScreenShows(ui, "Zorn                  zorn@example.org")) << ScreenText(ui);

    // The same name again: the list keeps the first entry, the user is told, and the entry
    // comes back as typed until it is mended or given up.
    ui.Key(GetAltCode('N'));
    Enter(ui, "Zorn", "anders@example.org");
    EXPECT_TRUE(ScreenShows(ui, "Der Name ist schon vergeben.")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Neue Adresse")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "anders@example.org")) << ScreenText(ui);
    ui.Key(kbEsc);
    // A name inet.adr cannot hold is refused the same way, nothing typed is lost.
    ui.Key(GetAltCode('N'));
    // The Ł takes more than one byte in UTF-8, hence TypeUtf8 here instead of Enter, which types
    // bytes.
    TypeUtf8(ui, "Łukasz Nowak");
    ui.Key(kbTab);
    TypeUtf8(ui, "lukasz@example.org");
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Adressbuch nicht speichern kann.")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Łukasz Nowak")) << ScreenText(ui);
    ui.Key(kbEsc);

    // The long name was entered second but stands above Zorn, so Down leads to Zorn and the Up
    // further on leads back to the long name.
    ui.Key(kbDown);  // Zorn
    ui.Key(GetAltCode('D'));
    EXPECT_TRUE(ScreenShows(ui, "Adresse ändern")) << ScreenText(ui);
    // Tab skips the name, which stays "Zorn": an entry's own name must not count as already taken
    // when only its address changes.
    ui.Key(kbTab);
    TypeBytes(ui, "z@example.org");
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Zorn                  z@example.org")) << ScreenText(ui);

    ui.Key(kbUp);
    ui.Key(GetAltCode('L'));  // deletes without a question
    EXPECT_FALSE(ScreenShows(ui, "lang@example.org")) << ScreenText(ui);

    ui.Key(kbEsc);  // closing with Esc still stores every change
    // The application is still running here, so the file has to be written by the time the book
    // closes, not when the program ends.
    EXPECT_EQ(Saved(home), (TEntries{{"Zorn", "z@example.org"}}));
    EXPECT_EQ(ui.app->Addresses.Count(), 1);
}

TEST_F(AddressBookUiTest, AChangeToTheNameOfAnotherEntryKeepsBoth) {
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmAddressBook);
    ui.Key(GetAltCode('N'));
    Enter(ui, "Anna", "a@b");
    ui.Key(GetAltCode('N'));
    Enter(ui, "Berta", "b@b");
    ui.Key(GetAltCode('D'));  // the focused entry: Berta
    // Replaces the name "Berta" and leaves the address alone, so the clash is with another entry's
    // name.
    TypeBytes(ui, "Anna");
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Der Name ist schon vergeben.")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Adresse ändern")) << ScreenText(ui);
    ui.Key(kbEsc);
    ui.Key(kbEsc);
    // Berta is still there with her address, so a refused change must not have removed the old
    // entry first.
    EXPECT_EQ(Saved(home), (TEntries{{"Anna", "a@b"}, {"Berta", "b@b"}}));
}

TEST_F(AddressBookUiTest, ChangeAndInsertDoNothingOnAnEmptyList) {
    // With a text open the insert button is not dimmed, so it is the empty list that makes Alt+E
    // do nothing.
    WriteFile(home + "brief.txt", "Hallo\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmAddressBook);
    ui.Key(GetAltCode('D'));
    ui.Key(GetAltCode('E'));
    EXPECT_TRUE(ScreenShows(ui, "Internet Adressen")) << ScreenText(ui);
    EXPECT_FALSE(ScreenShows(ui, "Adresse ändern"));
    ui.Key(kbEsc);
    // The editor holds line ends as CR LF, so the "\n" of the file reads back as "\r\n" even in an
    // untouched text.
    EXPECT_EQ(FrontEditor(ui)->GetText(0, FrontEditor(ui)->BufLen()), "Hallo\r\n");
    // Nothing changed: no file comes into being.
    EXPECT_FALSE(std::filesystem::exists(home + "inet.adr"));
}

TEST_F(AddressBookUiTest, TheSenderComesFromTheFromLine) {
    // The From line is not the first line, and it has the older form with the address in front and
    // the name in parentheses.
    WriteFile(home + "antwort.txt", "\x01X-Mailer: y\nFrom: host!jodoe (Jo Doe)\nHallo\n");
    TUiApp ui(80, 25, {home + "antwort.txt"}, home);
    ui.Command(cmAddressBook);
    ui.Key(GetAltCode('A'));
    EXPECT_TRUE(ScreenShows(ui, "Neue Adresse")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Name :     Jo Doe")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Adresse :  host!jodoe")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Jo Doe                host!jodoe")) << ScreenText(ui);
    ui.Key(kbEsc);
    EXPECT_EQ(Saved(home), (TEntries{{"Jo Doe", "host!jodoe"}}));
}

// A mail's sender goes into the book with name and address, and from there into the To: field
// of a mail's header block as mail programs read it.
TEST_F(AddressBookUiTest, TheSenderOfAMailGoesIntoItsToFieldWithTheName) {
    WriteFile(home + "mail.txt",
              "From: \"Schäfer, Anna\" <anna@example.org>\nTo: \nSubject: Kasse\n\nHallo\n");
    TUiApp ui(80, 25, {home + "mail.txt"}, home);
    ui.Command(cmAddressBook);
    ui.Key(GetAltCode('A'));
    // The blank after the name shows that the closing quotation mark was not taken over; the one
    // after the address does the same for the angle bracket.
    EXPECT_TRUE(ScreenShows(ui, "Name :     Schäfer, Anna ")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Adresse :  anna@example.org ")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Schäfer, Anna         anna@example.org")) << ScreenText(ui);
    ui.Key(GetAltCode('E'));
    TMailEditor* e = FrontEditor(ui);
    // The empty "To: " line is filled, no second one is added, and the name gets its quotation
    // marks back because it contains a comma.
    EXPECT_EQ(e->GetText(0, e->BufLen()),
              "From: \"Schäfer, Anna\" <anna@example.org>\r\n"
              "To: \"Schäfer, Anna\" <anna@example.org>\r\nSubject: Kasse\r\n\r\nHallo\r\n");
    EXPECT_EQ(Saved(home), (TEntries{{"Schäfer, Anna", "anna@example.org"}}));
}

TEST_F(AddressBookUiTest, ATextWithoutFromSaysSo) {
    // The search for "From:" minds upper and lower case, so this line must not be found.
    WriteFile(home + "brief.txt", "from: klein geschrieben\n");
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmAddressBook);
    ui.Key(GetAltCode('A'));
    EXPECT_TRUE(ScreenShows(ui, "Kein \"From:\" im Text gefunden.")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_FALSE(ScreenShows(ui, "Neue Adresse"));
}

TEST_F(AddressBookUiTest, InsertPutsAToLineBehindTheHeaderLinesAndClosesTheBook) {
    // The literal is broken after each \x01 because A and B are hexadecimal digits and would
    // otherwise be read as part of the escape.
    WriteFile(home + "brief.txt",
              "\x01"
              "A\n\x01"
              "B\nHallo\n");
    TAddressList list;
    ASSERT_TRUE(list.Insert(TAddressEntry("Jo", "jo@example.org")));
    ASSERT_TRUE(SaveAddressList(home + "inet.adr", list).Ok());
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    ui.Command(cmAddressBook);
    EXPECT_TRUE(ScreenShows(ui, "Jo                    jo@example.org")) << ScreenText(ui);
    ui.Key(GetAltCode('E'));
    EXPECT_FALSE(ScreenShows(ui, "Internet Adressen")) << ScreenText(ui);
    TMailEditor* e = FrontEditor(ui);
    // The new line goes behind the two leading \x01 lines and before "Hallo". It carries the bare
    // address, without the name "Jo", unlike the To: field of a mail's header block.
    EXPECT_EQ(e->GetText(0, e->BufLen()),
              "\x01"
              "A\r\n\x01"
              "B\r\nTo: jo@example.org\r\nHallo\r\n");
    EXPECT_EQ(Saved(home), (TEntries{{"Jo", "jo@example.org"}}));
}

TEST_F(AddressBookUiTest, WithoutATextTheTextButtonsAreDimmed) {
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmAddressBook);
    EXPECT_FALSE(ui.app->Commands().Has(cmAddressFromText));
    EXPECT_FALSE(ui.app->Commands().Has(cmAddressInsert));
    // If the key still worked, the message about the missing "From:" would appear, so its absence
    // shows that the shortcut is off too.
    ui.Key(GetAltCode('A'));
    EXPECT_FALSE(ScreenShows(ui, "Kein \"From:\"")) << ScreenText(ui);
}

TEST_F(AddressBookUiTest, TheSettingsDirectoryIsMadeOnTheFirstWrite) {
    // Neither "neu" nor "tavio" exists yet, so two levels of directories have to be made.
    const std::string settings = home + "neu/tavio/";
    {
        TUiApp ui(80, 25, {}, settings);
        ui.Command(cmAddressBook);
        ui.Key(GetAltCode('N'));
        Enter(ui, "Jo", "jo@b");
        ui.Key(kbEsc);
    }
    EXPECT_EQ(Saved(settings), (TEntries{{"Jo", "jo@b"}}));
}

TEST_F(AddressBookUiTest, ADamagedFileIsKeptAsideAndTheBookStartsEmpty) {
    // The length is given because the last byte is zero; without it the string would end after
    // three bytes.
    WriteFile(home + "inet.adr", std::string("\xF3\x03\x09\x00", 4));
    TUiApp ui(80, 25, {}, home);
    ui.Command(cmAddressBook);
    EXPECT_TRUE(ScreenShows(ui, "inet.adr ist beschädigt;")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Aufbewahrt als inet.adr.defekt")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_TRUE(ScreenShows(ui, "Internet Adressen")) << ScreenText(ui);
    ui.Key(kbEsc);
    // The file kept aside must match the damaged one byte for byte, including the zero at the end.
    EXPECT_EQ(ReadFile(home + "inet.adr.defekt"), std::string("\xF3\x03\x09\x00", 4));
    EXPECT_EQ(Saved(home), TEntries{});
}

}  // namespace
