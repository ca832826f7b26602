/*
 * Places characters and UTF-8 text into a row of cells, clipping at both edges. Text is cut into
 * grapheme clusters, and each visible one goes through PutCluster to SetCell, which keeps the two
 * halves of wide characters consistent. CStrLen measures with the same cluster helpers as the
 * drawing code, but without clipping.
 */
#include "tv/drawbuffer.h"

#include "sys/unicode.h"

namespace {

// Length of the cluster at the start of s, with a fast path for plain ASCII.
size_t NextCluster(std::string_view s) {
    const auto c = static_cast<unsigned char>(s[0]);
    // The next byte must be ASCII too, since a combining mark there would belong to this cluster;
    // '\r' is excluded because CR LF forms one cluster. s must not be empty.
    if (c < 0x80 && c != '\r' && (s.size() == 1 || static_cast<unsigned char>(s[1]) < 0x80))
        return 1;
    const size_t len = ClusterLength(s);
    // At least one byte, or the loops that strip clusters would never end.
    return len == 0 ? 1 : len;
}

int ClusterCells(std::string_view cluster) {
    // Matches PutCluster, which gives a lone byte one cell whether it is ASCII or invalid.
    if (cluster.size() == 1) return 1;
    int width = 1;
    (void)CellChar(cluster, width);
    return width;
}

}  // namespace

void TDrawBuffer::SetCell(int i, char32_t c, int width, uint8_t attr) {
    const int w = Width();
    if (i < 0 || i >= w) return;
    if (width == 2 && i + 1 >= w) {
        c = ' ';
        width = 1;
    }
    const int last = i + width - 1;
    // Both checks must read the old cells before they are overwritten: a tail at i loses its lead
    // at i - 1, and a tail after last loses its lead at last.
    if (cells_[i].Char == kWideTail && i > 0) cells_[i - 1].Char = ' ';
    if (last + 1 < w && cells_[last + 1].Char == kWideTail) cells_[last + 1].Char = ' ';
    cells_[i].Char = c;
    if (attr != 0) cells_[i].Attr = attr;
    if (width == 2) {
        cells_[i + 1].Char = kWideTail;
        cells_[i + 1].Attr = cells_[i].Attr;
    }
}

void TDrawBuffer::MoveChar(int indent, char32_t c, uint8_t attr, int count) {
    const char32_t shown = c == 0 ? 0 : ShownChar(c);
    for (int i = indent; i < indent + count && i < Width(); ++i) {
        if (i < 0) continue;
        if (shown != 0) {
            SetCell(i, shown, 1, attr);
        } else if (attr != 0) {
            cells_[i].Attr = attr;
        }
    }
}

int TDrawBuffer::PutCluster(int x, std::string_view cluster, uint8_t attr) {
    if (x < 0 || x >= Width() || cluster.empty()) return 0;
    int width = 1;
    const auto byte = static_cast<unsigned char>(cluster[0]);
    const char32_t c = cluster.size() > 1 ? CellChar(cluster, width)
                       : byte < 0x80      ? ShownChar(byte)
                                          : kReplacementChar;
    SetCell(x, c, width, attr);
    // SetCell has narrowed a wide character in the last cell to a space, so the count must follow.
    return x + width > Width() ? 1 : width;
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    int n = 0;
    while (!str.empty()) {
        const size_t len = NextCluster(str);
        const std::string_view cluster = str.substr(0, len);
        const int i = indent + n;
        if (i >= Width()) break;
        if (i < 0) {
            // A wide character cut by the left edge leaves a space in its second half.
            const int width = ClusterCells(cluster);
            if (i + width > 0) SetCell(0, ' ', 1, attr);
            // Clipped cells count as well, so indent + n stays the column of the next cluster: a
            // wide one at -1 blanks cell 0 and the next lands at 1.
            n += width;
        } else {
            n += PutCluster(i, cluster, attr);
        }
        str.remove_prefix(len);
    }
    return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    int n = 0;
    bool high = false;
    while (!str.empty()) {
        const size_t tilde = str.find('~');
        const std::string_view part = str.substr(0, tilde);
        // "~F~ile" gives an empty part, "F" with the high byte, then "ile" with the low one.
        n += MoveStr(indent + n, part,
                     high ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs));
        if (tilde == std::string_view::npos) break;
        high = !high;
        str.remove_prefix(tilde + 1);
    }
    return n;
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < Width()) cells_[indent].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, char32_t c) {
    if (indent < 0 || indent >= Width()) return;
    const char32_t shown = ShownChar(c);
    SetCell(indent, shown, CharWidth(shown) == 2 ? 2 : 1, 0);
}

int CStrLen(std::string_view str) {
    int n = 0;
    while (!str.empty()) {
        if (str[0] == '~') {
            str.remove_prefix(1);
            continue;
        }
        const size_t len = NextCluster(str);
        n += ClusterCells(str.substr(0, len));
        str.remove_prefix(len);
    }
    return n;
}
