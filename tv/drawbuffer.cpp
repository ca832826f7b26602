#include "tv/drawbuffer.h"

#include "sys/cp437.h"
#include "sys/unicode.h"

void TDrawBuffer::MoveChar(int indent, uint8_t c, uint8_t attr, int count) {
    for (int i = indent; i < indent + count && i < Width(); ++i) {
        if (i < 0) continue;
        if (c != 0) cells_[i].Char = c;
        if (attr != 0) cells_[i].Attr = attr;
    }
}

int TDrawBuffer::MoveStr(int indent, std::string_view str, uint8_t attr) {
    int n = 0;
    for (char ch : str) {
        int i = indent + n;
        if (i >= Width()) break;
        if (i >= 0) {
            cells_[i].Char = static_cast<uint8_t>(ch);
            if (attr != 0) cells_[i].Attr = attr;
        }
        ++n;
    }
    return n;
}

int TDrawBuffer::MoveCStr(int indent, std::string_view str, uint16_t attrs) {
    int n = 0;
    bool high = false;
    for (char ch : str) {
        if (ch == '~') {
            high = !high;
            continue;
        }
        int i = indent + n;
        if (i >= Width()) break;
        if (i >= 0) {
            cells_[i].Char = static_cast<uint8_t>(ch);
            cells_[i].Attr = high ? static_cast<uint8_t>(attrs >> 8) : static_cast<uint8_t>(attrs);
        }
        ++n;
    }
    return n;
}

void TDrawBuffer::MoveBuf(int indent, const TCell* src, int count) {
    for (int k = 0; k < count; ++k) {
        int i = indent + k;
        if (i >= Width()) break;
        if (i >= 0) cells_[i] = src[k];
    }
}

void TDrawBuffer::PutAttribute(int indent, uint8_t attr) {
    if (indent >= 0 && indent < Width()) cells_[indent].Attr = attr;
}

void TDrawBuffer::PutChar(int indent, uint8_t c) {
    if (indent >= 0 && indent < Width()) cells_[indent].Char = c;
}

int TDrawBuffer::PutCluster(int x, std::string_view cluster, uint8_t attr) {
    char32_t c = 0;
    const int len = ReadTextChar(cluster, c);
    const int width = ClusterWidth(cluster);
    int code = '?';
    if (IsByteEscape(c)) {
        code = EscapedByte(c);
    } else if (c < 0x80) {
        code = static_cast<int>(c);
    } else if (static_cast<size_t>(len) == cluster.size()) {
        const int mapped = UnicodeToCp437(c);
        if (mapped >= 0) code = mapped;
    }
    for (int i = 0; i < width; ++i) {
        if (x + i < 0 || x + i >= Width()) continue;
        cells_[x + i].Char = i == 0 ? static_cast<uint8_t>(code) : ' ';
        if (attr != 0) cells_[x + i].Attr = attr;
    }
    return width;
}

int CStrLen(std::string_view str) {
    int n = 0;
    for (char ch : str)
        if (ch != '~') ++n;
    return n;
}
