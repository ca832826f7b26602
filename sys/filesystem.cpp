/*
 * Carries out file operations through Linux system calls and hands back each outcome together with
 * an error number, 0 meaning success, so that callers need not read errno. Opening, reserving and
 * the four read and write calls are made again when a signal interrupts them. A read or write may
 * still move fewer bytes than asked; WriteAll loops until a whole block is out, at the file
 * position or at a given offset.
 */
#include "sys/filesystem.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdint>
#include <vector>

namespace {

// Takes the result of the system call directly: another call in between could overwrite errno
// before it is read here.
TFileStatus Checked(int result) { return {result == 0 ? 0 : errno}; }

TFileInfo InfoFrom(const struct stat& st) {
    return {.Mode = static_cast<uint32_t>(st.st_mode),
            .Size = static_cast<uint64_t>(st.st_size),
            .Links = static_cast<uint64_t>(st.st_nlink),
            .Owner = static_cast<uint32_t>(st.st_uid),
            .Group = static_cast<uint32_t>(st.st_gid)};
}

// A count from read or write: interrupted calls are made again.
template <typename F>
TFileResult<size_t> Counted(F call) {
    for (;;) {
        const ssize_t n = call();
        // Short counts pass through unchanged, and 0 is a success, which for a read of a regular
        // file means its end.
        if (n >= 0) return {static_cast<size_t>(n), 0};
        if (errno != EINTR) return {0, errno};
    }
}

}  // namespace

bool TFileInfo::IsRegular() const { return S_ISREG(Mode); }
bool TFileInfo::IsDirectory() const { return S_ISDIR(Mode); }
bool TFileInfo::IsLink() const { return S_ISLNK(Mode); }

TFileResult<int> TPosixFileSystem::Open(const std::string& path, int flags, unsigned mode) {
    for (;;) {
        const int fd = ::open(path.c_str(), flags | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0) return {fd, 0};
        if (errno != EINTR) return {-1, errno};
    }
}

// mkostemp overwrites the trailing XXXXXX in its argument, hence the writable copy with a zero
// byte. On success pathTemplate becomes the name of the created file, which the caller needs for
// renaming or removing it; on failure it stays as it was.
TFileResult<int> TPosixFileSystem::MakeTemporary(std::string& pathTemplate) {
    std::vector<char> name(pathTemplate.begin(), pathTemplate.end());
    name.push_back('\0');
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) return {-1, errno};
    pathTemplate = name.data();
    return {fd, 0};
}

TFileStatus TPosixFileSystem::Close(int fd) {
    // Linux frees the descriptor even when close fails; calling it again could close another.
    return Checked(::close(fd) == 0 || errno == EINTR ? 0 : -1);
}

TFileResult<size_t> TPosixFileSystem::Read(int fd, char* buffer, size_t size) {
    return Counted([&] { return ::read(fd, buffer, size); });
}

// Leaves the descriptor's file position alone, so a copy can be taken from it without disturbing
// later reads or writes.
TFileResult<size_t> TPosixFileSystem::ReadAt(int fd, char* buffer, size_t size, uint64_t offset) {
    return Counted([&] { return ::pread(fd, buffer, size, static_cast<off_t>(offset)); });
}

TFileResult<size_t> TPosixFileSystem::Write(int fd, const char* data, size_t size) {
    return Counted([&] { return ::write(fd, data, size); });
}

TFileResult<size_t> TPosixFileSystem::WriteAt(int fd, const char* data, size_t size,
                                              uint64_t offset) {
    return Counted([&] { return ::pwrite(fd, data, size, static_cast<off_t>(offset)); });
}

TFileStatus TPosixFileSystem::Seek(int fd, uint64_t offset) {
    // lseek returns the new position, so Checked would not do: a seek to 4096 returns 4096, which
    // it would take for a failure.
    return {::lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0 ? errno : 0};
}

TFileStatus TPosixFileSystem::SetBlocking(int fd) {
    // F_SETFL replaces the whole set of status flags, so the others are fetched first and kept.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0) return {errno};
    return Checked(::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK));
}

TFileStatus TPosixFileSystem::Reserve(int fd, uint64_t size) {
    // fallocate refuses a length of 0 with EINVAL, though no room is needed then.
    if (size == 0) return {};
    for (;;) {
        // KEEP_SIZE allocates the blocks but leaves the length: a file of 100 bytes reserved for
        // 5000 still ends at 100. TSafeFileWriter copies the old content after this call, reading
        // to the end, and would otherwise copy zeros behind it.
        if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) == 0) return {};
        if (errno == EINTR) continue;
        // ENOSYS and EOPNOTSUPP mean the same to a caller: no promise of room.
        return {errno == ENOSYS ? EOPNOTSUPP : errno};
    }
}

