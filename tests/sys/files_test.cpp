// Replacing a file must never leave half a file in place of the old one, nor lose its links,
// owner or mode bits.
#include "sys/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/sys/faultyfiles.h"

namespace {

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-files-XXXXXX").string();
        // mkdtemp writes the real name over the X's, so it needs the string's own writable buffer.
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A file that cannot be opened reads as an empty string, so a check against some text also
    // fails when the file is missing.
    std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::string dir;
};

TEST_F(FilesTest, ReplacesContentKeepsModeAndLeavesNoTemporaryFile) {
    std::string p = dir + "brief.txt";
    ASSERT_TRUE(WriteFileReplacing(p, "alt\n").Ok());
    ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
    ASSERT_TRUE(WriteFileReplacing(p, "neu\n").Ok());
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
    ASSERT_TRUE(WriteFileReplacing(target, "a").Ok());
    // A relative link target is resolved from the link's own directory, not from the working
    // directory, so a writer has to follow it from there.
    ASSERT_EQ(::symlink("ziel.txt", link.c_str()), 0);
    ASSERT_TRUE(WriteFileReplacing(link, "b").Ok());
    // is_symlink looks at the name itself; a rename over the link would have turned it into a
    // regular file.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(Read(target), "b");
}

TEST_F(FilesTest, FailureLeavesTheOldFileUntouched) {
    std::string p = dir + "sub/none.txt";  // directory missing
    EXPECT_FALSE(WriteFileReplacing(p, "x").Ok());
    std::string q = dir + "full.txt";
    ASSERT_TRUE(WriteFileReplacing(q, "bleibt").Ok());
    if (::access("/dev/full", W_OK) == 0) {
        // A device stands in for a full disk: the write fails and reports it.
        EXPECT_FALSE(WriteFileReplacing("/dev/full", std::string(1 << 16, 'x')).Ok());
    }
    EXPECT_EQ(Read(q), "bleibt");
}

TEST_F(FilesTest, ReadWholeFileKeepsToItsLimitAndRefusesWhatIsNoRegularFile) {
    std::string p = dir + "f";
    ASSERT_TRUE(WriteFileReplacing(p, "0123456789").Ok());
    TFaultyFiles files;  // reads every byte, where the system's files map them
    for (TFileSystem* fs : {&SystemFiles(), static_cast<TFileSystem*>(&files)}) {
        TFileResult<TWholeFile> r = ReadWholeFile(p, 100, *fs);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value.Contents.View(), "0123456789");
        EXPECT_FALSE(r.Value.Cut);
        EXPECT_EQ(r.Value.FileSize, 10u);
        // Moved out, the bytes stay where they were (mapped or read).
        const TFileContents kept = std::move(r.Value.Contents);
        EXPECT_EQ(kept.View(), "0123456789");

        r = ReadWholeFile(p, 4, *fs, TLongerFile::KeepStart);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value.Contents.View(), "0123");
        EXPECT_TRUE(r.Value.Cut);
        // Without KeepStart a file over the limit yields no bytes at all; Cut tells this from an
        // empty file.
        r = ReadWholeFile(p, 4, *fs);
        ASSERT_TRUE(r.Ok());
        EXPECT_EQ(r.Value.Contents.Size(), 0u);
        EXPECT_TRUE(r.Value.Cut);
    }
    EXPECT_EQ(ReadWholeFile(dir, 10).Error, EISDIR);
    EXPECT_EQ(ReadWholeFile(dir + "missing", 10).Error, ENOENT);
    // No writer ever opens this pipe, so a plain blocking open for reading would hang the test;
    // the refusal has to come without waiting.
    ASSERT_EQ(::mkfifo((dir + "pipe").c_str(), 0600), 0);
    EXPECT_EQ(ReadWholeFile(dir + "pipe", 10).Error, EINVAL);
}

TEST_F(FilesTest, ReadWholeFileReadsToTheEndOfAFileMadeUpAsItIsRead) {
    if (::access("/proc/self/status", R_OK) != 0) GTEST_SKIP() << "no /proc";
    const TFileResult<TWholeFile> r = ReadWholeFile("/proc/self/status", 1 << 20);
    ASSERT_TRUE(r.Ok());
    // The kernel reports size 0 for this file though it has content, so the reader cannot stop at
    // the stated size.
    EXPECT_EQ(r.Value.FileSize, 0u);
    EXPECT_NE(r.Value.Contents.View().find("Name:"), std::string_view::npos);
}

