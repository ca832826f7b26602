// Typed and pasted characters go into the text as themselves (UTF-8), whatever the file's form;
// saving writes the file back in its own form with the typed text added, and asks once where the
// form cannot store a typed character. The key decoder makes the events from the bytes a
// terminal sends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editorcontext.h"
#include "editor/editordialog.h"
#include "editor/filetexteditor.h"
#include "sys/textfile.h"
#include "tv/driver/keydecoder.h"

namespace {

// An editor that takes every 8-bit file for a Windows text when asked to.
class TTypingEditor : public TFileTextEditor {
public:
    TTypingEditor(const std::string& name, bool windows, TEditorContext& context)
        : TFileTextEditor(TRect(0, 0, 60, 10), nullptr, nullptr, nullptr, name, context, false),
          windows_(windows) {
        isValid_ = LoadFile();
    }
    bool ReadAsWindowsText(std::string_view) override { return windows_; }

private:
    bool windows_;
};

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-type-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
        context.Dialog = [this](int code, const void* info) -> uint16_t {
            if (code != edUnstorableChars) return cmCancel;
            asked = *static_cast<const std::vector<TMissingChar>*>(info);
            return answer;
        };
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::unique_ptr<TTypingEditor> Open(const std::string& bytes, bool windows = false) {
        const std::string path = dir + "text.txt";
        {
            std::ofstream f(path, std::ios::binary);
            f << bytes;
        }
        return std::make_unique<TTypingEditor>(path, windows, context);
    }
    // Sends the bytes through the key decoder into the editor, as typed or as a paste.
    static void Send(TTextEditor& editor, const std::string& bytes, bool pasted) {
        TKeyDecoder decoder;
        decoder.Feed(pasted ? "\x1b[200~" + bytes + "\x1b[201~" : bytes);
        TEvent ev;
        while (decoder.Next(ev, false)) editor.HandleEvent(ev);
    }
    static std::string Text(const TTextEditor& e) { return e.GetText(0, e.BufLen()); }

    std::string dir;
    TEditorContext context;
    std::vector<TMissingChar> asked;
    uint16_t answer = cmCancel;
};

// The file-form table: open, type "Grüße € 👍" at the end, save.
TEST_F(TypingTest, TypedTextIsSavedInTheFilesOwnFormOrAskedAbout) {
    const std::string typed = "Grüße € 👍";
    struct Case {
        const char* name;
        std::string bytes;
        bool windows = false;
        // The bytes saved; for a form that cannot store € and 👍 the answers below apply.
        std::string saved;
        std::string asUtf8;        // answered "Als UTF-8 speichern"
        std::string withReplaced;  // answered "Mit Ersetzungen speichern"
    };
    const Case cases[] = {
        {"UTF-8", "Hallo Jürgen\n", false, "Hallo Jürgen\nGrüße € 👍", "", ""},
        {"UTF-8 with byte order mark", "\xEF\xBB\xBFHallo\r\n", false,
         "\xEF\xBB\xBFHallo\r\nGrüße € 👍", "", ""},
        {"UTF-8 with invalid bytes", "Grüße \xFF aus Köln\n", false,
         "Grüße \xFF aus Köln\nGrüße € 👍", "", ""},
        {"mixed line ends", "eins\r\nzwei\n", false, "eins\r\nzwei\nGrüße € 👍", "", ""},
        {"ASCII", "Hallo\n", false, "Hallo\nGrüße € 👍", "", ""},
        {"empty", "", false, "Grüße € 👍", "", ""},
        {"the mail", "„nur“ 12 € – Łukasz 👍\n", false, "„nur“ 12 € – Łukasz 👍\nGrüße € 👍", "", ""},
        {"code page 437",
         "Gr\x81\xE1"
         "e\r\n",
         false, "", "Grüße\r\nGrüße € 👍",
         "Gr\x81\xE1"
         "e\r\nGr\x81\xE1"
         "e EUR ?"},
        {"Windows-1252",
         "Gr\xFC\xDF"
         "e\n",
         true, "", "Grüße\nGrüße € 👍",
         "Gr\xFC\xDF"
         "e\nGr\xFC\xDF"
         "e \x80 ?"},
    };
    for (const Case& c : cases) {
        for (bool pasted : {false, true}) {
            for (uint16_t a : {cmYes, cmNo, cmCancel}) {
                const std::string name = std::string(c.name) + (pasted ? ", pasted" : ", typed") +
                                         ", answer " + std::to_string(a);
                if (!c.saved.empty() && a != cmYes) continue;
                auto e = Open(c.bytes, c.windows);
                ASSERT_TRUE(e->IsValid()) << name;
                e->SetCurPtr(e->BufLen(), 0);
                Send(*e, typed, pasted);
                ASSERT_EQ(Text(*e).substr(Text(*e).size() - typed.size()), typed) << name;
                asked.clear();
                answer = a;
                const bool saved = e->Save();
                if (!c.saved.empty()) {
                    EXPECT_TRUE(asked.empty()) << name;
                    EXPECT_TRUE(saved) << name;
                    EXPECT_EQ(Read(dir + "text.txt"), c.saved) << name;
                    continue;
                }
                ASSERT_EQ(asked.size(), c.windows ? 1u : 2u) << name;
                EXPECT_EQ(asked.back().Char, U'👍') << name;
                EXPECT_EQ(saved, a != cmCancel) << name;
                EXPECT_EQ(e->Modified(), a == cmCancel) << name;
                EXPECT_EQ(Read(dir + "text.txt"), a == cmYes  ? c.asUtf8
                                                  : a == cmNo ? c.withReplaced
                                                              : c.bytes)
                    << name;
                if (a == cmCancel) continue;
                // The window shows what the file holds, with the cursor still behind the
                // typed text; the replacements are one step to undo.
                EXPECT_EQ(Text(*e), DecodeText(Read(dir + "text.txt"), e->Format)) << name;
                EXPECT_EQ(e->CurPtr(), e->BufLen()) << name;
                if (a == cmNo) {
                    e->Undo();
                    EXPECT_TRUE(Text(*e).ends_with(typed)) << name;
                    EXPECT_TRUE(e->Modified()) << name;
                }
            }
        }
    }
}

// Overwriting replaces a whole character with its marks, never half of one.
TEST_F(TypingTest, OverwriteTakesAWholeCharacter) {
    auto e = Open(
        "Gru\xCC\x88\xC3\x9F"
        "e\n");
    e->SetOverwrite(true);
    e->SetCurPtr(2, 0);  // before u and its diaeresis
    Send(*e, "ä€", false);
    EXPECT_EQ(Text(*e), "Grä€e\r\n");
}

}  // namespace
