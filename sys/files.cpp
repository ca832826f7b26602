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
#include <stdexcept>
#include <utility>
#include <vector>

namespace {
// Directories that took an old file's content are named in messages, so they are what the user
// knows: the home directory, then /tmp.
std::vector<std::string> DefaultCopyPlaces() {
    std::vector<std::string> places;
    if (const char* home = std::getenv("HOME"); home && *home) places.emplace_back(home);
    places.emplace_back("/tmp");
    return places;
}

constexpr size_t kCopyPiece = 1 << 20;

// The file a path finally names, following symbolic links (also to a file not there yet).
std::string ResolveTarget(TFileSystem& fs, const std::string& path) {
    std::string p = path;
    // The limit ends a circle of links; the path reached by then is returned as it is.
    for (int hops = 0; hops < 40; ++hops) {
        const TFileResult<TFileInfo> info = fs.InfoOf(p, false);
        if (!info.Ok() || !info.Value.IsLink()) return p;
        const TFileResult<std::string> link = fs.ReadLink(p);
        if (!link.Ok()) return p;
        if (!link.Value.empty() && link.Value[0] == '/') {
            p = link.Value;
        } else {
            // A relative link counts from the directory of the link itself: /a/b holding ../c
            // becomes /a/../c.
            const auto slash = p.rfind('/');
            p = (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + link.Value;
        }
    }
    return p;
}

std::string DirectoryPart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string NamePart(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// These errors mean the data will not fit. Prepare gives up on them, while other errors from
// Reserve only mean that no room could be promised.
bool IsNoRoom(int error) { return error == ENOSPC || error == EDQUOT || error == EFBIG; }

// Copies the content of from (open for reading) over the start of to and cuts to off behind it.
TFileStatus CopyContent(TFileSystem& fs, int from, int to, uint64_t& copied) {
    // Reading and writing both use explicit offsets, so neither file position moves and the
    // writer's own descriptor can serve as source for the copy and as target when restoring.
    std::vector<char> buffer(kCopyPiece);
    copied = 0;
    for (;;) {
        const TFileResult<size_t> n = fs.ReadAt(from, buffer.data(), buffer.size(), copied);
        if (!n.Ok()) return n.Status();
        if (n.Value == 0) break;
        if (const TFileStatus w =
                WriteAll(fs, to, buffer.data(), n.Value, static_cast<int64_t>(copied));
            !w.Ok())
            return w;
        copied += n.Value;
    }
    // Restoring 10 bytes over 50 already written would otherwise leave 40 new bytes behind the old
    // ones.
    if (const TFileStatus t = fs.Truncate(to, copied); !t.Ok()) return t;
    return fs.Sync(to);
}
}  // namespace

std::string MountPointOf(const std::string& path) {
    std::error_code ec;
    std::filesystem::path p = std::filesystem::absolute(path, ec);
    if (ec) return "/";
    struct stat st;
    // The path may name a file not created yet, so the search starts at its nearest existing
    // ancestor.
    while (::stat(p.c_str(), &st) != 0 && p.has_parent_path() && p != p.parent_path())
        p = p.parent_path();
    dev_t dev = st.st_dev;
    // Climbs while the parent lies on the same device. If /home is a mount of its own, /home/u/f
    // stops at /home, because / has another device number.
    while (p.has_parent_path() && p != p.parent_path()) {
        struct stat up;
        if (::stat(p.parent_path().c_str(), &up) != 0 || up.st_dev != dev) break;
        p = p.parent_path();
    }
    return p.string();
}

namespace {
// The whole pages inside block … block + size, or false when there are none worth the call.
bool PageRange(void* block, size_t size, uintptr_t& first, uintptr_t& end) {
    long page = ::sysconf(_SC_PAGESIZE);
    if (page <= 0 || size < static_cast<size_t>(page) * 16) return false;
    auto start = reinterpret_cast<uintptr_t>(block);
    auto mask = ~(static_cast<uintptr_t>(page) - 1);
    // The start is rounded up and the end down, so that memory of neighbouring blocks is left out.
    // With pages of 4096, 70000 bytes at address 5000 give 8192 to 73728, which is 16 pages.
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

std::optional<TFileStamp> FileStampOf(const std::string& path) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return std::nullopt;
    return TFileStamp{.Device = static_cast<uint64_t>(st.st_dev),
                      .Inode = static_cast<uint64_t>(st.st_ino),
                      .Size = static_cast<uint64_t>(st.st_size),
                      .Seconds = static_cast<int64_t>(st.st_mtim.tv_sec),
                      .Nanoseconds = static_cast<int64_t>(st.st_mtim.tv_nsec)};
}

TFileContents& TFileContents::operator=(TFileContents&& other) noexcept {
    if (this == &other) return *this;
    Release();
    block_ = std::move(other.block_);
    mappedBy_ = std::exchange(other.mappedBy_, nullptr);
    data_ = mappedBy_ ? std::exchange(other.data_, nullptr) : block_.data();
    size_ = std::exchange(other.size_, 0);
    other.data_ = nullptr;
    return *this;
}

void TFileContents::Release() {
    if (mappedBy_) mappedBy_->Unmap(data_, size_);
    mappedBy_ = nullptr;
    block_ = std::string();
    data_ = nullptr;
    size_ = 0;
}

struct TWholeFileReader {
    // Maps the first size bytes where the file system can; otherwise reads up to limit + 1 bytes
    // (a file made up as it is read says nothing of its length beforehand).
    static int Read(TFileSystem& fs, int fd, uint64_t size, uint64_t limit, TLongerFile longer,
                    TWholeFile& out) {
        TFileContents& c = out.Contents;
        if (size > limit && longer == TLongerFile::Refuse) {
            out.Cut = true;
            return 0;
        }
        if (size > 0 && size <= limit) {
            const TFileResult<const char*> mapped = fs.Map(fd, size);
            if (mapped.Ok()) {
                c.mappedBy_ = &fs;
                c.data_ = mapped.Value;
                c.size_ = size;
                return 0;
            }
        }
        const uint64_t want = limit < UINT64_MAX ? limit + 1 : limit;
        if (std::min(size + 1, want) > c.block_.max_size()) return ENOMEM;
        try {
            c.block_.resize(static_cast<size_t>(std::min(size + 1, want)));
            uint64_t got = 0;
            for (;;) {
                if (got == c.block_.size()) {
                    if (got >= want) break;
                    c.block_.resize(static_cast<size_t>(std::min(want, 2 * got + 4096)));
                }
                const TFileResult<size_t> n =
                    fs.Read(fd, c.block_.data() + got, c.block_.size() - got);
                if (!n.Ok()) return n.Error;
                if (n.Value == 0) break;
                got += n.Value;
            }
            c.block_.resize(static_cast<size_t>(got));
        } catch (const std::bad_alloc&) {
            return ENOMEM;
        } catch (const std::length_error&) {
            return ENOMEM;
        }
        // A file the system gave a length shorter than that changed under the reader.
        if (size > 0 && c.block_.size() < std::min(size, limit)) return EIO;
        out.Cut = c.block_.size() > limit;
        if (out.Cut)
            c.block_.resize(longer == TLongerFile::Refuse ? 0 : static_cast<size_t>(limit));
        c.data_ = c.block_.data();
        c.size_ = c.block_.size();
        return 0;
    }
};

TFileResult<TWholeFile> ReadWholeFile(const std::string& path, uint64_t limit, TFileSystem& fs,
                                      TLongerFile longer) {
    TFileResult<TWholeFile> result;
    // Without O_NONBLOCK a named pipe would wait here for a writer and freeze the program.
    const TFileResult<int> fd = fs.Open(path, O_RDONLY | O_NONBLOCK);
    if (!fd.Ok()) {
        result.Error = fd.Error;
        return result;
    }
    TOpenFile file(fs, fd.Value);
    const TFileResult<TFileInfo> info = fs.Info(file.Fd());
    if (!info.Ok())
        result.Error = info.Error;
    else if (info.Value.IsDirectory())
        result.Error = EISDIR;
    else if (!info.Value.IsRegular())
        result.Error = EINVAL;
    else
        result.Error =
            TWholeFileReader::Read(fs, file.Fd(), info.Value.Size, limit, longer, result.Value);
    result.Value.FileSize = info.Value.Size;
    if (result.Error != 0) result.Value.Contents.Release();
    return result;
}

TSafeFileWriter::TSafeFileWriter(TFileSystem& fs) : CopyPlaces(DefaultCopyPlaces()), fs_(fs) {}

TSafeFileWriter::~TSafeFileWriter() { Abort(); }

void TSafeFileWriter::Abort() {
    if (fd_ >= 0) {
        if (inPlace_) RestoreOldContent();
        static_cast<void>(fs_.Close(fd_));
        fd_ = -1;
    }
    if (!temp_.empty()) static_cast<void>(fs_.Remove(temp_));
    temp_.clear();
    if (created_) static_cast<void>(fs_.Remove(target_));
    created_ = false;
    DropCopy();
}

TFileStatus TSafeFileWriter::OpenNew(const std::string& path, uint32_t mode) {
    Abort();
    prepared_ = false;
    touched_ = false;
    written_ = 0;
    oldSize_ = 0;
    keptCopy_.clear();
    target_ = path;
    mode_ = mode & 0777;
    const TFileResult<int> fd =
        fs_.Open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_);
    if (!fd.Ok()) return fd.Status();
    fd_ = fd.Value;
    created_ = true;
    existed_ = false;
    inPlace_ = true;
    regular_ = true;
    return {};
}

TFileStatus TSafeFileWriter::Open(const std::string& path) {
    Abort();
    inPlace_ = false;
    regular_ = true;
    prepared_ = false;
    touched_ = false;
    written_ = 0;
    oldSize_ = 0;
    keptCopy_.clear();
    target_ = ResolveTarget(fs_, path);

    const TFileResult<TFileInfo> info = fs_.InfoOf(target_, true);
    existed_ = info.Ok();
    // Only ENOENT means that a new file is to be made; after other errors it is unknown what
    // stands there.
    if (!existed_ && info.Error != ENOENT) return info.Status();
    const TFileInfo& old = info.Value;
    if (existed_) {
        if (old.IsDirectory()) return {EISDIR};
        mode_ = old.Mode & 07777;
        oldSize_ = old.Size;
        regular_ = old.IsRegular();
        // A file we may not write stays as it is, even where its directory would take a new one.
        if (const TFileStatus may = fs_.MayWrite(target_); !may.Ok()) return may;
    } else {
        // The mask can be read only by setting it, so it is put back at once. A mask of 022 gives
        // a new file the mode 0644; the temporary file itself starts with access for its owner
        // alone.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        mode_ = 0666 & ~static_cast<uint32_t>(mask);
    }
    // Renaming a new file over one with several names would split them apart.
    if (existed_ && (!regular_ || old.Links > 1)) {
        inPlace_ = true;
        return OpenInPlace();
    }
    // The temporary file stands beside the target because a rename cannot cross file systems. For
    // /a/b.txt the template is /a/.b.txt.XXXXXX, and MakeTemporary fills in the final name.
    temp_ = DirectoryPart(target_) + "." + NamePart(target_) + ".XXXXXX";
    const TFileResult<int> temp = fs_.MakeTemporary(temp_);
    if (temp.Ok()) {
        fd_ = temp.Value;
        // The owner goes first: changing it later would clear a set-user-ID bit. A file whose
        // owner a new file cannot have keeps its owner by being written in place.
        if (!existed_ || fs_.SetOwner(fd_, old.Owner, old.Group).Ok()) return {};
        static_cast<void>(fs_.Close(fd_));
        fd_ = -1;
        static_cast<void>(fs_.Remove(temp_));
    } else if (!existed_ || (temp.Error != EACCES && temp.Error != EPERM && temp.Error != EROFS)) {
        // No file was made, so Abort must not find a name here to remove.
        temp_.clear();
        return temp.Status();
    }
    temp_.clear();
    inPlace_ = true;
    return OpenInPlace();
}

TFileStatus TSafeFileWriter::OpenInPlace() {
    // Without O_NONBLOCK a named pipe would wait here for a reader and freeze the program.
    const int flags = regular_ ? O_RDWR : O_WRONLY | O_NONBLOCK;
    TFileResult<int> fd = fs_.Open(target_, flags);
    if (!fd.Ok() && regular_ && fd.Error == EACCES) {
        // A file we may write but not read: no copy can be taken, the room must be certain.
        fd = fs_.Open(target_, O_WRONLY);
    }
    if (!fd.Ok()) return fd.Status();
    fd_ = fd.Value;
    // Once the file is open, writing may wait for the reader again instead of failing with EAGAIN.
    if (!regular_) return fs_.SetBlocking(fd_);
    return {};
}

TFileStatus TSafeFileWriter::Prepare(uint64_t size) {
    if (fd_ < 0) return {EBADF};
    // A new file has no old content to keep.
    if (!inPlace_ || !regular_ || created_) {
        prepared_ = true;
        return {};
    }
    const TFileStatus room = fs_.Reserve(fd_, size);
    if (!room.Ok() && IsNoRoom(room.Error)) return room;
    const TFileStatus copy = CopyOldContent();
    // Either is enough: with the room certain only a failing disk could stop the writing, and
    // with a copy whatever stops it can be undone.
    if (!room.Ok() && !copy.Ok()) return copy;
    prepared_ = true;
    return {};
}

TFileStatus TSafeFileWriter::CopyOldContent() {
    // With no usable place in the list this is the error returned; otherwise it is that of the
    // last place tried.
    int error = ENOSPC;
    for (const std::string& place : CopyPlaces) {
        if (place.empty()) continue;
        std::string name =
            place + (place.back() == '/' ? "" : "/") + NamePart(target_) + ".alt.XXXXXX";
        const TFileResult<int> fd = fs_.MakeTemporary(name);
        if (!fd.Ok()) {
            error = fd.Error;
            continue;
        }
        TOpenFile copy(fs_, fd.Value);
        uint64_t copied = 0;
        TFileStatus status = CopyContent(fs_, fd_, copy.Fd(), copied);
        // The copy is closed in either case, but an earlier error takes precedence over one from
        // closing.
        if (const TFileStatus closed = copy.Close(); status.Ok()) status = closed;
        if (status.Ok()) {
            copy_ = name;
            oldSize_ = copied;
            return {};
        }
        static_cast<void>(fs_.Remove(name));
        error = status.Error;
        // The file itself could not be read: another place will not help.
        if (error == EBADF || error == EIO) break;
    }
    return {error};
}

// Does nothing when no byte was written or no copy exists. After a success copy_ stays set so that
// DropCopy removes the file; after a failure the copy is the only full version of the old content
// and is kept.
void TSafeFileWriter::RestoreOldContent() {
    if (!touched_) return;
    if (copy_.empty()) return;
    TFileStatus status;
    const TFileResult<int> fd = fs_.Open(copy_, O_RDONLY);
    if (fd.Ok()) {
        TOpenFile copy(fs_, fd.Value);
        uint64_t copied = 0;
        status = CopyContent(fs_, copy.Fd(), fd_, copied);
    } else {
        status = fd.Status();
    }
    if (status.Ok()) {
        touched_ = false;
        return;
    }
    keptCopy_ = copy_;
    copy_.clear();
}

void TSafeFileWriter::DropCopy() {
    if (!copy_.empty()) static_cast<void>(fs_.Remove(copy_));
    copy_.clear();
}

TFileStatus TSafeFileWriter::Write(const char* data, size_t size) {
    if (fd_ < 0) return {EBADF};
    if (inPlace_ && regular_) {
        if (!prepared_) return {EINVAL};
        // Set before writing, because a write that fails may already have changed part of the
        // file.
        touched_ = true;
        const TFileStatus status = WriteAll(fs_, fd_, data, size, static_cast<int64_t>(written_));
        // A temporary file, pipe or device is written at its current position, which the offset -1
        // asks for; pipes take no offsets.
        if (!status.Ok()) return status;
    } else if (const TFileStatus status = WriteAll(fs_, fd_, data, size, -1); !status.Ok()) {
        return status;
    }
    written_ += size;
    return {};
}

TFileStatus TSafeFileWriter::Commit() {
    if (fd_ < 0) return {EBADF};
    TFileStatus status;
    if (inPlace_) {
        if (regular_) {
            if (!prepared_) return {EINVAL};
            status = fs_.Truncate(fd_, written_);
            // Writing may have cleared a set-user-ID bit; the owner has not changed.
            if (status.Ok()) static_cast<void>(fs_.SetMode(fd_, mode_));
        }
        if (status.Ok()) status = fs_.Sync(fd_);
        if (!status.Ok()) {
            Abort();
            return status;
        }
        const int fd = fd_;
        fd_ = -1;
        status = fs_.Close(fd);
        if (!status.Ok()) {
            Abort();
            return status;
        }
        created_ = false;
        DropCopy();
        return status;
    }
    status = fs_.Sync(fd_);
    if (status.Ok()) status = fs_.SetMode(fd_, mode_);
    const int fd = fd_;
    fd_ = -1;
    if (const TFileStatus closed = fs_.Close(fd); status.Ok()) status = closed;
    if (status.Ok()) status = fs_.Rename(temp_, target_);
    if (status.Ok()) temp_.clear();
    Abort();
    return status;
}

TFileStatus WriteFileReplacing(const std::string& path, const std::string& data, TFileSystem& fs) {
    TSafeFileWriter writer(fs);
    // Returning early is enough on an error, since the writer's destructor calls Abort.
    if (const TFileStatus s = writer.Open(path); !s.Ok()) return s;
    if (const TFileStatus s = writer.Prepare(data.size()); !s.Ok()) return s;
    if (const TFileStatus s = writer.Write(data.data(), data.size()); !s.Ok()) return s;
    return writer.Commit();
}