TEST_F(FilesTest, ReadWholeFileReportsAFailingDisk) {
    std::string p = dir + "f";
    ASSERT_TRUE(WriteFileReplacing(p, std::string(100000, 'x')).Ok());
    TFaultyFiles files;
    // The error strikes after 5000 of 100000 bytes, and the result must hold none of those already
    // read.
    files.Fail(
        {.Call = TFaultyFiles::TCall::Read, .Error = EIO, .PathPart = p, .AfterBytes = 5000});
    const TFileResult<TWholeFile> r = ReadWholeFile(p, 1 << 20, files);
    EXPECT_EQ(r.Error, EIO);
    EXPECT_EQ(r.Value.Contents.Size(), 0u);
    files.Heal();
    files.Fail({.Call = TFaultyFiles::TCall::Open, .Error = EMFILE, .PathPart = p});
    EXPECT_EQ(ReadWholeFile(p, 1 << 20, files).Error, EMFILE);
}

// Saving where no new file can be made beside the old one, with the disk full in every way the
// file system can show it: the old file stays byte for byte, or its content is in the copy the
// result names.
class InPlaceSaveTest : public FilesTest {
protected:
    void SetUp() override {
        FilesTest::SetUp();
        target = dir + "brief.txt";
        copies = dir + "kopien/";
        std::filesystem::create_directory(copies);
        // The unnamed stream is closed at the end of the statement, so the content is in the file
        // before a test starts.
        std::ofstream(target, std::ios::binary) << old;
        // The directory takes no new file.
        files.Fail({.Call = TFaultyFiles::TCall::MakeTemporary,
                    .Error = EACCES,
                    .PathPart = dir + ".brief"});
    }
    // As a saver does: on any failure the writer is aborted.
    TFileStatus Save(TSafeFileWriter& writer, const std::string& data) {
        writer.CopyPlaces = {copies};
        TFileStatus s = writer.Open(target);
        // Confirms that the refused temporary file led to writing in place; otherwise the tests
        // below would exercise another path.
        EXPECT_TRUE(writer.InPlace());
        if (s.Ok()) s = writer.Prepare(data.size());
        // Pieces of 1000 bytes: the 9011 of neu make nine full ones and one of 11. The loop stops
        // at the first failure, and empty data skips it but still reaches Commit.
        for (size_t at = 0; s.Ok() && at < data.size(); at += 1000)
            s = writer.Write(data.data() + at, std::min<size_t>(1000, data.size() - at));
        if (s.Ok()) s = writer.Commit();
        if (!s.Ok()) writer.Abort();
        return s;
    }
    int CopiesLeft() {
        int n = 0;
        for (auto& e : std::filesystem::directory_iterator(copies)) {
            (void)e;
            ++n;
        }
        return n;
    }

    // 5005 bytes against 9011 for neu, so saving neu needs more room than the old file takes.
    const std::string old = std::string(5000, 'a') + "Ende\n";
    const std::string neu = std::string(9000, 'b') + "neues Ende\n";
    std::string target;
    std::string copies;
    TFaultyFiles files;
};

TEST_F(InPlaceSaveTest, RoomReservedFirstSoAFullDiskChangesNothing) {
    files.Fail({.Call = TFaultyFiles::TCall::Reserve, .Error = ENOSPC, .PathPart = target});
    TSafeFileWriter writer(files);
    EXPECT_EQ(Save(writer, neu).Error, ENOSPC);
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(CopiesLeft(), 0);
}

TEST_F(InPlaceSaveTest, WithoutReservationsTheCopyPutsTheOldContentBack) {
    files.Fail({.Call = TFaultyFiles::TCall::Reserve, .Error = EOPNOTSUPP, .PathPart = target});
    // 6000 bytes are more than the whole old text of 5005, so by then it survives only in the
    // copy. The fault fires once (Times 1), which lets the writing back succeed. The copy's own
    // path does not contain target, so writing it does not use up the budget.
    files.Fail({.Call = TFaultyFiles::TCall::Write,
                .Error = ENOSPC,
                .PathPart = target,
                .AfterBytes = 6000,
                .Times = 1});
    TSafeFileWriter writer(files);
    EXPECT_EQ(Save(writer, neu).Error, ENOSPC);
    EXPECT_EQ(Read(target), old);
    EXPECT_TRUE(writer.KeptCopy().empty());
    EXPECT_EQ(CopiesLeft(), 0);
}

