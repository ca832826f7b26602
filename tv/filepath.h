// File names as the file dialog handles them: wildcards, absolute paths, and the two forms of a
// name (the bytes on disk, and the UTF-8 text on the screen).
#pragma once

#include <string>
#include <string_view>

// Whether name holds a wildcard character ('*', '?' or '[').
bool IsWild(std::string_view name);
// Whether name matches pattern as the shell matches file names: case-sensitive, and a leading '.'
// only by a leading '.'. "*.*" matches every name, as it did on DOS.
bool MatchWild(std::string_view pattern, std::string_view name);
// The absolute form of path: "~" and "~/…" start at home, a relative path at dir (absolute);
// "." and ".." are folded by name and repeated '/' dropped. No trailing '/' except for "/".
std::string ExpandPath(std::string_view path, std::string_view dir, std::string_view home);
// Splits at the last '/': dir keeps the '/', name is the rest.
void SplitPath(std::string_view path, std::string& dir, std::string& name);
// How a name's bytes appear on the screen: valid UTF-8 as it is, any other byte as its escape
// (shown as the byte's code page 437 glyph), so no name is garbled and none is lost.
std::string DisplayName(std::string_view raw);
// The bytes on disk a typed or shown name stands for: its UTF-8 with escapes turned back into
// their bytes.
std::string DiskName(std::string_view typed);
