// The file-system calls that loading and saving texts make, behind one small interface: the
// program uses the system's, tests put in one that fails a chosen call.
#pragma once

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <string>

// What a file operation ended with: nothing wrong, the errno value it failed with, or (Damaged) a
// file that was read but does not hold what its reader needs. The caller must look at it; nothing
// else keeps the error.
struct [[nodiscard]] TFileStatus {
    int Error = 0;
    bool Damaged = false;

    bool Ok() const { return Error == 0 && !Damaged; }
    // Not there: neither the file nor the directory it would be in.
    bool Missing() const { return Error == ENOENT || Error == ENOTDIR; }
    static TFileStatus DamagedFile() { return {0, true}; }
};

// A value from a file operation, valid when Error is 0.
template <typename T>
struct [[nodiscard]] TFileResult {
    T Value{};
    int Error = 0;

    bool Ok() const { return Error == 0; }
    TFileStatus Status() const { return {Error}; }
};

// What the system knows of a file.
struct TFileInfo {
    uint32_t Mode = 0;  // type and permission bits, as st_mode
    uint64_t Size = 0;
    uint64_t Links = 0;
    uint32_t Owner = 0;
    uint32_t Group = 0;

    bool IsRegular() const;
    bool IsDirectory() const;
    bool IsLink() const;
};

// The calls on files and their names, each one system call of the same name. Descriptors are
// the system's; a descriptor opened through one file system is used only with it.
class TFileSystem {
public:
    virtual ~TFileSystem() = default;

    virtual TFileResult<int> Open(const std::string& path, int flags, unsigned mode = 0) = 0;
    // Creates a new file from a template ending in "XXXXXX", which gets the name made.
    virtual TFileResult<int> MakeTemporary(std::string& pathTemplate) = 0;
    virtual TFileStatus Close(int fd) = 0;
    // Reads at the file's position; a Value of 0 is the end of the file.
    virtual TFileResult<size_t> Read(int fd, char* buffer, size_t size) = 0;
    virtual TFileResult<size_t> ReadAt(int fd, char* buffer, size_t size, uint64_t offset) = 0;
    // Writes at the file's position (devices) or at an offset (files); may write less.
    virtual TFileResult<size_t> Write(int fd, const char* data, size_t size) = 0;
    virtual TFileResult<size_t> WriteAt(int fd, const char* data, size_t size, uint64_t offset) = 0;
    virtual TFileStatus Seek(int fd, uint64_t offset) = 0;
    // Writes and reads wait again (a device or pipe opened with O_NONBLOCK so as not to hang).
    virtual TFileStatus SetBlocking(int fd) = 0;
    // Makes sure the disk has room for the first size bytes of the file without changing its
    // length or content; EOPNOTSUPP where the file system cannot promise that.
    virtual TFileStatus Reserve(int fd, uint64_t size) = 0;
    virtual TFileStatus Truncate(int fd, uint64_t size) = 0;
    virtual TFileStatus Sync(int fd) = 0;
    virtual TFileStatus SetOwner(int fd, uint32_t owner, uint32_t group) = 0;
    virtual TFileStatus SetMode(int fd, uint32_t mode) = 0;
    virtual TFileResult<TFileInfo> Info(int fd) = 0;
    // follow false: a symbolic link itself, not the file it names.
    virtual TFileResult<TFileInfo> InfoOf(const std::string& path, bool follow) = 0;
    virtual TFileResult<std::string> ReadLink(const std::string& path) = 0;
    // May this process write the file (the permission bits and a read-only mount)?
    virtual TFileStatus MayWrite(const std::string& path) = 0;
    virtual TFileStatus Rename(const std::string& from, const std::string& to) = 0;
    virtual TFileStatus Remove(const std::string& path) = 0;
    // Maps the first size bytes of the file read-only, its pages read at once; a file system that
    // cannot map gives an error, and the caller reads instead.
    virtual TFileResult<const char*> Map(int fd, uint64_t size) = 0;
    virtual void Unmap(const char* data, uint64_t size) = 0;
};

// The system's files.
class TPosixFileSystem : public TFileSystem {
public:
    TFileResult<int> Open(const std::string& path, int flags, unsigned mode) override;
    TFileResult<int> MakeTemporary(std::string& pathTemplate) override;
    TFileStatus Close(int fd) override;
    TFileResult<size_t> Read(int fd, char* buffer, size_t size) override;
    TFileResult<size_t> ReadAt(int fd, char* buffer, size_t size, uint64_t offset) override;
    TFileResult<size_t> Write(int fd, const char* data, size_t size) override;
    TFileResult<size_t> WriteAt(int fd, const char* data, size_t size, uint64_t offset) override;
    TFileStatus Seek(int fd, uint64_t offset) override;
    TFileStatus SetBlocking(int fd) override;
    TFileStatus Reserve(int fd, uint64_t size) override;
    TFileStatus Truncate(int fd, uint64_t size) override;
    TFileStatus Sync(int fd) override;
    TFileStatus SetOwner(int fd, uint32_t owner, uint32_t group) override;
    TFileStatus SetMode(int fd, uint32_t mode) override;
    TFileResult<TFileInfo> Info(int fd) override;
    TFileResult<TFileInfo> InfoOf(const std::string& path, bool follow) override;
    TFileResult<std::string> ReadLink(const std::string& path) override;
    TFileStatus MayWrite(const std::string& path) override;
    TFileStatus Rename(const std::string& from, const std::string& to) override;
    TFileStatus Remove(const std::string& path) override;
    TFileResult<const char*> Map(int fd, uint64_t size) override;
    void Unmap(const char* data, uint64_t size) override;
};

// The one the program uses unless it is given another.
TFileSystem& SystemFiles();

// A descriptor that closes itself through its file system.
class TOpenFile {
public:
    TOpenFile() = default;
    TOpenFile(TFileSystem& fs, int fd) : fs_(&fs), fd_(fd) {}
    ~TOpenFile() { static_cast<void>(Close()); }
    TOpenFile(const TOpenFile&) = delete;
    TOpenFile& operator=(const TOpenFile&) = delete;

    int Fd() const { return fd_; }
    bool IsOpen() const { return fd_ >= 0; }
    // Closing reports what the system says (a delayed write error shows up here).
    TFileStatus Close();

private:
    TFileSystem* fs_ = nullptr;
    int fd_ = -1;
};

// Writes all of data at offset (at the file's position for a negative offset), going on after a
// short write.
TFileStatus WriteAll(TFileSystem& fs, int fd, const char* data, size_t size, int64_t offset);
