/*
 * Turns a directory into a sorted list of entries and formats one of them for display.
 * ReadDirectory examines an entry on disk only when its type is unknown or a link, which keeps
 * long listings quick; StatEntry fetches size and time later, and FileInfoLine prints whatever the
 * entry then holds.
 */
#include "tv/direntries.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <new>

#include "tv/filepath.h"
#include "tv/formatstr.h"
#include "tv/tvtexts.h"

namespace {

// Closes the directory on every way out, including exceptions. Copying is barred because two
// handles would close the same stream twice.
class TDirHandle {
public:
    explicit TDirHandle(const std::string& path) : dir_(::opendir(path.c_str())) {}
    ~TDirHandle() {
        if (dir_) ::closedir(dir_);
    }
    TDirHandle(const TDirHandle&) = delete;
    TDirHandle& operator=(const TDirHandle&) = delete;
    DIR* Get() const { return dir_; }

private:
    DIR* dir_;
};

// Names are compared as unsigned bytes, so upper case sorts before lower case: "Zoo" comes before
// "abc".
bool EntryBefore(const TFileEntry& a, const TFileEntry& b) {
    bool aUp = a.Name == "..", bUp = b.Name == "..";
    if (aUp != bUp) return aUp;
    if (a.Directory != b.Directory) return a.Directory;
    return a.Name < b.Name;
}

}  // namespace

TDirStatus ReadDirectory(const std::string& dir, const std::string& wildCard,
                         std::vector<TFileEntry>& entries, size_t maxEntries) {
    entries.clear();
    TDirHandle handle(dir);
    if (!handle.Get()) return TDirStatus::CannotOpen;
    // The descriptor belongs to the stream and must not be closed separately.
    int fd = ::dirfd(handle.Get());
    bool showHidden = !wildCard.empty() && wildCard[0] == '.';
    TDirStatus status = TDirStatus::Ok;
    try {
        // The parent entry counts towards maxEntries: with a limit of 3 there is room for two
        // more.
        if (dir != "/") entries.push_back({"..", "..", true});
        while (dirent* d = ::readdir(handle.Get())) {
            std::string_view name(d->d_name);
            if (name == "." || name == "..") continue;
            bool isDir = d->d_type == DT_DIR;
            if (d->d_type == DT_UNKNOWN || d->d_type == DT_LNK) {
                // A link to a directory is a directory to the user.
                struct stat st {};
                // Flags of 0 make fstatat follow the link. A broken link fails here and is treated
                // as a file.
                isDir = ::fstatat(fd, d->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
            }
            // The wildcard filters files only; directories are dropped just for a leading dot, so
            // "*.txt" still leaves the way into subdirectories.
            if (isDir ? (name[0] == '.' && !showHidden) : !MatchWild(wildCard, name)) continue;
            if (entries.size() >= maxEntries) {
                status = TDirStatus::TooMany;
                break;
            }
            entries.push_back({std::string(name), DisplayName(name), isDir});
        }
        // Reached after TooMany from the limit as well, so a cut-off list is sorted; running out
        // of memory skips this step.
        std::sort(entries.begin(), entries.end(), EntryBefore);
    } catch (const std::bad_alloc&) {
        // Out of memory is the one failure a listing may meet halfway; what was read stays.
        status = TDirStatus::TooMany;
    }
    return status;
}

bool StatEntry(const std::string& dir, TFileEntry& entry) {
    struct stat st {};
    // Set before the call, so an entry that fails is marked too; its Size and Time then keep their
    // earlier values.
    entry.Stated = true;
    if (::stat((dir + entry.Name).c_str(), &st) != 0) return false;
    entry.Size = static_cast<int64_t>(st.st_size);
    entry.Time = st.st_mtime;
    return true;
}

std::string FileInfoLine(const TFileEntry& entry) {
    struct tm t {};
    // A time that cannot be converted falls back to zeroed fields, so the month passed on is still
    // valid.
    if (!::localtime_r(&entry.Time, &t)) t = tm{};
    // Hour 0 becomes 12 am, 12 stays 12 pm and 13 becomes 1 pm.
    int hour = t.tm_hour % 12;
    if (hour == 0) hour = 12;
    char half = t.tm_hour < 12 ? 'a' : 'p';
    const std::string& month = MonthName(t.tm_mon + 1);
    int year = t.tm_year + 1900;
    if (entry.Directory)
        return FormatStr(" %-12s %-9s %3s %2d, %4d  %2d:%02d%cm",
                         {entry.Display, TvText(TTvText::DirectoryWord), month, t.tm_mday, year,
                          hour, t.tm_min, half});
    return FormatStr(" %-12s %-9d %3s %2d, %4d  %2d:%02d%cm",
                     {entry.Display, entry.Size, month, t.tm_mday, year, hour, t.tm_min, half});
}
