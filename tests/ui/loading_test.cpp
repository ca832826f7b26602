// Loading a large file: refused before reading when it cannot fit, given up with Esc while it is
// read; neither leaves a window with a part of the file that could be saved over it.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>

#include "app/maileditor.h"
#include "editor/filetexteditor.h"
#include "sys/filesystem.h"
#include "tests/ui/uiharness.h"
#include "tv/desktop.h"

namespace {

// Reads in small pieces, as a slow disk or network gives them, and lets the user press Esc when
// the third piece is read; keeps what the screen's bottom row showed then.
class TEscWhileReading : public TPosixFileSystem {
public:
    explicit TEscWhileReading(TMemoryConsole& console) : console_(console) {}
    TFileResult<size_t> Read(int fd, char* buffer, size_t size) override {
        if (++Reads == 3) {
            const TScreenBuffer screen = console_.Screen();
            for (int x = 0; x < screen.Width(); ++x)
                BottomRow += static_cast<char>(screen.Row(screen.Height() - 1)[x].Char);
            console_.Push({TEvent::Key('x'), TEvent::Key(kbEsc)});
        }
        return TPosixFileSystem::Read(fd, buffer, std::min<size_t>(size, 4096));
    }
    std::atomic<int> Reads = 0;
    std::string BottomRow;

private:
    TMemoryConsole& console_;
};

class Loading : public ::testing::Test {
protected:
    void SetUp() override {
        home = MakeTempDir();
        std::string text;
        while (text.size() < (1 << 20)) text += "Eine Zeile eines langen Textes.\n";
        WriteFile(home + "gross.txt", text);
        WriteFile(home + "brief.txt", "Hallo\n");
    }
    void TearDown() override { RemoveTree(home); }
    std::string home;
};

TEST_F(Loading, EscWhileReadingGivesUpTheFileAndKeepsTheKeysTypedBefore) {
    TUiApp ui(80, 25, {home + "brief.txt"}, home);
    TEscWhileReading files(ui.console);
    bool valid = true;
    uint32_t length = 1;
    ui.Run([&] {
        TFileTextEditor editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, home + "gross.txt",
                               ui.app->EditorContext, true, files);
        valid = editor.IsValid();
        length = editor.BufLen();
    });
    EXPECT_TRUE(files.BottomRow.starts_with("Lade...")) << files.BottomRow;
    EXPECT_FALSE(valid);
    EXPECT_EQ(length, 0u);
    EXPECT_LT(files.Reads, 10) << "reading stops after the piece that saw the Esc";
    EXPECT_FALSE(ScreenShows(ui, "Fehler")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Alt+X Beenden")) << "the status line is back";
    EXPECT_EQ(ReadFile(home + "gross.txt").size(), 1u << 20);
    ASSERT_NE(FrontEditor(ui), nullptr);
    EXPECT_EQ(FrontEditor(ui)->GetText(0, 3), "xHa");
}

TEST_F(Loading, AFileLargerThanTheMemoryIsRefusedBeforeItIsRead) {
    TUiApp ui(80, 25, {}, home);
    ui.Run([&] {
        ui.app->EditorContext.Memory = [] { return uint64_t{1} << 20; };
        ui.app->OpenEditor(home + "gross.txt");
    });
    EXPECT_TRUE(ScreenShows(ui, "gross.txt")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "ist zu groß (1 MB).")) << ScreenText(ui);
    EXPECT_TRUE(ScreenShows(ui, "Geladen werden können höchstens 0 MB.")) << ScreenText(ui);
    ui.Key(kbEnter);
    EXPECT_EQ(FrontEditor(ui), nullptr) << "no window with an empty text under the file's name";

    ui.Run([&] {
        ui.app->EditorContext.Memory = [] { return uint64_t{2} << 20; };
        ui.app->OpenEditor(home + "gross.txt");
    });
    ASSERT_NE(FrontEditor(ui), nullptr) << ScreenText(ui);
    EXPECT_EQ(FrontEditor(ui)->BufLen(), (1u << 20) + (1u << 20) / 32) << "LF became CR LF";
}

}  // namespace