TEST_F(InPlaceSaveTest, AnOldContentThatCannotBePutBackStaysInTheNamedCopy) {
    files.Fail({.Call = TFaultyFiles::TCall::Reserve, .Error = EOPNOTSUPP, .PathPart = target});
    // Times 0 keeps the target failing, so putting the old text back fails as well, and the copy
    // has to stay.
    files.Fail({.Call = TFaultyFiles::TCall::Write,
                .Error = EIO,
                .PathPart = target,
                .AfterBytes = 3000,
                .Times = 0});
    TSafeFileWriter writer(files);
    EXPECT_EQ(Save(writer, neu).Error, EIO);
    ASSERT_FALSE(writer.KeptCopy().empty());
    // rfind with position 0 looks only at the start, so this checks the prefix; what follows it is
    // left open.
    EXPECT_EQ(writer.KeptCopy().rfind(copies + "brief.txt.alt.", 0), 0u) << writer.KeptCopy();
    EXPECT_EQ(Read(writer.KeptCopy()), old);
}

TEST_F(InPlaceSaveTest, NeitherRoomNorACopyMeansNoSave) {
    files.Fail({.Call = TFaultyFiles::TCall::Reserve, .Error = EOPNOTSUPP, .PathPart = target});
    // The path part is the copies' directory: the target itself could be written, but without a
    // complete copy the old text must stay in place.
    files.Fail({.Call = TFaultyFiles::TCall::Write, .Error = ENOSPC, .PathPart = copies});
    TSafeFileWriter writer(files);
    EXPECT_EQ(Save(writer, neu).Error, ENOSPC);
    EXPECT_EQ(Read(target), old);
    EXPECT_EQ(CopiesLeft(), 0);
}

TEST_F(InPlaceSaveTest, ShorterAndLongerTextsReplaceTheOldOneExactly) {
    // The target starts with 5005 bytes and goes to 9011, then 5, then 0; the last two would leave
    // old bytes at the end unless the file is cut to length.
    for (const std::string& text : {neu, std::string("kurz\n"), std::string()}) {
        TSafeFileWriter writer(files);
        ASSERT_TRUE(Save(writer, text).Ok());
        EXPECT_EQ(Read(target), text);
        EXPECT_EQ(CopiesLeft(), 0);
    }
}

