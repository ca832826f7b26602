// What the spell check and learning leave out of a mail: addresses of the web, e-mail addresses,
// angle brackets and the signature.
#include "spell/mailtokens.h"

#include <gtest/gtest.h>

#include "editor/editorcontext.h"
#include "editor/texteditor.h"
#include "spell/dictionary.h"
#include "spell/spellcheck.h"

namespace {

std::vector<std::string> Tokens(std::string_view line) {
    std::vector<TTokenRange> ranges;
    FindMailTokens(line, ranges);
    std::vector<std::string> out;
    for (const TTokenRange& r : ranges) out.emplace_back(line.substr(r.Start, r.End - r.Start));
    return out;
}

TEST(MailTokens, FindsAddressesAndBrackets) {
    using T = std::vector<std::string>;
    struct Case {
        const char* line;
        T tokens;
    };
    const Case cases[] = {
        {"Siehe https://example.org/Seite?x=1 bitte", {"https://example.org/Seite?x=1"}},
        {"auf www.vereinskasse.de/kontakt.", {"www.vereinskasse.de/kontakt."}},
        {"Schreib an anna.schaefer@example.org, danke", {"anna.schaefer@example.org"}},
        {"Von Anna <anna@example.org> und <1234@host>", {"<anna@example.org>", "<1234@host>"}},
        {"Link <https://example.org/a b>", {"<https://example.org/a b>"}},
        {"ftp://x und mailto:a@b.de", {"ftp://x", "mailto:a@b.de"}},
        {"kein Token: a < b, Zeit 10:30, www, @home, Wwwalter", {}},
        {"Antwort@ und www.", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Tokens(c.line), c.tokens) << c.line;
}

uint32_t Signature(std::string_view text, size_t gap) {
    std::span<const uint8_t> all(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return FindSignature(all.first(gap), all.subspan(gap), 0);
}

TEST(MailTokens, TheSignatureBeginsAtTheFirstLineDashDashSpace) {
    const std::string text = "Gruss\r\n--\r\n-- x\r\n> -- \r\n-- \r\nAnna\r\n-- \r\n";
    const size_t expected = (text.find("\r\n-- \r\n") + 2);
    for (size_t gap :
         {size_t{0}, size_t{5}, text.size() / 2, expected + 1, expected + 2, text.size()})
        EXPECT_EQ(Signature(text, gap), static_cast<uint32_t>(expected)) << "gap at " << gap;
    EXPECT_EQ(Signature("-- ", 1), 0u) << "alone, at the very end";
    EXPECT_EQ(Signature("Text --  \r\n", 4), 11u) << "none";
}

TEST(MailTokens, SpellCheckAndLearningLeaveThemOut) {
    TEditorContext context;
    TTextEditor editor(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, 1 << 16, context);
    const std::string text =
        "Hallo Fehlr, siehe https://exmple.org und mailto:anna@beispel.de\r\n"
        "an anna@beispel.de, www.vrein.de\r\n-- \r\nAnna Schfer\r\n";
    ASSERT_TRUE(editor.InsertText(text, false));
    editor.SetCurPtr(0, 0);
    TDictionary d;
    d.Reset("NONAME.WOB");
    for (const char* w : {"Hallo", "siehe", "und", "an"}) ASSERT_TRUE(d.Insert(w));
    std::vector<std::string> found;
    uint32_t from = 0;
    while (auto w = NextUnknownWord(editor, d, from, true)) {
        found.push_back(editor.GetText(w->Start, w->End));
        from = w->Start;
    }
    EXPECT_EQ(found, std::vector<std::string>{"Fehlr"});
    EXPECT_FALSE(NextUnknownWord(editor, d, static_cast<uint32_t>(text.find("Anna Schfer")), true))
        << "started inside the signature";
    TLearnOutcome learned = LearnWords(editor, d, true, nullptr, nullptr);
    EXPECT_EQ(learned.Count, 1) << "only Fehlr";
}

}  // namespace
