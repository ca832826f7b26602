// The file editor's loading and saving, with the dialogs answered by a recorder.
#include "editor/filetexteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "editor/editorcontext.h"
#include "tests/sys/faultyfiles.h"

namespace {

class FileEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-fe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        context.Dialog = [this](int code, const void* info) -> uint16_t {
            codes.push_back(code);
            if (code == edFileError) errors.push_back(*static_cast<const TFileErrorInfo*>(info));
            if (code == edSaveAs) {
                *static_cast<std::string*>(const_cast<void*>(info)) = saveAsName;
                return cmOK;
            }
            if (code == edOverwrite) return overwriteAnswer;
            return cmCancel;
        };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void Write(const std::string& p, const std::string& data) {
        std::ofstream f(p, std::ios::binary);
        f << data;
    }
    std::unique_ptr<TFileTextEditor> Open(const std::string& name,
                                          TFileSystem& files = SystemFiles()) {
        return std::make_unique<TFileTextEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                                 name, context, true, files);
    }
    static std::string Text(const TFileTextEditor& e) { return e.GetText(0, e.BufLen()); }

    std::string dir;
    // The editors' dialogs answer from the fields below.
    TEditorContext context;
    std::vector<int> codes;
    std::vector<TFileErrorInfo> errors;
    std::string saveAsName;
    uint16_t overwriteAnswer = cmNo;
};

TEST_F(FileEditorTest, RefusedOverwriteKeepsTheOldNameSoF2CannotHitTheOtherFile) {
    Write(dir + "a.txt", "eins\n");
    Write(dir + "other.txt", "ANDERE\n");
    auto e = Open(dir + "a.txt");
    ASSERT_TRUE(e->IsValid());
    ASSERT_TRUE(e->InsertText("neu ", false));
    saveAsName = dir + "other.txt";
    EXPECT_FALSE(e->SaveAs());
    EXPECT_EQ(e->FileName, dir + "a.txt");
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(Read(dir + "other.txt"), "ANDERE\n");
    EXPECT_EQ(Read(dir + "a.txt"), "neu eins\n");

    overwriteAnswer = cmYes;  // agreed: the text now belongs to the other name
    EXPECT_TRUE(e->SaveAs());
    EXPECT_EQ(e->FileName, dir + "other.txt");
    EXPECT_EQ(Read(dir + "other.txt"), "neu eins\n");
}

TEST_F(FileEditorTest, FilesThatCannotBeReadAreErrorsNotEmptyTexts) {
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0600), 0);
    std::filesystem::create_directory(dir + "sub");
    for (const char* name : {"pipe", "sub"}) {
        codes.clear();
        auto e = Open(dir + name);  // a pipe must not wait for a writer
        EXPECT_FALSE(e->IsValid()) << name;
        EXPECT_EQ(codes, std::vector<int>{edFileError}) << name;
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Kind, edReadError);
        EXPECT_EQ(errors[0].FileName, dir + name);
        errors.clear();
    }
    codes.clear();
    auto fresh = Open(dir + "neu.txt");  // a file not there yet is a new, empty text
    EXPECT_TRUE(fresh->IsValid());
    EXPECT_EQ(fresh->BufLen(), 0u);
    EXPECT_TRUE(codes.empty());
}

TEST_F(FileEditorTest, ReadErrorWhileLoadingReportsItsCauseAndGivesNoText) {
    Write(dir + "brief.txt", std::string(400000, 'x'));
    TFaultyFiles files;
    files.Fail({.Call = TFaultyFiles::TCall::Read,
                .Error = EIO,
                .PathPart = "brief.txt",
                .AfterBytes = 200000});
    auto e = Open(dir + "brief.txt", files);
    EXPECT_FALSE(e->IsValid());
    EXPECT_EQ(e->BufLen(), 0u);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Kind, edReadError);
    EXPECT_EQ(errors[0].Error, EIO);
}

TEST_F(FileEditorTest, DiskFullWhileSavingKeepsTheFileAndTheChanges) {
    Write(dir + "brief.txt", "alt\n");
    TFaultyFiles files;
    auto e = Open(dir + "brief.txt", files);
    ASSERT_TRUE(e->InsertText(std::string(100000, 'n').c_str(), 100000, false));
    files.Fail({.Call = TFaultyFiles::TCall::Write,
                .Error = ENOSPC,
                .PathPart = dir,
                .AfterBytes = 50000});
    EXPECT_FALSE(e->Save());
    EXPECT_TRUE(e->Modified());
    EXPECT_EQ(Read(dir + "brief.txt"), "alt\n");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].Kind, edWriteError);
    EXPECT_EQ(errors[0].Error, ENOSPC);
    EXPECT_TRUE(errors[0].KeptCopy.empty());
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