// The temporary file beside the old one: a full disk leaves no trace.
TEST_F(FilesTest, FullDiskWhileWritingTheNewFileKeepsTheOldOne) {
    const std::string p = dir + "brief.txt";
    ASSERT_TRUE(WriteFileReplacing(p, "alt\n").Ok());
    TFaultyFiles files;
    // 100 of 1000 bytes reach the temporary file, whose name starts with .brief in the same
    // directory, before the error.
    files.Fail({.Call = TFaultyFiles::TCall::Write,
                .Error = ENOSPC,
                .PathPart = dir + ".brief",
                .AfterBytes = 100,
                .Times = 0});
    EXPECT_EQ(WriteFileReplacing(p, std::string(1000, 'x'), files).Error, ENOSPC);
    EXPECT_EQ(Read(p), "alt\n");
    // A default-made directory_iterator is the end mark, so this counts the entries: the old file
    // and nothing beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
    files.Heal();
    // The rename comes after the new file is written, so this failure tests the cleaning up of a
    // finished temporary file.
    files.Fail({.Call = TFaultyFiles::TCall::Rename, .Error = EIO, .PathPart = {}});
    EXPECT_EQ(WriteFileReplacing(p, "neu\n", files).Error, EIO);
    EXPECT_EQ(Read(p), "alt\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1);
}

TEST_F(FilesTest, HardLinksStayLinkedAndSpecialModeBitsStay) {
    const std::string p = dir + "brief.txt";
    const std::string other = dir + "zweiter-name.txt";
    ASSERT_TRUE(WriteFileReplacing(p, "alt\n").Ok());
    ASSERT_EQ(::link(p.c_str(), other.c_str()), 0);
    // Set-user-ID, set-group-ID and 0750. The system may clear the first two when a file is
    // written or changes owner, so the writer has to see to the mode after that.
    ASSERT_EQ(::chmod(p.c_str(), 06750), 0);
    ASSERT_TRUE(WriteFileReplacing(p, "neu und länger\n").Ok());
    // The second name shows the new text only if the same inode was written; a rename would have
    // left it with the old one.
    EXPECT_EQ(Read(other), "neu und länger\n");
    struct stat st;
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(st.st_mode & 07777, 06750u);

    // A single name goes through the temporary file; the bits come back all the same.
    ASSERT_EQ(::unlink(other.c_str()), 0);
    ASSERT_TRUE(WriteFileReplacing(p, "dritter\n").Ok());
    ASSERT_EQ(::stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 06750u);
    EXPECT_EQ(Read(p), "dritter\n");
}

TEST_F(FilesTest, AnOwnerANewFileCannotHaveIsKeptByWritingInPlace) {
    const std::string p = dir + "brief.txt";
    ASSERT_TRUE(WriteFileReplacing(p, "alt\n").Ok());
    struct stat before;
    ASSERT_EQ(::stat(p.c_str(), &before), 0);
    TFaultyFiles files;
    // EPERM is what an ordinary user gets for giving a file to someone else. The empty path part
    // makes it hold for whatever file the writer tries.
    files.Fail({.Call = TFaultyFiles::TCall::SetOwner, .Error = EPERM, .PathPart = {}});
    TSafeFileWriter writer(files);
    ASSERT_TRUE(writer.Open(p).Ok());
    EXPECT_TRUE(writer.InPlace());
    ASSERT_TRUE(writer.Prepare(4).Ok());
    ASSERT_TRUE(writer.Write("neu\n", 4).Ok());
    ASSERT_TRUE(writer.Commit().Ok());
    struct stat after;
    ASSERT_EQ(::stat(p.c_str(), &after), 0);
    // The same inode number proves that the file was written and not replaced.
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Read(p), "neu\n");
}

}  // namespace

namespace {

// What a rescue copy needs: a file of its own, as private as asked, that nothing planted at its
// name can send elsewhere, and no half of it after a failure.
TEST_F(FilesTest, ANewFileGetsItsModeAndNeverFollowsWhatIsAtItsName) {
    const std::string p = dir + "brief.txt.save";
    // Without a mask the file gets exactly the bits the writer asks for; a usual mask could hide a
    // mode that is too wide.
    const mode_t oldMask = ::umask(0);
    {
        TSafeFileWriter writer;
        ASSERT_TRUE(writer.OpenNew(p, 0600).Ok());
        ASSERT_TRUE(writer.Prepare(5).Ok());
        ASSERT_TRUE(writer.Write("Text\n", 5).Ok());
        ASSERT_TRUE(writer.Commit().Ok());
    }
    ::umask(oldMask);
    struct stat st;
    ASSERT_EQ(::lstat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    EXPECT_EQ(Read(p), "Text\n");

    TSafeFileWriter again;
    EXPECT_EQ(again.OpenNew(p, 0600).Error, EEXIST);
    EXPECT_EQ(Read(p), "Text\n");

    // A link planted at the name, dangling or not, is left as it is and its target never made.
    const std::string link = dir + "falle.save";
    const std::string target = dir + "ziel";
    // The target does not exist: a create that follows links would make it through the planted
    // name.
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    TSafeFileWriter planted;
    EXPECT_EQ(planted.OpenNew(link, 0600).Error, EEXIST);
    EXPECT_FALSE(std::filesystem::exists(target));
    EXPECT_TRUE(std::filesystem::is_symlink(link));

    // A full disk leaves no part of the copy behind.
    TFaultyFiles files;
    files.Fail({.Call = TFaultyFiles::TCall::Write,
                .Error = ENOSPC,
                .PathPart = "voll.save",
                .AfterBytes = 10,
                .Times = 0});
    TSafeFileWriter full(files);
    ASSERT_TRUE(full.OpenNew(dir + "voll.save", 0640).Ok());
    ASSERT_TRUE(full.Prepare(100).Ok());
    // Ten of 100 bytes go through before the error, so a partial file is there until Abort removes
    // it.
    EXPECT_EQ(full.Write(std::string(100, 'x').data(), 100).Error, ENOSPC);
    full.Abort();
    EXPECT_FALSE(std::filesystem::exists(dir + "voll.save"));
}

}  // namespace
