/*
 * Works on paths and names as plain text, without asking the file system. ExpandPath makes a path
 * absolute and SplitPath divides it for checks on its parts. DisplayName and DiskName convert
 * between bytes on disk and shown text, carrying bytes that are not valid UTF-8 as escape
 * characters.
 */
#include "tv/filepath.h"

#include <fnmatch.h>

#include <vector>

#include "sys/cp437.h"
#include "sys/unicode.h"

bool IsWild(std::string_view name) { return name.find_first_of("*?[") != std::string_view::npos; }

bool MatchWild(std::string_view pattern, std::string_view name) {
    // As "*" the pattern also matches names without a dot.
    if (pattern == "*.*") pattern = "*";
    std::string p(pattern), n(name);
    // FNM_PERIOD makes "*" pass over names such as ".profile"; ".*" finds them.
    return ::fnmatch(p.c_str(), n.c_str(), FNM_PERIOD) == 0;
}

std::string ExpandPath(std::string_view path, std::string_view dir, std::string_view home) {
    std::string p;
    // Only the plain home form is expanded; "~name" is treated as relative.
    if (path == "~" || path.starts_with("~/")) {
        p.assign(home);
        p.append("/");
        p.append(path.substr(1));
    } else if (!path.starts_with("/")) {
        p.assign(dir);
        p.append("/");
        p.append(path);
    } else {
        p.assign(path);
    }
    if (p.empty() || p[0] != '/') p.insert(p.begin(), '/');
    std::vector<std::string_view> parts;
    // The parts are views into p, so p must not change until out is built.
    std::string_view rest(p);
    while (!rest.empty()) {
        size_t slash = rest.find('/');
        std::string_view part = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (part.empty() || part == ".") continue;
        if (part == "..") {
            // At the root ".." has no effect. Elsewhere it removes the part before it, even a
            // symbolic link: "../x" in "/home/a/" gives "/home/x".
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string out;
    for (std::string_view part : parts) {
        out.push_back('/');
        out.append(part);
    }
    return out.empty() ? std::string("/") : out;
}

// The directory keeps its slash, so "/a/b" gives "/a/" and "b", and "/a/" gives an empty name.
// path must not view into dir, which is written first.
void SplitPath(std::string_view path, std::string& dir, std::string& name) {
    size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        dir.clear();
        name.assign(path);
    } else {
        dir.assign(path.substr(0, slash + 1));
        name.assign(path.substr(slash + 1));
    }
}

std::string DisplayName(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    while (!raw.empty()) {
        char32_t cp = 0;
        const int len = DecodeUtf8(raw, cp);
        if (len <= 0) {
            AppendTextChar(out, ByteEscape(static_cast<uint8_t>(raw[0])));
            // Skipping a single byte lets decoding resume at the next one, so valid text after a
            // bad byte survives.
            raw.remove_prefix(1);
            continue;
        }
        out.append(raw.substr(0, static_cast<size_t>(len)));
        raw.remove_prefix(static_cast<size_t>(len));
    }
    return out;
}

std::string DiskName(std::string_view typed) {
    std::string out;
    out.reserve(typed.size());
    while (!typed.empty()) {
        char32_t cp = 0;
        const int len = ReadTextChar(typed, cp);
        // An escape character turns back into its one byte; other characters are copied unchanged.
        if (IsByteEscape(cp))
            out.push_back(static_cast<char>(EscapedByte(cp)));
        else
            out.append(typed.substr(0, static_cast<size_t>(len)));
        typed.remove_prefix(static_cast<size_t>(len));
    }
    return out;
}
