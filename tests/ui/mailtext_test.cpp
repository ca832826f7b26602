// The mail text tools in the whole application: quoting with its dialog, special characters and
// the question before closing, Rot13 and UUencode from the menu, the cursor behind header lines
// on every kind of loading, the Windows-text question, and Alt+T.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/commands.h"
#include "app/editorwindow.h"
#include "app/maileditor.h"
#include "sys/cp437.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Checks the mail text tools by driving the whole program as a user would, through menus, keys and
// dialogs. A test writes its files into a directory of its own, starts the program with Start(),
// and then compares the editor's text, the screen rows or the file on disk. The helpers share the
// program held in ui, so Start() has to come before them. Editor() looks at the front-most desktop
// window and gives null when that is no editor; Text() needs one to be there. Settings are changed
// on the running program, after Start() and before the step that depends on them.
class MailTextUi : public ::testing::Test {
protected:
    void TearDown() override { RemoveTree(home); }

    // Takes a name inside the test directory, not a path. Binary mode keeps CR and LF exactly as
    // given, and the stream is closed on return, so a program started next finds the complete
    // file.
    void WriteFile(const std::string& name, const std::string& data) {
        std::ofstream f(home + name, std::ios::binary);
        f << data;
    }
    std::string ReadFile(const std::string& name) {
        std::ifstream f(home + name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    // The program on the memory screen with the given file open as window 1 (none when empty).
    TUiApp& Start(const std::string& file = "") {
        // The new program is built before the one held in ui is destroyed; a test that starts
        // several calls ui.reset() in between.
        std::vector<TStartFile> files;
        if (!file.empty()) files.push_back(home + file);
        ui = std::make_unique<TUiApp>(80, 25, files, home);
        return *ui;
    }
    TMailEditor* Editor() {
        auto* w = dynamic_cast<TEditorWindow*>(ui->app->DeskTop->Current);
        return w ? w->Editor : nullptr;
    }
    std::string Text() { return Editor()->GetText(0, Editor()->BufLen()); }
    void Type(const std::string& cp437) {
        // The bytes are read as unsigned char so that codes above 127, such as 0x81 for ü, become
        // key codes from 128 to 255 and not negative values.
        for (unsigned char c : cp437) ui->console.Push(TEvent::Key(c));
        ui->WaitIdle();
    }
    // The screen rows from..to as one UTF-8 text, rows separated by '|'.
    std::string Rows(int from, int to) {
        std::string all;
        for (int y = from; y <= to; ++y) all += ui->RowUtf8(y) + "|";
        return all;
    }
    bool Shows(const std::string& utf8) { return Rows(0, 24).find(utf8) != std::string::npos; }
    // Cells x … x + width − 1 of row y as the glyphs the screen shows.
    std::string Cells(int y, int x, int width) { return ui->Text(y, x, width); }
    void Menu(char menu, char item) {
        ui->Key(GetAltCode(menu));
        ui->Key(static_cast<uint8_t>(item));
    }

    // googletest builds a new fixture object for each test, so each one gets its own directory.
    std::string home = MakeTempDir();
    std::unique_ptr<TUiApp> ui;
};

TEST_F(MailTextUi, QuoteAsksForThePrefixAndQuotesTheMarkedLinesInOneUndoableStep) {
    const std::string original = "a\r\n\r\n> b\r\nc\r\n";
    WriteFile("antwort.txt", original);
    Start("antwort.txt");
    EXPECT_FALSE(TView::CommandEnabled(cmQuote));  // nothing marked yet
    // Three steps down mark "a", the empty line and "> b", but not "c", which must stay unquoted.
    for (int i = 0; i < 3; ++i) ui->Key(kbDown, kbShift);
    EXPECT_TRUE(TView::CommandEnabled(cmQuote));

    Menu('B', 'q');
    EXPECT_EQ(Cells(7, 20, 40), "╔═[■]═══════ Quote Zeichen ════════════╗");
    EXPECT_EQ(Cells(9, 20, 40), "║  Quote-Zeichen      >                ║");
    ui->Key(kbEsc);  // cancelled: text and selection stay
    EXPECT_FALSE(Shows("Quote Zeichen"));
    EXPECT_EQ(Text(), original);
    EXPECT_TRUE(Editor()->HasSelection());

    Menu('B', 'q');
    ui->Key(kbEnter);
    // The empty line gets the prefix too, and the line that was already quoted gets it in front of
    // its old one.
    EXPECT_EQ(Text(), " > a\r\n > \r\n > > b\r\nc\r\n");
    EXPECT_FALSE(Editor()->HasSelection());
    // " > a\r\n" takes 6 bytes and " > \r\n" takes 5, so the third line starts at 11 and its
    // prefix ends at 14.
    EXPECT_EQ(Editor()->CurPtr(), 14u);  // behind the third prefix
    EXPECT_EQ(ui->Text(4, 1, 8), " > > b  ");
    // A single undo must take back the prefixes of all three lines.
    ui->Command(cmUndo);
    EXPECT_EQ(Text(), original);

    // Every quoting starts from " > " again; what is typed serves once.
    ui->Key(kbCtrlPgUp);
    for (int i = 0; i < 3; ++i) ui->Key(kbDown, kbShift);
    Menu('B', 'q');
    // The typed ">" replaces the proposed " > " as a whole and is not added to it.
    Type(">");
    ui->Key(kbEnter);
    EXPECT_EQ(Text(), ">a\r\n>\r\n>> b\r\nc\r\n");
    // The command needs marked lines, so one more is selected just to open the dialog and see its
    // proposal.
    ui->Key(kbDown, kbShift);
    Menu('B', 'q');
    EXPECT_NE(ui->RowUtf8(9).find(" > "), std::string::npos) << ui->RowUtf8(9);
    ui->Key(kbEsc);
}

TEST_F(MailTextUi, ReplaceSpecialReportsNoneOrReplacesThemAll) {
    Start();
    ui->Command(cmNew);
    Type(
        "> Gr\x81\xE1"
        "e");
    // The only line starts with ">", so with quotes skipped nothing is left to replace, and the
    // message appears instead.
    ui->app->Config.SpecialOptions |= soSkipQuotes;
    Menu('R', 's');
    // The box breaks the text where it is too long for one line.
    EXPECT_TRUE(Shows("Keine deutschen Sonderzeichen") && Shows("gefunden")) << Rows(8, 16);
    ui->Key(kbEnter);
    EXPECT_FALSE(Shows("Keine deutschen"));

    ui->app->Config.SpecialOptions &= ~soSkipQuotes;
    Menu('R', 's');
    EXPECT_EQ(Text(), "> Gruesse");
    EXPECT_TRUE(Editor()->Modified());
}

TEST_F(MailTextUi, ClosingATextWithSpecialCharactersAsksToReplaceAndSave) {
    const std::string original =
        "Gr\x81\xE1"
        "e\r\n";
    // answers holds one key per question expected while closing, and file is what must be on disk
    // afterwards. Ja needs one answer even for a changed text, because it saves as well; Nein on a
    // changed text leads on to the save question.
    const struct {
        const char* name;
        bool warn;
        bool change;
        std::vector<uint16_t> answers;
        std::string file;
    } cases[] = {
        {"Ja: replaced and saved", true, false, {'J'}, "Gruesse\r\n"},
        {"Nein: closed without another question", true, false, {'N'}, original},
        {"a changed text: Nein, then the save question", true, true, {'N', 'N'}, original},
        {"a changed text: Ja saves the replacements", true, true, {'J'}, "xGruesse\r\n"},
        {"the warning switched off", false, false, {}, original},
        {"Enter: Nein is the default and nothing is rewritten", true, false, {kbEnter}, original},
    };
    for (const auto& c : cases) {
        // Written again for each case, since a Ja in an earlier one has replaced the file's
        // content.
        WriteFile("gruss.txt", original);
        Start("gruss.txt");
        if (!c.warn) ui->app->Config.SpecialOptions &= ~soWarnOnExit;
        if (c.change) Type("x");
        ui->Key(kbAltF3);
        if (!c.answers.empty()) {
            EXPECT_TRUE(Shows("gruss.txt") && Shows("enthält Sonderzeichen."))
                << c.name << Rows(8, 16);
            EXPECT_TRUE(Shows("Ersetzen und speichern ?")) << c.name;
        }
        for (size_t i = 0; i < c.answers.size(); ++i) {
            // Only the second answer belongs to the save question; the first always goes to the
            // one about special characters.
            if (i == 1) {
                EXPECT_TRUE(Shows("wurde geändert. Speichern?")) << c.name;
            }
            ui->Key(c.answers[i]);
        }
        EXPECT_EQ(Editor(), nullptr) << c.name << ": the window is closed";
        EXPECT_EQ(ReadFile("gruss.txt"), c.file) << c.name;
        // Ends this program before the next case starts another on the same file.
        ui.reset();
    }
}

TEST_F(MailTextUi, AbbruchAtTheSpecialCharacterQuestionKeepsTheWindow) {
    WriteFile("gruss.txt",
              "Gr\x81\xE1"
              "e\r\n");
    Start("gruss.txt");
    Type("x");
    ui->Key(kbAltF3);
    EXPECT_TRUE(Shows("Ersetzen und speichern ?"));
    ui->Key(kbEsc);
    EXPECT_NE(Editor(), nullptr);
    // The first question spells it "speichern ?", with a small s and a space, so this search can
    // match only the save question.
    EXPECT_FALSE(Shows("Speichern?")) << "no second question after Abbruch";
    EXPECT_EQ(Text(), "xGrüße\r\n");
}

TEST_F(MailTextUi, MailInUtf8IsNeverAskedAboutSpecialCharacters) {
    WriteFile("mail.txt", "Grüße aus Köln\n");
    Start("mail.txt");
    ui->Key(kbAltX);
    // An open question would keep the program waiting, so having finished shows that none was
    // asked.
    EXPECT_TRUE(ui->Finished());
    // The line end is still a bare LF: the file was not written again on the way out.
    EXPECT_EQ(ReadFile("mail.txt"), "Grüße aus Köln\n");
}

TEST_F(MailTextUi, TheClipboardIsNeverAskedAboutSpecialCharacters) {
    Start();
    ui->Run([&] { ui->app->ClipWindow->Editor->InsertText(std::string_view("\x84"), false); });
    ui->Key(kbAltX);
    EXPECT_TRUE(ui->Finished());
}

TEST_F(MailTextUi, Rot13TurnsTheSelectionFromTheMenuAndBack) {
    Start();
    ui->Command(cmNew);
    Type("Hallo Welt");
    ui->Key(kbHome, kbShift);
    Menu('B', 'o');
    EXPECT_EQ(Text(), "Unyyb Jryg");
    EXPECT_FALSE(Editor()->HasSelection());
    EXPECT_EQ(Editor()->CurPtr(), 0u);
    EXPECT_EQ(ui->Text(2, 1, 10), "Unyyb Jryg");
    // The cursor was left at the start of the text, so Shift+End marks the same ten characters
    // again. Turning letters by 13 twice makes 26 places, which restores them.
    ui->Key(kbEnd, kbShift);
    Menu('B', 'o');
    EXPECT_EQ(Text(), "Hallo Welt");
}

TEST_F(MailTextUi, UUencodeInsertsTheChosenFileBehindTheCursorsLine) {
    WriteFile("katze.bin", "Cat");
    WriteFile("brief.txt", "Zeile eins\r\nZeile zwei");
    Start("brief.txt");
    // Moves into the middle of the first line, to show that the block goes behind that line and
    // does not split it.
    ui->Key(kbRight);
    Menu('B', 'u');
    EXPECT_TRUE(Shows("Datei öffnen")) << Rows(0, 24);
    Type(home + "katze.bin");
    ui->Key(kbEnter);
    // "#" is 32 + 3, the line's length of 3 bytes. The 24 bits of "Cat" make four groups of six,
    // 16, 54, 5 and 52; with 32 added to each they are the characters "0V%T". The "`" line stands
    // for a length of 0 and closes the data.
    EXPECT_EQ(Text(), "Zeile eins\r\nbegin 644 katze.bin\r\n#0V%T\r\n`\r\nend\r\n\r\nZeile zwei");
    EXPECT_EQ(Editor()->CurPos().Y, 5u);  // behind the "end" line
    ui->Command(cmUndo);
    EXPECT_EQ(Text(), "Zeile eins\r\nZeile zwei");

    Menu('B', 'u');
    Type(home + "fehlt.bin");
    ui->Key(kbEnter);
    EXPECT_TRUE(Shows("Fehler beim Lesen der Datei") && Shows("fehlt.bin.")) << Rows(0, 24);
    ui->Key(kbEnter);
    EXPECT_EQ(Text(), "Zeile eins\r\nZeile zwei");
}

TEST_F(MailTextUi, EveryLoadingPutsTheCursorBehindTheHeaderLines) {
    WriteFile("fido.txt", "\x01MSGID: 1\r\n\x01PID: x\r\nHallo\r\n");
    WriteFile("mail.txt", "From: a@b.de\nSubject: Gruss\n\nHallo Max,\n");
    WriteFile("text.txt", "Betreff: kein Kopf\nText\n");
    Start("fido.txt");
    EXPECT_EQ(Editor()->CurPos().Y, 2u);
    // Moves the cursor away first; otherwise loading again could leave it where it was and the
    // next check would prove nothing.
    ui->Key(kbCtrlEnd);
    ui->Run([&] { EXPECT_TRUE(Editor()->LoadFile()); });  // loaded again, as after a tool
    EXPECT_EQ(Editor()->CurPos().Y, 2u);

    for (const auto& [name, line] : {std::pair{"mail.txt", 3u}, {"text.txt", 0u}}) {
        ui->Command(cmOpen);
        Type(home + name);
        ui->Key(kbEnter);
        EXPECT_NE(ui->Row(1).find(name), std::string::npos) << name;
        EXPECT_EQ(Editor()->CurPos().Y, line) << name;
        EXPECT_EQ(Editor()->CurPos().X, 0) << name;
    }
}

TEST_F(MailTextUi, AWindowsTextIsAskedAboutOnlyWhenItLooksLikeGraphics) {
    Start();
    ui->Command(cmNew);
    // FC, DF and F6 are ü, ß and ö in the Windows character set. E9 is é, which is not enough to
    // make a text count as Windows text. C4 repeated looks like a drawn line and brings up the
    // question.
    const struct {
        const char* name;
        bool option;
        std::string bytes;
        uint16_t answer;  // 0: no question
        bool windows;
    } cases[] = {
        {"Windows umlauts", true,
         "Gr\xFC\xDF"
         "e aus K\xF6ln\n",
         0, true},
        {"the option off", false,
         "Gr\xFC\xDF"
         "e\n",
         0, false},
        {"no umlaut codes", true, "Caf\xE9\n", 0, false},
        {"a drawn line, converted anyway", true,
         "\xC4\xC4\xC4 Gr\xFC\xDF"
         "e\n",
         'J', true},
        {"a drawn line, left alone", true,
         "\xC4\xC4\xC4 Gr\xFC\xDF"
         "e\n",
         'N', false},
    };
    for (const auto& c : cases) {
        // All cases run in one program, so the option is set or cleared explicitly each time.
        ui->app->Config.EditorOptions = c.option
                                            ? ui->app->Config.EditorOptions | eoWindowsConversion
                                            : ui->app->Config.EditorOptions & ~eoWindowsConversion;
        // Starts as the opposite of the expected result, so the check also fails if the call does
        // not come to its end.
        bool windows = !c.windows;
        bool asked = false;
        // When a question opens, Run comes back while the call is still waiting for the answer.
        // windows gets its value only after the key below, so it is checked after that.
        ui->Run([&] { windows = Editor()->ReadAsWindowsText(c.bytes); });
        if (c.answer) {
            asked = Shows("Die Datei scheint Grafik-Zeichen zu") && Shows("enthalten !") &&
                    Shows("Windows-Umlaute trotzdem Ersetzen ?") && Shows("Warnung");
            // The progress line stays at the bottom while the question is open; the status line
            // must be back once the call has ended.
            EXPECT_TRUE(ui->RowUtf8(24).starts_with("Suche Windows-Umlaute...")) << ui->RowUtf8(24);
            ui->Key(c.answer);
        }
        EXPECT_EQ(asked, c.answer != 0) << c.name << Rows(0, 24);
        EXPECT_EQ(windows, c.windows) << c.name;
        EXPECT_TRUE(ui->RowUtf8(24).starts_with(" F1 Hilfe")) << c.name << ": progress line gone";
    }
}

TEST_F(MailTextUi, AltTWithoutASelectionFormatsTheCursorsParagraph) {
    WriteFile("zitat.txt", "> eins\r\n> zwei\r\n>\r\n> drei\r\n> vier\r\n");
    Start("zitat.txt");
    ui->Key(kbDown);
    EXPECT_TRUE(TView::CommandEnabled(cmFormatText));
    ui->Key(kbAltT);
    // The paragraph ends at the line that holds only the quote sign, so "drei" and "vier" stay
    // apart. The joined line keeps a single prefix.
    EXPECT_EQ(Text(), "> eins zwei\r\n>\r\n> drei\r\n> vier\r\n");
}

TEST_F(MailTextUi, AltTInTheHeaderOrTheSignatureSaysWhyItChangesNothing) {
    // Already UTF-8 with CR LF, so loading changes nothing and offsets found in this string are
    // also positions in the editor.
    const std::string mail =
        "From: Anna <a@b.de>\r\nSubject: Kasse\r\n\r\nHallo\r\nBert\r\n-- \r\n"
        "Anna Sch\xC3\xA4"
        "fer\r\nVereinskasse\r\n";
    const struct {
        uint32_t at;
        const char* note;
    } cases[] = {
        {3, " Alt+T formatiert keine Kopfzeilen."},
        {static_cast<uint32_t>(mail.find("Anna Sch")), " Alt+T formatiert die Signatur nicht."},
        {static_cast<uint32_t>(mail.size()), " Alt+T formatiert die Signatur nicht."},
    };
    WriteFile("mail.txt", mail);
    Start("mail.txt");
    for (const auto& c : cases) {
        ui->Run([&] { Editor()->SetCurPtr(c.at, 0); });
        ui->Key(kbAltT);
        EXPECT_EQ(Text(), mail);
        EXPECT_TRUE(ui->RowUtf8(24).starts_with(c.note)) << c.at << ": " << ui->RowUtf8(24);
    }
    // The same key in the body does format, which shows that the notes above depend on the
    // cursor's place; the joining stops before the "-- " line.
    ui->Run([&] { Editor()->SetCurPtr(static_cast<uint32_t>(mail.find("Hallo")), 0); });
    ui->Key(kbAltT);
    EXPECT_NE(Text().find("Hallo Bert\r\n-- \r\n"), std::string::npos) << Text();
}

TEST_F(MailTextUi, AltTOnAWholeMailLeavesItsHeaderAndSignature) {
    WriteFile("mail.txt",
              "From: Anna <a@b.de>\nTo: Bert <b@c.de>\nSubject: Re: Kasse\n\n> Bert\n> schrieb\n"
              "> -- \n> Bert\n\nViele\nGrüße\n-- \nAnna Schäfer\nVereinskasse\n");
    Start("mail.txt");
    ui->Run([&] { Editor()->SetSelect(0, Editor()->BufLen(), false); });
    ui->Key(kbAltT);
    // Only "> Bert" with "> schrieb" and "Viele" with "Grüße" are joined. The quoted "> -- " is
    // kept on a line of its own as well, so the quoted name below it is not pulled up to it.
    EXPECT_EQ(Text(),
              "From: Anna <a@b.de>\r\nTo: Bert <b@c.de>\r\nSubject: Re: Kasse\r\n\r\n"
              "> Bert schrieb\r\n> -- \r\n> Bert\r\n\r\nViele Grüße\r\n-- \r\nAnna "
              "Schäfer\r\nVereinskasse\r\n");
}

}  // namespace
