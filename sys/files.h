// Reading and safely replacing whole files.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sys/filesystem.h"

// The directory on which the file system holding path is mounted ("/" when nothing better is
// known): what stands for a drive in messages about devices.
std::string MountPointOf(const std::string& path);

// What tells one state of a file from another without reading it: which file it is, its size
// and the time of its last change to the nanosecond.
struct TFileStamp {
    uint64_t Device = 0;
    uint64_t Inode = 0;
    uint64_t Size = 0;
    int64_t Seconds = 0;
    int64_t Nanoseconds = 0;

    bool operator==(const TFileStamp&) const = default;
};
// The stamp of the file path names (through symbolic links); nothing when there is none.
[[nodiscard]] std::optional<TFileStamp> FileStampOf(const std::string& path);

// A file's bytes in memory for reading: mapped where the file system allows (no copy, and the
// pages come from the page cache at once), read into a block otherwise.
class TFileContents {
public:
    TFileContents() = default;
    ~TFileContents() { Release(); }
    TFileContents(TFileContents&& other) noexcept { *this = std::move(other); }
    TFileContents& operator=(TFileContents&& other) noexcept;

    const char* Data() const { return data_; }
    uint64_t Size() const { return size_; }
    std::string_view View() const { return {data_, static_cast<size_t>(size_)}; }
    std::span<const uint8_t> Bytes() const {
        return {reinterpret_cast<const uint8_t*>(data_), static_cast<size_t>(size_)};
    }
    void Release();

private:
    friend struct TWholeFileReader;

    TFileSystem* mappedBy_ = nullptr;  // the file system that mapped data_; none: block_ holds it
    const char* data_ = nullptr;
    uint64_t size_ = 0;
    std::string block_;
};

// What ReadWholeFile read.
struct TWholeFile {
    TFileContents Contents;  // the file's bytes, at most the limit
    uint64_t FileSize = 0;   // the size the system gave (0 for files made up as they are read)
    bool Cut = false;        // the file holds more than the limit
};

// What ReadWholeFile does with a file longer than its limit: leave it unread (Contents empty),
// or keep its first limit bytes (a reader that looks only at a file's start).
enum class TLongerFile { Refuse, KeepStart };

// Reads the regular file at path, at most limit bytes of it; Cut tells a longer file. Errors:
// those of opening and reading, EISDIR for a directory, EINVAL for anything else that is no
// regular file, ENOMEM when the bytes do not fit in memory, EIO when the file shrank while it
// was read. Never waits for a named pipe's writer.
[[nodiscard]] TFileResult<TWholeFile> ReadWholeFile(const std::string& path, uint64_t limit,
                                                    TFileSystem& fs = SystemFiles(),
                                                    TLongerFile longer = TLongerFile::Refuse);

// Asks the system to provide the pages of a block that is about to be written in full, which is
// much cheaper than taking them one fault at a time. Only a hint: nothing happens where the
// system cannot do it.
void PrepareForWriting(void* block, size_t size);
// Asks for large pages for a large block (fewer faults, fewer TLB misses); only a hint.
void PreferLargePages(void* block, size_t size);

// Writes a file in pieces so that the old file is never left damaged.
//
// Normally the pieces go to a temporary file in the same directory, which Commit flushes to disk
// and renames over the target (through a symbolic link to its target), with the old file's owner
// and then its mode. The file itself is written instead ("in place") when it has more than one
// name (hard links stay linked), is no regular file, its owner cannot be given to a new file, or
// its directory takes no new file. In place, Prepare first makes sure of the room on the disk
// and copies the old content to the first of CopyPlaces that takes it; a failure after that puts
// the old content back from the copy, or leaves the copy and names it in KeptCopy.
// A writer destroyed without Commit leaves the old file as it was.
class TSafeFileWriter {
public:
    explicit TSafeFileWriter(TFileSystem& fs = SystemFiles());
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    // Errors: EACCES, EPERM, EROFS when the file may not be written; EISDIR for a directory.
    TFileStatus Open(const std::string& path);
    // Makes a file that was not there with mode (permission bits only), written directly: EEXIST
    // when anything is at path, a symbolic link included, which is never followed. A failure
    // after that removes the file again.
    TFileStatus OpenNew(const std::string& path, uint32_t mode);
    // True after Open when the file itself is written; Prepare must then come before Write.
    bool InPlace() const { return inPlace_; }
    // The exact length the file will have. Nothing of the old file has changed when this fails
    // (ENOSPC when neither the room nor a copy could be had).
    TFileStatus Prepare(uint64_t size);
    TFileStatus Write(const char* data, size_t size);
    TFileStatus Commit();
    void Abort();

    // Directories for the copy of a file written in place, tried in order: $HOME, then /tmp.
    std::vector<std::string> CopyPlaces;
    // After a failure in place: where the old content was left because it could not be put
    // back (empty when the file is as it was).
    const std::string& KeptCopy() const { return keptCopy_; }

private:
    TFileStatus OpenInPlace();
    TFileStatus CopyOldContent();
    void RestoreOldContent();
    void DropCopy();

    TFileSystem& fs_;
    int fd_ = -1;
    bool inPlace_ = false;
    bool regular_ = true;
    bool prepared_ = false;
    bool touched_ = false;  // the file itself has been written to
    bool created_ = false;  // made by OpenNew: gone again unless committed
    std::string target_;
    std::string temp_;
    uint32_t mode_ = 0;
    bool existed_ = false;
    uint64_t oldSize_ = 0;
    uint64_t written_ = 0;
    std::string copy_;
    std::string keptCopy_;
};

// Replaces the file with data through TSafeFileWriter.
TFileStatus WriteFileReplacing(const std::string& path, const std::string& data,
                               TFileSystem& fs = SystemFiles());
