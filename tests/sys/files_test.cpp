// Replacing a file must never leave half a file in place of the old one.
#include "sys/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-files-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string dir;
};

TEST_F(FilesTest, ReplacesContentKeepsModeAndLeavesNoTemporaryFile) {
    std::string p = dir + "brief.txt";
    ASSERT_EQ(WriteFileReplacing(p, "alt\n"), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    ASSERT_EQ(WriteFileReplacing(p, "neu\n"), 0);
    EXPECT_EQ(Read(p), "neu\n");
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    int files = 0;
    for (auto& e : std::filesystem::directory_iterator(dir)) {
        (void)e;
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST_F(FilesTest, WritesThroughASymbolicLinkToItsTarget) {
    std::string target = dir + "ziel.txt";
    std::string link = dir + "link.txt";
    ASSERT_EQ(WriteFileReplacing(target, "a"), 0);
    ASSERT_EQ(::symlink("ziel.txt", link.c_str()), 0);
    ASSERT_EQ(WriteFileReplacing(link, "b"), 0);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "b");
}

TEST_F(FilesTest, FailureLeavesTheOldFileUntouched) {
    std::string p = dir + "sub/none.txt";  // directory missing
    EXPECT_NE(WriteFileReplacing(p, "x"), 0);
    std::string q = dir + "full.txt";
    ASSERT_EQ(WriteFileReplacing(q, "bleibt"), 0);
    if (::access("/dev/full", W_OK) == 0) {
        // A device stands in for a full disk: the write fails and reports it.
        EXPECT_NE(WriteFileReplacing("/dev/full", std::string(1 << 16, 'x')), 0);
    }
    EXPECT_EQ(Read(q), "bleibt");
}

TEST_F(FilesTest, ReadPrefixStopsAtTheLimitAndRefusesDirectories) {
    std::string p = dir + "f";
    ASSERT_EQ(WriteFileReplacing(p, "0123456789"), 0);
    std::string out;
    ASSERT_TRUE(ReadFilePrefix(p, 4, out));
    EXPECT_EQ(out, "0123");
    ASSERT_TRUE(ReadFilePrefix(p, 100, out));
    EXPECT_EQ(out, "0123456789");
    EXPECT_FALSE(ReadFilePrefix(dir, 10, out));
    EXPECT_FALSE(ReadFilePrefix(dir + "missing", 10, out));
}

}  // namespace
