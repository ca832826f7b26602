/*
 * Checks words and finds suggestions with Hunspell, taking and giving UTF-8 whatever encoding the
 * dictionary uses. Spell and Suggest both go through Load, which opens the dictionary at the first
 * call and remembers the outcome. Words pass through converter_ on the way in and suggestions on
 * the way back; without a converter they are used unchanged. Suggest asks the instance without
 * n-gram suggestions first and builds a second one from the original affix file only when that
 * finds nothing.
 */
#include "spell/hunspelldictionary.h"

#include <iconv.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
#include <hunspell/hunspell.hxx>
#include <iterator>

namespace {
// Ignores case and hyphens, so "utf-8" and "UTF8" both match.
bool IsUtf8Name(std::string name) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
    return name == "UTF8";
}

// A copy of the affix file that tells Hunspell to make no n-gram suggestions, in the temporary
// directory; empty when it cannot be written. The caller removes it once Hunspell has read it.
std::string QuickAffixCopy(const std::string& affPath) {
    std::ifstream in(affPath, std::ios::binary);
    if (!in) return {};
    std::string tmpl = "/tmp/tavio-aff-XXXXXX";
    if (const char* dir = std::getenv("TMPDIR"); dir && *dir)
        tmpl = std::string(dir) + "/tavio-aff-XXXXXX";
    // mkstemp creates the file and writes its real name over the X's in tmpl, which is the path
    // returned below.
    const int fd = ::mkstemp(tmpl.data());
    if (fd < 0) return {};
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The last setting of an option counts.
    text += "\nMAXNGRAMSUGS 0\n";
    bool ok = !in.bad();
    // write may take only part of the text, so the loop goes on from where it stopped.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        ok = n > 0;
        if (ok) done += static_cast<size_t>(n);
    }
    // close stands first so that it runs even after a failed write; its own error counts as well.
    ok = ::close(fd) == 0 && ok;
    if (!ok) {
        ::unlink(tmpl.c_str());
        return {};
    }
    return tmpl;
}

// stat follows symbolic links, so a link to a regular file counts.
bool IsFile(const std::string& path) {
    struct stat st {};
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Converts all of in through cd; false when a character has no place in the target encoding.
bool Convert(iconv_t cd, std::string_view in, std::string& out) {
    out.clear();
    // Puts the descriptor back into its initial state, since an earlier conversion may have
    // stopped halfway.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char buf[256];
    while (srcLeft > 0) {
        char* dst = buf;
        size_t dstLeft = sizeof buf;
        const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buf, static_cast<size_t>(dst - buf));
        // E2BIG only means that buf is full; src and srcLeft have moved on and the next round
        // continues. 600 ASCII characters into a single-byte encoding take rounds of 256, 256 and
        // 88.
        if (r == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
}
}  // namespace

// The two directions between UTF-8 and the dictionary's own encoding.
class THunspellDictionary::TConverter {
public:
    explicit TConverter(const std::string& encoding)
        : to_(iconv_open(encoding.c_str(), "UTF-8")),
          from_(iconv_open("UTF-8", encoding.c_str())) {}
    ~TConverter() {
        if (Valid()) {
            iconv_close(to_);
            iconv_close(from_);
        } else {
            // One direction may have opened while the other failed; only the open one is closed.
            if (to_ != kNone) iconv_close(to_);
            if (from_ != kNone) iconv_close(from_);
        }
    }
    // A copy would close the same descriptors a second time.
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;
    bool Valid() const { return to_ != kNone && from_ != kNone; }
    bool To(std::string_view in, std::string& out) const { return Convert(to_, in, out); }
    // Empty when the word cannot be converted; Suggest leaves such entries out.
    std::string From(std::string_view in) const {
        std::string out;
        if (!Convert(from_, in, out)) out.clear();
        return out;
    }

private:
    static inline const iconv_t kNone = reinterpret_cast<iconv_t>(-1);
    iconv_t to_, from_;
};

std::string AffixEncoding(const std::string& affPath) {
    std::ifstream in(affPath, std::ios::binary);
    std::string line;
    // The SET line belongs near the top; a file without one is in Hunspell's default.
    for (int n = 0; n < 200 && std::getline(in, line); ++n) {
        // The blank after SET is required, so a longer keyword with the same beginning does not
        // match.
        if (line.rfind("SET", 0) != 0 || line.size() < 4 ||
            !std::isspace(static_cast<unsigned char>(line[3])))
            continue;
        size_t b = line.find_first_not_of(" \t", 3);
        if (b == std::string::npos) break;
        // Stopping at CR keeps it out of the name in files with CR LF: "SET ISO8859-15" gives
        // "ISO8859-15" either way.
        size_t e = line.find_first_of(" \t\r", b);
        return line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    }
    return "ISO8859-1";
}

THunspellDictionary::THunspellDictionary(std::string affPath, std::string dicPath)
    : affPath_(std::move(affPath)), dicPath_(std::move(dicPath)) {}

THunspellDictionary::~THunspellDictionary() = default;

bool THunspellDictionary::Present() const { return IsFile(affPath_) && IsFile(dicPath_); }

bool THunspellDictionary::Load() {
    if (tried_) return hunspell_ != nullptr;
    // Set before anything can fail, so a missing or unusable dictionary is not tried again for
    // every word.
    tried_ = true;
    if (!Present()) return false;
    const std::string encoding = AffixEncoding(affPath_);
    if (!IsUtf8Name(encoding)) {
        converter_ = std::make_unique<TConverter>(encoding);
        if (!converter_->Valid()) {
            converter_.reset();
            return false;
        }
    }
    const std::string quick = QuickAffixCopy(affPath_);
    try {
        // Without the quick copy the original affix file serves, and quick_ stays false.
        hunspell_ = std::make_unique<Hunspell>(quick.empty() ? affPath_.c_str() : quick.c_str(),
                                               dicPath_.c_str());
        quick_ = !quick.empty();
    } catch (...) {
        hunspell_.reset();
    }
    if (!quick.empty()) ::unlink(quick.c_str());
    return hunspell_ != nullptr;
}

bool THunspellDictionary::ToDictionary(std::string_view word, std::string& out) const {
    if (!converter_) {
        out.assign(word);
        return true;
    }
    return converter_->To(word, out);
}

std::string THunspellDictionary::FromDictionary(const std::string& word) const {
    return converter_ ? converter_->From(word) : word;
}

// False also when the dictionary cannot be loaded or its encoding has no form for the word, not
// only for a misspelling.
bool THunspellDictionary::Spell(std::string_view word) {
    std::string w;
    if (!Load() || !ToDictionary(word, w)) return false;
    return hunspell_->spell(w);
}

std::vector<std::string> THunspellDictionary::Suggest(std::string_view word) {
    std::vector<std::string> result;
    std::string w;
    if (!Load() || !ToDictionary(word, w)) return result;
    std::vector<std::string> found = hunspell_->suggest(w);
    // With quick_ false, hunspell_ already uses the original settings and a second instance would
    // find nothing more. fullTried_ limits the costly build to one attempt, even if it fails.
    if (found.empty() && quick_) {
        if (!fullTried_) {
            fullTried_ = true;
            try {
                full_ = std::make_unique<Hunspell>(affPath_.c_str(), dicPath_.c_str());
            } catch (...) {
                full_.reset();
            }
        }
        if (full_) found = full_->suggest(w);
    }
    for (const std::string& s : found) {
        std::string u = FromDictionary(s);
        if (!u.empty()) result.push_back(std::move(u));
    }
    return result;
}
