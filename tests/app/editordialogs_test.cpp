// The German reports of file errors: names shortened at directory boundaries, a full disk said
// as such, a device failure first, and the place of a copy named in full; short memory in German.
#include "app/editordialogs.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "editor/editordialog.h"
#include "tests/tv/tvharness.h"
#include "tv/types.h"

namespace {

// Checks the texts a user reads when a file operation fails, first as plain strings from
// FitFileName, then as boxes drawn on the test screen by GermanEditorDialog. A path that is too
// wide loses leading directories: ".../post/brief.txt" has 18 characters, so it fits widths 20 and
// 18, while 17 leaves ".../brief.txt". The last name stays whole even when it exceeds the width.
// The dialog tests start the box as a job, read the screen while it is open, and press Enter until
// the job is done.
TEST(FitFileName, CutsAtADirectoryBoundaryNeverInsideAName) {
    struct Case {
        std::string path;
        int width;
        std::string shown;
    };
    const Case cases[] = {
        {"/home/anna/post/brief.txt", 34, "/home/anna/post/brief.txt"},
        {"/home/anna/post/brief.txt", 20, ".../post/brief.txt"},
        {"/home/anna/post/brief.txt", 18, ".../post/brief.txt"},
        {"/home/anna/post/brief.txt", 17, ".../brief.txt"},
        {"/home/anna/post/ein-sehr-langer-dateiname.txt", 20, ".../ein-sehr-langer-dateiname.txt"},
        {"/mnt/d/mail.txt", 8, ".../mail.txt"},
        {"ohne-verzeichnis-und-sehr-lang.txt", 10, "ohne-verzeichnis-und-sehr-lang.txt"},
    };
    for (const Case& c : cases) EXPECT_EQ(FitFileName(c.path, c.width), c.shown) << c.path;
}

// Rows of the 80 × 25 screen as UTF-8, joined by '|'.
std::string Screen(TTvHarness& ui) {
    // The '|' after each row keeps a search from matching across two rows, so a text looked for in
    // the result must stand on one row.
    std::string all;
    for (const std::string& row : ui.Box(0, 0, 80, 25)) all += row + "|";
    return all;
}

TEST(FileErrorReport, TheReasonIsSaidInGerman) {
    const struct {
        int kind;
        int error;
        const char* operation;
        const char* reason;
    } cases[] = {
        {edWriteError, ENOSPC, "Fehler beim Schreiben der Datei", "Datenträger voll."},
        {edReadError, EISDIR, "Fehler beim Lesen der Datei", "Das ist ein Verzeichnis."},
        {edCreateError, EACCES, "Fehler beim Erzeugen der Datei", "Zugriff verweigert."},
    };
    for (const auto& c : cases) {
        // A new harness for each case, so no text of an earlier box can satisfy the searches.
        TTvHarness ui;
        const TFileErrorInfo info{.Kind = c.kind,
                                  .FileName = "/home/anna/post/brief.txt",
                                  .Error = c.error,
                                  .KeptCopy = {}};
        // The box is still open when Run returns, and the lambda holds references to info and ui,
        // so both must live until the job is done. The dialog's answer is dropped because only the
        // screen matters here.
        ui.Run([&] { static_cast<void>(GermanEditorDialog(*ui.app, edFileError, &info)); });
        const std::string screen = Screen(ui);
        EXPECT_NE(screen.find(c.operation), std::string::npos) << screen;
        EXPECT_NE(screen.find("/home/anna/post/brief.txt."), std::string::npos) << screen;
        EXPECT_NE(screen.find(c.reason), std::string::npos) << screen;
        ui.Key(kbEnter);
        EXPECT_TRUE(ui.JobDone());
    }
}

TEST(FileErrorReport, ShortMemoryIsSaidInGerman) {
    TTvHarness ui;
    ui.Run([&] { static_cast<void>(GermanEditorDialog(*ui.app, edFormatNoMemory, nullptr)); });
    const std::string screen = Screen(ui);
    // The sentence wraps inside the box, so its two parts are searched for separately.
    EXPECT_NE(screen.find("Nicht genug Speicher für diese"), std::string::npos) << screen;
    EXPECT_NE(screen.find("  Aktion."), std::string::npos) << screen;
    ui.Key(kbEnter);
    EXPECT_TRUE(ui.JobDone());
}

TEST(FileErrorReport, TheCopyOfTheOldContentIsNamedInFull) {
    TTvHarness ui;
    const std::string copy = "/home/anna/ein/recht/langes/verzeichnis/brief.txt.alt.Xy12Ab";
    const TFileErrorInfo info{.Kind = edWriteError,
                              .FileName = "/home/anna/post/brief.txt",
                              .Error = EIO,
                              .KeptCopy = copy};
    ui.Run([&] { static_cast<void>(GermanEditorDialog(*ui.app, edFileError, &info)); });
    // A read fault is reported as the device's first.
    EXPECT_NE(Screen(ui).find("Lesefehler auf Laufwerk"), std::string::npos) << Screen(ui);
    // Closes the device's message; the report about the file itself, with the place of the copy,
    // comes up after it.
    ui.Key(kbEnter);
    const std::string screen = Screen(ui);
    EXPECT_NE(screen.find("Der alte Inhalt der Datei steht in"), std::string::npos) << screen;
    std::string joined;  // the name may wrap onto the next row of the box
    for (const std::string& row : ui.Box(0, 0, 80, 25)) {
        // The frame character ║ takes three bytes in UTF-8, hence the 3 below. With left at 10 and
        // right at 60, the inner text starts at 13 and is 47 bytes long, ending just before the
        // right frame. Rows without two frame characters are skipped.
        const auto left = row.find("║");
        const auto right = row.rfind("║");
        if (left != std::string::npos && right > left) {
            std::string inner = row.substr(left + 3, right - left - 3);
            // On a blank row the first erase removes everything, and the second then has nothing
            // left to cut.
            inner.erase(0, inner.find_first_not_of(' '));
            inner.erase(inner.find_last_not_of(' ') + 1);
            joined += inner;
        }
    }
    // The path holds no spaces, so trimming the rows and joining them without a gap restores it
    // exactly, wherever it was wrapped.
    EXPECT_NE(joined.find(copy), std::string::npos) << joined;
    ui.Key(kbEnter);
    EXPECT_TRUE(ui.JobDone());
}

}  // namespace