// A directory that takes no new file, on a file system that cannot reserve room, with the disk
// full: the old file comes back, or the report names the copy that holds it.
TEST_F(FileEditorTest, FullDiskInADirectoryWithoutRoomForANewFile) {
    const std::string copies = dir + "home/";
    std::filesystem::create_directory(copies);
    const std::string old = std::string(3000, 'a') + "\n";
    const char* home = std::getenv("HOME");
    // Copied because setenv may invalidate the pointer that getenv returned; home itself is later
    // tested for null only.
    const std::string savedHome = home ? home : "";
    for (bool restoreWorks : {true, false}) {
        SCOPED_TRACE(restoreWorks ? "put back" : "copy kept");
        Write(dir + "brief.txt", old);
        errors.clear();
        TFaultyFiles files;
        // With no temporary file possible the save must write over brief.txt, and with no
        // reservation it learns of the full disk only after 1000 bytes, when the old beginning is
        // already gone.
        files.Fail({.Call = TFaultyFiles::TCall::MakeTemporary,
                    .Error = EACCES,
                    .PathPart = dir + ".brief"});
        files.Fail({.Call = TFaultyFiles::TCall::Reserve, .Error = EOPNOTSUPP, .PathPart = {}});
        // With Times at 1 the first attempt fails and the old 3001 bytes can be put back. With 0
        // putting them back fails too, and the copy under HOME is what still holds them.
        files.Fail({.Call = TFaultyFiles::TCall::Write,
                    .Error = ENOSPC,
                    .PathPart = dir + "brief.txt",
                    .AfterBytes = 1000,
                    .Times = restoreWorks ? 1 : 0});
        auto e = Open(dir + "brief.txt", files);
        ASSERT_TRUE(e->InsertText(std::string(5000, 'n').c_str(), 5000, false));
        ::setenv("HOME", copies.c_str(), 1);
        EXPECT_FALSE(e->Save());
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].Error, ENOSPC);
        if (restoreWorks) {
            EXPECT_EQ(Read(dir + "brief.txt"), old);
            EXPECT_TRUE(errors[0].KeptCopy.empty());
        } else {
            EXPECT_EQ(errors[0].KeptCopy.rfind(copies, 0), 0u) << errors[0].KeptCopy;
            EXPECT_EQ(Read(errors[0].KeptCopy), old);
        }
    }
    // The environment belongs to the whole process, so later tests would otherwise see a directory
    // that is gone. A variable that was unset is unset again, not left empty.
    if (home)
        ::setenv("HOME", savedHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}

TEST_F(FileEditorTest, HardLinksAndSetUserIdBitsSurviveSaving) {
    const std::string p = dir + "skript.sh";
    Write(p, "echo alt\n");
    ASSERT_EQ(::link(p.c_str(), (dir + "zweiter").c_str()), 0);
    ASSERT_EQ(::chmod(p.c_str(), 04755), 0);
    auto e = Open(p);
    ASSERT_TRUE(e->InsertText("# neu\r\n", 7, false));
    // Renaming a new file over this one would leave zweiter with the old text and a link count of
    // 1, so the bytes must go into the existing file. Linux drops the set-user-id bit when an
    // unprivileged process writes, so the mode has to be set again afterwards.
    ASSERT_TRUE(e->Save());
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(st.st_mode & 07777, 04755u);
    EXPECT_EQ(Read(dir + "zweiter"), "# neu\necho alt\n");
}

TEST_F(FileEditorTest, FileWhoseSizeReadsAsZeroOpensWithItsText) {
    if (::access("/proc/cpuinfo", R_OK) != 0) GTEST_SKIP() << "no /proc/cpuinfo";
    auto e = Open("/proc/cpuinfo");
    EXPECT_TRUE(e->IsValid());
    EXPECT_NE(Text(*e).find("processor"), std::string::npos);
}

