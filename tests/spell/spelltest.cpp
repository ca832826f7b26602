/*
 * Gives the spelling tests code page 437 text, a directory per test, whole files as strings and a
 * store's words as a list. TempDir comes first, and its result later goes to RemoveDir.
 */
#include "tests/spell/spelltest.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "sys/cp437.h"

std::string Cp437(std::string_view utf8) {
    std::string out;
    if (!Utf8ToCp437(utf8, out)) return "<not cp437>";
    return out;
}

std::string TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "tavio-spell-XXXXXX").string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer ending in zero.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) return {};
    return std::string(buf.data()) + "/";
}

void RemoveDir(const std::string& dir) {
    std::error_code ec;
    // Skips the empty path of a failed TempDir; the error code keeps remove_all from throwing.
    if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void WriteAll(const std::string& path, std::string_view data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

std::vector<std::string> AllWords(const TDictionary& d) {
    std::vector<std::string> words;
    for (int i = 0; i < d.BucketCount(); ++i)
        for (int j = 0; j < d.Bucket(i).Count(); ++j) words.emplace_back(d.Bucket(i).At(j));
    return words;
}