TFileStatus TPosixFileSystem::Truncate(int fd, uint64_t size) {
    return Checked(::ftruncate(fd, static_cast<off_t>(size)));
}

TFileStatus TPosixFileSystem::Sync(int fd) {
    if (::fsync(fd) == 0) return {};
    // Devices and pipes cannot be synchronised; nothing is lost by that.
    return {errno == EINVAL || errno == EROFS ? 0 : errno};
}

TFileStatus TPosixFileSystem::SetOwner(int fd, uint32_t owner, uint32_t group) {
    return Checked(::fchown(fd, static_cast<uid_t>(owner), static_cast<gid_t>(group)));
}

TFileStatus TPosixFileSystem::SetMode(int fd, uint32_t mode) {
    return Checked(::fchmod(fd, static_cast<mode_t>(mode)));
}

TFileResult<TFileInfo> TPosixFileSystem::Info(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return {{}, errno};
    return {InfoFrom(st), 0};
}

TFileResult<TFileInfo> TPosixFileSystem::InfoOf(const std::string& path, bool follow) {
    struct stat st;
    // Only lstat describes a link itself; with stat IsLink would never be true, and ResolveTarget
    // depends on it.
    const int result = follow ? ::stat(path.c_str(), &st) : ::lstat(path.c_str(), &st);
    if (result != 0) return {{}, errno};
    return {InfoFrom(st), 0};
}

TFileResult<std::string> TPosixFileSystem::ReadLink(const std::string& path) {
    std::vector<char> buffer(PATH_MAX + 1);
    const ssize_t n = ::readlink(path.c_str(), buffer.data(), PATH_MAX);
    if (n < 0) return {{}, errno};
    // readlink writes no terminating zero, so the length comes from its count.
    return {std::string(buffer.data(), static_cast<size_t>(n)), 0};
}

TFileStatus TPosixFileSystem::MayWrite(const std::string& path) {
    return Checked(::access(path.c_str(), W_OK));
}

TFileStatus TPosixFileSystem::Rename(const std::string& from, const std::string& to) {
    // An existing target is replaced in one step. Both paths must be on the same file system, or
    // the call fails with EXDEV.
    return Checked(::rename(from.c_str(), to.c_str()));
}

TFileStatus TPosixFileSystem::Remove(const std::string& path) {
    return Checked(::unlink(path.c_str()));
}

TFileResult<const char*> TPosixFileSystem::Map(int fd, uint64_t size) {
    // mmap refuses a length of 0, and a size beyond size_t would be cut by the cast below.
    if (size == 0 || size > SIZE_MAX) return {nullptr, EINVAL};
    // The mapping outlasts its descriptor, so the file may be closed while the bytes are still in
    // use.
    void* p =
        ::mmap(nullptr, static_cast<size_t>(size), PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p == MAP_FAILED) return {nullptr, errno};
    return {static_cast<const char*>(p), 0};
}

void TPosixFileSystem::Unmap(const char* data, uint64_t size) {
    ::munmap(const_cast<char*>(data), static_cast<size_t>(size));
}

TFileSystem& SystemFiles() {
    static TPosixFileSystem files;
    return files;
}

TFileStatus TOpenFile::Close() {
    if (fd_ < 0) return {};
    const int fd = fd_;
    // Cleared before the call, so a second Close does nothing even when the first one failed.
    fd_ = -1;
    return fs_->Close(fd);
}

TFileStatus WriteAll(TFileSystem& fs, int fd, const char* data, size_t size, int64_t offset) {
    size_t done = 0;
    while (done < size) {
        // With 10 bytes for offset 100 and a first write taking 4, the next asks for 6 at 104.
        // After an error the bytes already written stay in the file.
        const TFileResult<size_t> n = offset < 0 ? fs.Write(fd, data + done, size - done)
                                                 : fs.WriteAt(fd, data + done, size - done,
                                                              static_cast<uint64_t>(offset) + done);
        if (!n.Ok()) return n.Status();
        // A write that takes nothing would loop for ever: the disk is as good as full.
        if (n.Value == 0) return {ENOSPC};
        done += n.Value;
    }
    return {};
}
