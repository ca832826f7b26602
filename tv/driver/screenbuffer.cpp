#include "tv/driver/screenbuffer.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <unordered_map>

#include "sys/cp437.h"
#include "sys/unicode.h"

namespace {

constexpr char32_t kHandleBase = 0x40000000;
// Set in the handle of a cluster two cells wide, so its width needs no look-up.
constexpr char32_t kWideHandle = 0x20000000;
// Distinct clusters seen in a session are few; past this many a cluster shows as its base.
constexpr size_t kMaxClusters = 1 << 20;

struct TClusterTable {
    std::mutex Mutex;
    std::deque<std::u32string> Clusters;
    std::unordered_map<std::u32string, char32_t> Handles;
};

// Shared by every screen, because cells are copied between buffers, consoles and threads.
TClusterTable& Table() {
    static TClusterTable table;
    return table;
}

char32_t Intern(const std::u32string& cps, bool wide) {
    TClusterTable& t = Table();
    std::lock_guard lock(t.Mutex);
    auto it = t.Handles.find(cps);
    if (it != t.Handles.end()) return it->second;
    if (t.Clusters.size() >= kMaxClusters) return cps.front();
    const char32_t handle =
        kHandleBase + (wide ? kWideHandle : 0) + static_cast<char32_t>(t.Clusters.size());
    t.Clusters.push_back(cps);
    t.Handles.emplace(cps, handle);
    return handle;
}

}  // namespace

char32_t ShownChar(char32_t cp) {
    if (cp < 0x20 || cp == 0x7F) return Cp437ToUnicode(static_cast<uint8_t>(cp));
    if (cp < 0x80) return cp;
    if (IsByteEscape(cp)) return Cp437ToUnicode(EscapedByte(cp));
    if (cp <= 0x9F) return kReplacementChar;
    switch (cp) {
        case 0x061C:
        case 0x200E:
        case 0x200F:
        case 0x2028:
        case 0x2029:
            return kReplacementChar;
        default:
            break;
    }
    if ((cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069)) return kReplacementChar;
    if (cp >= 0xD800 && cp <= 0xDFFF) return kReplacementChar;
    return cp;
}

char32_t CellChar(std::string_view cluster, int& width) {
    char32_t first = 0;
    const int len = ReadTextChar(cluster, first);
    if (len <= 0) {
        width = 1;
        return ' ';
    }
    const char32_t shown = ShownChar(first);
    if (shown != first) {
        // A control takes its own cell; what followed it (only CR LF has anything) is dropped.
        width = 1;
        return shown;
    }
    width = ClusterWidth(cluster) == 2 ? 2 : 1;
    if (static_cast<size_t>(len) == cluster.size() && CharWidth(first) != 0) return first;
    std::u32string cps;
    if (CharWidth(first) == 0) cps.push_back(0xA0);
    cps.push_back(first);
    cluster.remove_prefix(static_cast<size_t>(len));
    while (!cluster.empty()) {
        char32_t cp = 0;
        cluster.remove_prefix(static_cast<size_t>(ReadTextChar(cluster, cp)));
        // Only what joins the base may follow it in one cell; anything else would be drawn on
        // its own by the terminal and shift the row.
        if (ShownChar(cp) == cp) cps.push_back(cp);
    }
    return cps.size() == 1 ? cps.front() : Intern(cps, width == 2);
}

int CellWidth(char32_t c) {
    if (c == kWideTail) return 0;
    if (IsClusterHandle(c)) return (c & kWideHandle) ? 2 : 1;
    return CharWidth(c) == 2 ? 2 : 1;
}

std::u32string CellCodePoints(char32_t c) {
    if (c == kWideTail) return {};
    if (!IsClusterHandle(c)) return std::u32string(1, c);
    TClusterTable& t = Table();
    std::lock_guard lock(t.Mutex);
    const size_t i = c & (kWideHandle - 1);
    return i < t.Clusters.size() ? t.Clusters[i] : std::u32string(1, kReplacementChar);
}

void AppendCellText(std::string& out, char32_t c) {
    if (c == kWideTail) return;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
        return;
    }
    if (!IsClusterHandle(c)) {
        AppendUtf8(out, c);
        return;
    }
    for (char32_t cp : CellCodePoints(c)) AppendUtf8(out, cp);
}

void TScreenBuffer::Resize(int width, int height) {
    width_ = width < 1 ? 1 : width;
    height_ = height < 1 ? 1 : height;
    cells_.assign(static_cast<size_t>(width_) * height_, TCell{});
}

std::string TScreenBuffer::RowText(int y, int x, int count) const {
    std::string s;
    if (y < 0 || y >= height_) return s;
    const int end = std::min(width_, x + count);
    s.reserve(static_cast<size_t>(std::max(0, end - x)));
    for (int i = std::max(0, x); i < end; ++i) AppendCellText(s, At(i, y).Char);
    return s;
}
