#include "spell/secondopinion.h"

#include <algorithm>

#include "sys/unicode.h"

namespace {
// Rejection ignores the case of the first letter, as the user's dictionary does.
std::string RejectionKey(std::string_view word) {
    std::string key(word);
    char32_t c = 0;
    const int len = ReadTextChar(key, c);
    if (len > 0) {
        std::string first;
        AppendTextChar(first, UpperChar(c));
        key.replace(0, static_cast<size_t>(len), first);
    }
    return key;
}
}  // namespace

TSecondOpinion::TSecondOpinion(std::unique_ptr<THunspellDictionary> dictionary)
    : dictionary_(std::move(dictionary)), present_(dictionary_ && dictionary_->Present()) {}

bool TSecondOpinion::Knows(std::string_view word) {
    if (!Usable() || word.empty()) return false;
    std::string key(word);
    if (auto it = known_.find(key); it != known_.end()) return it->second;
    bool known = !rejected_.contains(RejectionKey(word));
    if (known) {
        ++asked_;
        known = dictionary_->Spell(word);
    }
    known_.emplace(std::move(key), known);
    return known;
}

bool TSecondOpinion::KnowsAbbreviation(std::string_view letter) {
    if (!Usable()) return false;
    std::string word(letter);
    word += '.';
    return Knows(word);
}

const std::vector<std::string>& TSecondOpinion::Suggest(std::string_view word) {
    static const std::vector<std::string> kNone;
    if (!Usable()) return kNone;
    std::string key(word);
    if (auto it = suggestions_.find(key); it != suggestions_.end()) return it->second;
    std::vector<std::string> list;
    ++asked_;
    for (std::string& s : dictionary_->Suggest(word)) {
        if (s.empty() || s.front() == '-' || s.back() == '-' || s == word) continue;
        if (rejected_.contains(RejectionKey(s))) continue;
        if (std::find(list.begin(), list.end(), s) == list.end()) list.push_back(std::move(s));
    }
    return suggestions_.emplace(std::move(key), std::move(list)).first->second;
}

void TSecondOpinion::Reject(std::string_view word) {
    rejected_.insert(RejectionKey(word));
    known_.clear();
    suggestions_.clear();
}
