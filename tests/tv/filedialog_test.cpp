// The file dialog on a fixture directory: listing order, navigation, the information line, the
// path it returns, and the names it refuses.
#include "tv/filedialog.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "sys/cp437.h"
#include "tests/tv/tvharness.h"
#include "tv/filelist.h"
#include "tv/shortstr.h"

namespace {

// Each test builds a small directory tree, opens the dialog over it and plays keys, clicks or
// wheel steps into a console held in memory. Open hands ExecuteDialog to ui.Run and returns while
// the dialog is still up, so the test can go on typing and reading screen cells. The record and
// the result are meaningful once the dialog has ended, which JobDone tells. Options and the path
// limit go in when the dialog is built, so a test changes them before Open.
constexpr uint8_t kListFocused = 58;

// 5 March 2024, 14:07 local time.
time_t FixedTime() {
    std::tm t{};
    // Years count from 1900 and months from 0, so 124 and 2 stand for March 2024.
    t.tm_year = 124;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 14;
    t.tm_min = 7;
    // -1 leaves it to mktime whether summer time applies, so the clock reads 14:07 in whatever
    // zone the test runs.
    t.tm_isdst = -1;
    return std::mktime(&t);
}

// Sets access and modification time alike; a symbolic link would be stamped itself, not its
// target.
void Touch(const std::string& path) {
    timespec times[2] = {{FixedTime(), 0}, {FixedTime(), 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The directory every test lists.
struct TFixtureDir {
    TTempDir dir;
    TFixtureDir() {
        dir.File("b.txt", "Hallo");
        dir.File("a.txt");
        dir.File("Z.txt");
        dir.File("c.doc");
        // Split in two because a hex escape takes in every hex digit after it: the "e" of "e.txt"
        // would otherwise join \x9F.
        dir.File(
            "Gr\xC3\xBC\xC3\x9F"
            "e.txt");             // Grüße.txt in UTF-8
        dir.File("bad\xFF.txt");  // no UTF-8
        // This name fits *.txt and still has to stay out of the listing, as does the directory
        // .hidden below.
        dir.File(".versteckt.txt");
        dir.File("sub/inner.txt");
        dir.Dir("docs");
        dir.Dir(".hidden");
        // Stamped last, because creating an entry in a directory renews that directory's own
        // modification time.
        for (const char* name : {"b.txt", "sub/inner.txt", "sub", "docs"}) Touch(dir.Path() + name);
    }
    // Without a name it gives the directory itself, with its closing slash.
    std::string Path(const std::string& name = "") const { return dir.Path() + name; }
};

// The dialog (66 × 19) stands at (7, 3) on the 80 × 25 screen: the name field at (10, 6), the
// list's rows at (10, 9) … (10, 18), the information pane at (8, 19).
struct TFileFixture {
    // Declared before ui, so it is built first and destroyed after it.
    TFixtureDir files;
    TTvHarness ui;
    TShortStr<255> rec{};
    uint16_t result = 0;
    uint16_t options = fdOpenButton | fdOKButton;
    int maxPathLen = 255;

    void Open() {
        ui.Run([this] {
            auto d = std::make_unique<TFileDialog>(files.Path("*.txt"), "Datei öffnen", "~N~ame",
                                                   options, 101, maxPathLen);
            result = ui.app->ExecuteDialog(std::move(d), rec);
        });
    }
    std::vector<std::string> List(int rows = 10) { return ui.Box(10, 9, 20, rows); }
    std::string Name() { return ui.Box(10, 6, 20, 1)[0]; }
    std::string Info() { return ui.Box(8, 20, 47, 1)[0]; }
    // Finds only text that stands within a single screen row, so a message that wraps must be
    // looked up by a piece of one line.
    bool ScreenHas(const std::string& text) {
        for (int y = 0; y < 25; ++y)
            if (ui.Row(y).find(text) != std::string::npos) return true;
        return false;
    }
};

TEST(FileDialog, ListsDirectoriesThenMatchingFilesInByteOrder) {
    TFileFixture f;
    f.Open();
    // Capitals sort before small letters: G is 0x47, Z 0x5A, a 0x61. c.doc fails the wildcard, yet
    // directories are listed without having to match it.
    EXPECT_EQ(f.List(), (std::vector<std::string>{
                            " ../                ",
                            " docs/              ",
                            " sub/               ",
                            " Grüße.txt          ",
                            " Z.txt              ",
                            " a.txt              ",
                            " b.txt              ",
                            " bad\u00A0.txt           ",
                            "                    ",
                            "                    ",
                        }));
    EXPECT_EQ(f.Name(), " *.txt              ");
    // The first entry after ".." is focused; the pane shows the directory and its details.
    EXPECT_EQ(f.ui.Box(8, 19, 60, 1)[0].substr(0, f.files.Path().size() + 6),
              " " + f.files.Path() + "*.txt");
    EXPECT_EQ(f.Info(), " docs         Verzeichnis Mär  5, 2024   2:07pm");
    f.ui.Key(kbTab);  // into the list: the name field follows its focus
    EXPECT_EQ(f.Name(), " docs/*.txt         ");
    // From docs/ in row 10, five steps pass sub/, Grüße.txt, Z.txt and a.txt and reach b.txt in
    // row 15.
    for (int i = 0; i < 5; ++i) f.ui.Key(kbDown);
    EXPECT_EQ(f.ui.Attr(11, 15), kListFocused);
    EXPECT_EQ(f.Name(), " b.txt              ");
    // The size is the 5 bytes of "Hallo".
    EXPECT_EQ(f.Info(), " b.txt        5         Mär  5, 2024   2:07pm  ");
    f.ui.Key(kbEsc);
    EXPECT_EQ(f.result, cmCancel);
}

TEST(FileDialog, TheWheelMovesThroughTheListByThreeEntries) {
    TFileFixture f;
    f.Open();
    // Waits until the event is worked off, so the next check sees its effect. The point (15, 12)
    // lies inside the list.
    auto wheel = [&](int direction) {
        TEvent e = TEvent::MouseAt(evMouseWheel, {15, 12}, 0);
        e.Mouse.Wheel = static_cast<int8_t>(direction);
        f.ui.console.Push(e);
        f.ui.console.WaitIdle();
    };
    f.ui.Key(kbTab);  // the name field follows the list's focus while the list has it
    // Counting ../ as 0, the focus starts on docs/ at 1; the steps lead to 4, 7, 4 and back to 1.
    wheel(1);
    EXPECT_EQ(f.Name(), " Z.txt              ");
    wheel(1);
    EXPECT_EQ(f.Name(), " bad\u00A0.txt           ");  // the last entry
    wheel(-1);
    wheel(-1);
    EXPECT_EQ(f.Name(), " docs/*.txt         ");
    f.ui.Key(kbEsc);
}

TEST(FileDialog, EntersSubdirectoriesAndReturnsTheFullPath) {
    TFileFixture f;
    f.Open();
    f.ui.Key(kbTab);
    f.ui.Key(kbDown);   // sub/
    f.ui.Key(kbEnter);  // enters it instead of ending
    EXPECT_FALSE(f.ui.JobDone());
    EXPECT_EQ(f.List(3), (std::vector<std::string>{
                             " ../                ",
                             " inner.txt          ",
                             "                    ",
                         }));
    EXPECT_EQ(f.Name(), " inner.txt          ");
    f.ui.Key(kbUp);
    f.ui.Key(kbEnter);  // back up: the list shows where it came from
    // sub/ is the third entry, so it stands in row 9 + 2 = 11.
    EXPECT_EQ(f.ui.Attr(11, 11), kListFocused);
    EXPECT_EQ(f.Name(), " sub/*.txt          ");
    f.ui.Click(12, 11, false);
    f.ui.Click(12, 11, true);  // a double click enters it too
    EXPECT_EQ(f.Name(), " inner.txt          ");
    f.ui.Key(kbEnter);
    ASSERT_TRUE(f.ui.JobDone());
    EXPECT_EQ(f.result, cmFileOpen);
    EXPECT_EQ(f.rec.Str(), f.files.Path("sub/inner.txt"));
}

TEST(FileDialog, TypedNamesAreTakenFromTheListedDirectory) {
    struct TCase {
        const char* Typed;     // code page 437
        const char* Expected;  // bytes on disk, in the listed directory
    };
    // Neither neu.txt nor docs/brief.txt exists: a new name is accepted as long as its directory
    // is there.
    const std::vector<TCase> cases = {
        {"b.txt", "b.txt"},
        {"neu", "neu.txt"},  // the wildcard's extension for a new name
        {"sub/../a.txt", "a.txt"},
        {"docs/brief", "docs/brief.txt"},
        {"Grüße.txt",
         "Gr\xC3\xBC\xC3\x9F"
         "e.txt"},  // typed umlauts
    };
    for (const TCase& c : cases) {
        TFileFixture f;
        f.Open();
        // The wildcard in the field is selected on opening, so typing replaces it.
        f.ui.Type(c.Typed);
        f.ui.Key(kbEnter);
        ASSERT_TRUE(f.ui.JobDone()) << c.Typed;
        EXPECT_EQ(f.rec.Str(), f.files.Path(c.Expected)) << c.Typed;
    }
}

TEST(FileDialog, ChosenNameKeepsItsBytesOnDisk) {
    TFileFixture f;
    f.Open();
    f.ui.Key(kbTab);
    f.ui.Key(kbCtrlPgDn);  // bad\xFF.txt
    f.ui.Key(kbEnter);
    // The screen shows a blank for 0xFF, so the path has to come from the entry's own bytes, not
    // from the displayed text.
    EXPECT_EQ(f.rec.Str(), f.files.Path("bad\xFF.txt"));
}

TEST(FileDialog, TypedDirectoryOrWildcardChangesTheListing) {
    TFileFixture f;
    f.Open();
    f.ui.Type("*.doc");
    f.ui.Key(kbEnter);
    // Row 3 comes after ../, docs/ and sub/, which the new wildcard leaves in place.
    EXPECT_EQ(f.List(5)[3], " c.doc              ");
    f.ui.Key(GetAltCode('N'));
    f.ui.Type("docs");
    f.ui.Key(kbEnter);
    // "docs" names an existing directory, so it is entered and gets no extension as "neu" would.
    // It is empty, which leaves just ../.
    EXPECT_EQ(f.List(2),
              (std::vector<std::string>{" ../                ", "                    "}));
    EXPECT_FALSE(f.ui.JobDone());
    f.ui.Key(kbEsc);
}

TEST(FileDialog, RefusesNamesItCannotUse) {
    struct TCase {
        const char* Typed;
        const char* Message;
    };
    // A plain file name in a missing directory gets one message, a wildcard or a closing slash the
    // other.
    const std::vector<TCase> cases = {
        {"/gibt/es/nicht/x.txt", "Ungültiger Dateiname."},
        {"/gibt/es/nicht/*.txt", "Ungültiges Laufwerk oder"},
        {"nichtda/", "Ungültiges Laufwerk oder"},
    };
    for (const TCase& c : cases) {
        TFileFixture f;
        f.Open();
        f.ui.Type(c.Typed);
        f.ui.Key(kbEnter);
        EXPECT_TRUE(f.ScreenHas(c.Message)) << c.Typed;
        f.ui.Key(kbEnter);  // the message goes, the dialog stays
        EXPECT_FALSE(f.ui.JobDone()) << c.Typed;
        f.ui.Key(kbEsc);
        EXPECT_TRUE(f.ui.JobDone()) << c.Typed;
    }
}

TEST(FileDialog, PathLongerThanTheCallersFieldIsRefusedNotCut) {
    TFileFixture f;
    // Shorter than the fixture's path with b.txt must be, while rec itself could hold 255
    // characters.
    f.maxPathLen = 20;
    f.Open();
    f.ui.Type("b.txt");
    f.ui.Key(kbEnter);
    EXPECT_TRUE(f.ScreenHas("Der Pfad ist zu lang."));
    f.ui.Key(kbEnter);
    EXPECT_FALSE(f.ui.JobDone());
    f.ui.Key(kbEsc);
    EXPECT_EQ(f.result, cmCancel);
}

TEST(FileDialog, HistoryGetsTheWildcardFirstAndTheAcceptedName) {
    TFileFixture f;
    f.ui.Run([&] { f.ui.app->History().Add(101, "alt.txt"); });
    f.Open();
    // A reference to the live store, so the checks after Enter see the new entry. Index 0 is the
    // newest.
    const THistoryStore& h = f.ui.app->History();
    EXPECT_EQ(h.Entry(101, 0), "*.txt");
    EXPECT_EQ(h.Entry(101, 1), "alt.txt");
    f.ui.Type("neu.txt");
    f.ui.Key(kbEnter);
    EXPECT_EQ(h.Entry(101, 0), "neu.txt");
    EXPECT_EQ(h.Entry(101, 1), "*.txt");
}

TEST(FileDialog, ChangeDirOptionMovesTheCurrentDirectoryToTheListedOne) {
    std::error_code ec;
    // The current directory belongs to the whole process, so it is kept here and put back in each
    // round.
    std::filesystem::path before = std::filesystem::current_path(ec);
    for (bool change : {false, true}) {
        TFileFixture f;
        if (change) f.options |= fdChangeDir;
        f.Open();
        f.ui.Type("sub/");
        f.ui.Key(kbEnter);
        f.ui.Key(kbEnter);  // inner.txt
        ASSERT_TRUE(f.ui.JobDone());
        // current_path gives no closing slash, while Path("sub/") has one.
        std::string now = std::filesystem::current_path(ec).string() + "/";
        EXPECT_EQ(now == f.files.Path("sub/"), change);
        // Done before f is destroyed at the end of the round, so the process has left the
        // fixture's directory by then.
        std::filesystem::current_path(before, ec);
    }
}

TEST(FileDialog, ListingThatStopsEarlyTellsTooManyFiles) {
    TFixtureDir files;
    TTvHarness ui;
    TShortStr<255> rec{};
    rec.Set(files.Path("*.txt"));
    ui.Run([&] {
        auto d =
            std::make_unique<TFileDialog>("*", "Test", "~N~ame", fdOKButton | fdNoLoadDir, 101);
        // The limit can be set only once the dialog exists, so the directory must be read later,
        // from the path in rec.
        d->FileList->MaxEntries = 3;
        ui.app->ExecuteDialog(std::move(d), rec);
    });
    bool told = false;
    for (int y = 0; y < 25; ++y)
        told = told || ui.Row(y).find("Zu viele Dateien.") != std::string::npos;
    EXPECT_TRUE(told);
    ui.Key(kbEnter);
    std::vector<std::string> rows = ui.Box(10, 9, 5, 4);
    EXPECT_EQ(rows[0], " ../ ");
    // The limit of 3 counts ../ too, so rows 0 to 2 are filled and row 3 is blank. No name is
    // checked here, since the order in which a directory is read is not fixed.
    EXPECT_NE(rows[2], "     ");
    EXPECT_EQ(rows[3], "     ");
    ui.Key(kbEsc);
}

}  // namespace
