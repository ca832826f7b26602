// The file editor's loading and saving, with the dialogs answered by a recorder.
#include "editor/filetexteditor.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "editor/editordialog.h"

namespace {

class FileEditorTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-fe-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        saved = EditorDialog;
        EditorDialog = [this](int code, const void* info) -> uint16_t {
            codes.push_back(code);
            if (code == edSaveAs) {
                *static_cast<std::string*>(const_cast<void*>(info)) = saveAsName;
                return cmOK;
            }
            if (code == edOverwrite) return overwriteAnswer;
            return cmCancel;
        };
    }
    void TearDown() override {
        EditorDialog = saved;
        std::filesystem::remove_all(dir);
    }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    static void Write(const std::string& p, const std::string& data) {
        std::ofstream f(p, std::ios::binary);
        f << data;
    }
    std::unique_ptr<TFileTextEditor> Open(const std::string& name) {
        return std::make_unique<TFileTextEditor>(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr,
                                                 name);
    }

    std::string dir;
    TEditorDialog saved;
    std::vector<int> codes;
    std::string saveAsName;
    uint16_t overwriteAnswer = cmNo;
};

TEST_F(FileEditorTest, RefusedOverwriteKeepsTheOldNameSoF2CannotHitTheOtherFile) {
    Write(dir + "a.txt", "eins\n");
    Write(dir + "other.txt", "ANDERE\n");
    auto e = Open(dir + "a.txt");
    ASSERT_TRUE(e->IsValid);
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
        EXPECT_FALSE(e->IsValid) << name;
        EXPECT_EQ(codes, std::vector<int>{edReadError}) << name;
    }
    codes.clear();
    auto fresh = Open(dir + "neu.txt");  // a file not there yet is a new, empty text
    EXPECT_TRUE(fresh->IsValid);
    EXPECT_EQ(fresh->BufLen, 0u);
    EXPECT_TRUE(codes.empty());
}

}  // namespace
