// Reading and safely replacing whole files.
#pragma once

#include <cstdint>
#include <string>

// The errno value of the last failed file operation of this layer (0 when none failed since the
// last Clear). Device failures (EIO, ENXIO, ENODEV, ENOMEDIUM) are shown to the user before the
// operation's own message, as the system reports them.
int LastFileError();
void SetLastFileError(int err);

// The directory on which the file system holding path is mounted ("/" when nothing better is
// known): what stands for a drive in messages about devices.
std::string MountPointOf(const std::string& path);

// Reads at most maxBytes from the start of the file; false if it cannot be opened or read.
[[nodiscard]] bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out);

// A file's bytes in memory for reading: mapped where the file allows (no copy, and the pages come
// from the page cache at once), read into a block otherwise.
class TFileContents {
public:
    TFileContents() = default;
    ~TFileContents();
    TFileContents(const TFileContents&) = delete;
    TFileContents& operator=(const TFileContents&) = delete;

    // Takes the whole regular file open on fd (which stays the caller's). Returns 0 or an errno
    // value (ENOMEM when it does not fit).
    [[nodiscard]] int Load(int fd, uint64_t size);
    const char* Data() const { return data_; }
    uint64_t Size() const { return size_; }
    // The bytes before offset are not needed any more: their memory may go back to the system
    // (the caller must not read them afterwards).
    void Discard(uint64_t offset);
    void Release();

private:
    char* data_ = nullptr;
    uint64_t size_ = 0;
    bool mapped_ = false;
    uint64_t discarded_ = 0;
};

// Asks the system to provide the pages of a block that is about to be written in full, which is
// much cheaper than taking them one fault at a time. Only a hint: nothing happens where the
// system cannot do it.
void PrepareForWriting(void* block, size_t size);
// Asks for large pages for a large block (fewer faults, fewer TLB misses); only a hint.
void PreferLargePages(void* block, size_t size);

// Writes a file in pieces so that the old file stays in place until the new one is complete:
// the pieces go to a temporary file in the same directory, which Commit flushes to disk and
// renames over the target (through a symbolic link to its target; the old file's permissions are
// kept). Where the directory cannot take a new file, the file itself is truncated and written.
// A writer destroyed without Commit removes its temporary file and leaves the old one alone.
class TSafeFileWriter {
public:
    TSafeFileWriter() = default;
    ~TSafeFileWriter();
    TSafeFileWriter(const TSafeFileWriter&) = delete;
    TSafeFileWriter& operator=(const TSafeFileWriter&) = delete;

    // Returns 0 or an errno value (EACCES, EPERM, EROFS when the file may not be written).
    [[nodiscard]] int Open(const std::string& path);
    [[nodiscard]] int Write(const char* data, size_t size);
    [[nodiscard]] int Commit();
    void Abort();

private:
    int fd_ = -1;
    bool inPlace_ = false;
    std::string target_;
    std::string temp_;
    unsigned mode_ = 0;
    bool keepOwner_ = false;
    unsigned uid_ = 0, gid_ = 0;
};

// Replaces the file with data so that a crash or a full disk never leaves half a file: the data
// goes to a temporary file in the same directory, is flushed to disk and renamed over the target
// (through a symbolic link to its target; the old file's permissions are kept). Where the
// directory cannot take a new file, the file is written in place. Returns 0 or an errno value.
[[nodiscard]] int WriteFileReplacing(const std::string& path, const std::string& data);
