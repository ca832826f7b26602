#include "sys/files.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <vector>

namespace {
// The file a path finally names, following symbolic links (also to a file not there yet).
std::string ResolveTarget(const std::string& path) {
    std::string p = path;
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::vector<char> buf(PATH_MAX + 1);
        ssize_t n = ::readlink(p.c_str(), buf.data(), PATH_MAX);
        if (n < 0) return p;
        std::string link(buf.data(), static_cast<size_t>(n));
        if (!link.empty() && link[0] == '/') {
            p = link;
        } else {
            auto slash = p.rfind('/');
            p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link;
        }
    }
    return p;
}

}  // namespace

namespace {
thread_local int lastFileError = 0;
}  // namespace

int LastFileError() { return lastFileError; }
void SetLastFileError(int err) { lastFileError = err; }

std::string MountPointOf(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return "/";
    struct stat st;
    while (::stat(p.c_str(), &st) != 0 && p.has_parent_path() && p != p.parent_path())
        p = p.parent_path();
    dev_t dev = st.st_dev;
    while (p.has_parent_path() && p != p.parent_path()) {
        struct stat up;
        if (::stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != dev) break;
        p = p.parent_path();
    }
    return p.string();
}

TFileContents::~TFileContents() { Release(); }

void TFileContents::Release() {
    if (mapped_)
        ::munmap(data_, size_);
    else
        delete[] data_;
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    discarded_ = 0;
}

void TFileContents::Discard(uint64_t offset) {
    if (!mapped_) return;
    long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0) return;
    uint64_t end =
        std::min(offset, size_) / static_cast<uint64_t>(page) * static_cast<uint64_t>(page);
    if (end <= discarded_) return;
    ::madvise(data_ + discarded_, end - discarded_, MADV_DONTNEED);
    discarded_ = end;
}

int TFileContents::Load(int fd, uint64_t size) {
    Release();
    if (size == 0) return 0;
    if (size > SIZE_MAX) return ENOMEM;
    void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (p != MAP_FAILED) {
        data_ = static_cast<char*>(p);
        size_ = size;
        mapped_ = true;
        return 0;
    }
    data_ = new (std::nothrow) char[size];
    if (!data_) return ENOMEM;
    size_ = size;
    uint64_t done = 0;
    while (done < size) {
        ssize_t n = ::pread(fd, data_ + done, size - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;  // a file that shrank meanwhile
            Release();
            SetLastFileError(err);
            return err;
        }
        done += static_cast<uint64_t>(n);
    }
    return 0;
}

namespace {
// The whole pages inside block … block + size, or false when there are none worth the call.
bool PageRange(void* block, size_t size, uintptr_t& first, uintptr_t& end) {
    long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0 || size < static_cast<size_t>(page) * 16) return false;
    auto start = reinterpret_cast<uintptr_t>(block);
    auto mask = ~(static_cast<uintptr_t>(page) - 1);
    first = (start + static_cast<uintptr_t>(page) - 1) & mask;
    end = (start + size) & mask;
    return end > first;
}
}  // namespace

void PrepareForWriting(void* block, size_t size) {
#ifdef MADV_POPULATE_WRITE
    uintptr_t first, end;
    if (PageRange(block, size, first, end))
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
    (void)block;
    (void)size;
#endif
}

void PreferLargePages(void* block, size_t size) {
#ifdef MADV_HUGEPAGE
    uintptr_t first, end;
    if (PageRange(block, size, first, end))
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#else
    (void)block;
    (void)size;
#endif
}

bool ReadFilePrefix(const std::string& path, size_t maxBytes, std::string& out) {
    out.clear();
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat st;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        ::close(fd);
        return false;
    }
    out.resize(maxBytes);
    size_t got = 0;
    bool ok = true;
    while (got < maxBytes) {
        ssize_t n = ::read(fd, out.data() + got, maxBytes - got);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
            break;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return ok;
}

TSafeFileWriter::~TSafeFileWriter() { Abort(); }

void TSafeFileWriter::Abort() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!inPlace_ && !temp_.empty()) ::unlink(temp_.c_str());
    temp_.clear();
}

int TSafeFileWriter::Open(const std::string& path) {
    Abort();
    target_ = ResolveTarget(path);
    auto slash = target_.rfind('/');
    std::string dir = slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target_ : target_.substr(slash + 1);

    struct stat old;
    bool existed = ::stat(target_.c_str(), &old) == 0;
    if (existed && S_ISDIR(old.st_mode)) return EISDIR;
    if (existed) {
        mode_ = old.st_mode & 07777;
        keepOwner_ = true;
        uid_ = old.st_uid;
        gid_ = old.st_gid;
        // A file we may not write stays as it is, even where its directory would take a new one.
        if (::access(target_.c_str(), W_OK) != 0) return errno;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~mask;
    }
    inPlace_ = existed && !S_ISREG(old.st_mode);
    if (!inPlace_) {
        std::string tmpl = dir + "." + base + ".XXXXXX";
        std::vector<char> name(tmpl.begin(), tmpl.end());
        name.push_back('\0');
        fd_ = ::mkstemp(name.data());
        if (fd_ >= 0) {
            temp_ = name.data();
            return 0;
        }
        int err = errno;
        if (err != EACCES && err != EPERM && err != EROFS) return err;
        if (!existed) return err;
        // A directory that takes no new file may still let us write the file itself.
        inPlace_ = true;
    }
    fd_ = ::open(target_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK, 0666);
    if (fd_ >= 0) ::fcntl(fd_, F_SETFL, ::fcntl(fd_, F_GETFL) & ~O_NONBLOCK);
    return fd_ < 0 ? errno : 0;
}

int TSafeFileWriter::Write(const char* data, size_t size) {
    if (fd_ < 0) return EBADF;
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::write(fd_, data + done, size - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            SetLastFileError(errno);
            return errno;
        }
        done += static_cast<size_t>(n);
    }
    return 0;
}

int TSafeFileWriter::Commit() {
    if (fd_ < 0) return EBADF;
    int err = 0;
    if (!inPlace_) {
        if (::fchmod(fd_, mode_) != 0) err = errno;
        if (err == 0 && keepOwner_ && ::fchown(fd_, uid_, gid_) != 0) {
            // Not ours to give away: the file stays ours, as any file we create.
        }
    }
    if (err == 0 && ::fsync(fd_) != 0 && errno != EINVAL) err = errno;
    if (::close(fd_) != 0 && err == 0) err = errno;
    fd_ = -1;
    if (err == 0 && !inPlace_ && ::rename(temp_.c_str(), target_.c_str()) != 0) err = errno;
    if (!inPlace_) {
        if (err != 0) ::unlink(temp_.c_str());
        temp_.clear();
    }
    if (err != 0) SetLastFileError(err);
    return err;
}

int WriteFileReplacing(const std::string& path, const std::string& data) {
    TSafeFileWriter w;
    if (int err = w.Open(path)) return err;
    if (int err = w.Write(data.data(), data.size())) return err;
    return w.Commit();
}