// A large text lands at the start of the block with its lines counted on the way; typing at its
// start and saving give the file back with only that change.
TEST_F(FileEditorTest, LargeTextLoadsWithItsLinesAndSavesWithAChangeAtTheTop) {
    std::string file;
    while (file.size() < 3000000) file += "> Grüße aus Köln\nZweite Zeile\n";
    Write(dir + "gross.txt", file);
    auto e = Open(dir + "gross.txt");
    ASSERT_TRUE(e->IsValid());
    EXPECT_EQ(e->CurPtr(), 0u);
    EXPECT_EQ(e->Limit().Y, static_cast<uint32_t>(std::count(file.begin(), file.end(), '\n')) + 1);
    ASSERT_TRUE(e->InsertText("Hallo\r\n", 7, false));
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(Read(dir + "gross.txt"), "Hallo\n" + file);
}

// An editor that takes every 8-bit file for a Windows text.
class TWindowsEditor : public TFileTextEditor {
public:
    TWindowsEditor(const std::string& name, TEditorContext& context)
        : TFileTextEditor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, name, context, false) {
        isValid_ = LoadFile();
    }
    bool ReadAsWindowsText(std::string_view) override { return true; }
};

TEST_F(FileEditorTest, WindowsTextIsShownWithItsUmlautsAndSavedAsWindows1252) {
    Write(dir + "win.txt",
          "Gr\xFC\xDF"
          "e\r\n");
    auto e = std::make_unique<TWindowsEditor>(dir + "win.txt", context);
    ASSERT_TRUE(e->IsValid());
    EXPECT_EQ(Text(*e), "Grüße\r\n");
    ASSERT_TRUE(e->InsertText("Ä", false));
    ASSERT_TRUE(e->Save());
    EXPECT_EQ(Read(dir + "win.txt"),
              "\xC4Gr\xFC\xDF"
              "e\r\n");
}

}  // namespace

namespace {

// Two programs on one file: the last save must not win unasked. The stamp covers size, time to
// the nanosecond and the file's identity, so a change of the same size within the same second
// and a file replaced by renaming are both seen.
TEST_F(FileEditorTest, AFileChangedByAnotherProgramIsNotOverwrittenUnasked) {
    const std::string p = dir + "brief.txt";
    Write(p, "eins\n");
    auto e = Open(p);
    ASSERT_TRUE(e->InsertText("neu ", false));

    struct Case {
        const char* what;
        std::function<void()> change;
    };
    const Case cases[] = {
        {"same size, written again", [&] { Write(p, "zwei\n"); }},
        {"replaced by renaming",
         [&] {
             Write(dir + "anders", "drei\n");
             std::filesystem::rename(dir + "anders", p);
         }},
    };
    for (const Case& k : cases) {
        k.change();
        const std::string before = Read(p);
        codes.clear();
        EXPECT_FALSE(e->Save()) << k.what;  // the recorder answers cmCancel: not saved
        EXPECT_EQ(codes, std::vector<int>{edChangedOnDisk}) << k.what;
        EXPECT_EQ(Read(p), before) << k.what;
        EXPECT_TRUE(e->Modified()) << k.what;
    }

    // Ja saves; the next save of the same text asks nothing.
    context.Dialog = [this](int code, const void*) -> uint16_t {
        codes.push_back(code);
        return code == edChangedOnDisk ? cmYes : cmCancel;
    };
    codes.clear();
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(Read(p), "neu eins\n");
    ASSERT_TRUE(e->InsertText("x", false));
    EXPECT_TRUE(e->Save());
    EXPECT_EQ(codes, std::vector<int>{edChangedOnDisk});

    // A file deleted meanwhile is simply written again.
    std::filesystem::remove(p);
    ASSERT_TRUE(e->InsertText("y", false));
    codes.clear();
    EXPECT_TRUE(e->Save());
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(Read(p), "neu xyeins\n");

    // A new file that another program made meanwhile counts as changed as well; Nein keeps it.
    context.Dialog = [this](int code, const void*) -> uint16_t {
        codes.push_back(code);
        return cmNo;
    };
    auto fresh = Open(dir + "neu.txt");
    ASSERT_TRUE(fresh->InsertText("a", false));
    Write(dir + "neu.txt", "fremd\n");
    codes.clear();
    EXPECT_FALSE(fresh->Save());
    EXPECT_EQ(codes, std::vector<int>{edChangedOnDisk});
    EXPECT_EQ(Read(dir + "neu.txt"), "fremd\n");
}

}  // namespace
