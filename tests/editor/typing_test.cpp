// Typed and pasted characters go into a text in its own encoding: code page 437 with the
// replacements of the file-loading question for characters it lacks, or UTF-8 bytes in a text
// held as UTF-8. The key decoder makes the events from the bytes a terminal sends.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "editor/editorcontext.h"
#include "editor/filetexteditor.h"
#include "tv/driver/keydecoder.h"

namespace {

enum class TForm {
    Converted,  // a UTF-8 mail converted to code page 437, saved back as UTF-8
    Utf8Bytes,  // a UTF-8 file held byte for byte, typing as UTF-8
    Dos,        // a code page 437 file
};

struct TypingCase {
    TForm form;
    bool pasted;
    const char* typed;  // UTF-8, as the terminal sends it
    std::string buffer;
    std::string saved;
};

// The files: the same line in each form, the cursor at its start.
std::string FileOf(TForm form) {
    switch (form) {
        case TForm::Converted:
            return "Grüße\n";
        case TForm::Utf8Bytes:
            return "Grüße \xFF\n";  // one invalid byte: opened byte for byte
        case TForm::Dos:
            return "Gr\x81\xE1"
                   "e\r\n";
    }
    return {};
}

class TypingTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string t = (std::filesystem::temp_directory_path() / "tavio-type-XXXXXX").string();
        ASSERT_NE(::mkdtemp(t.data()), nullptr);
        dir = t + "/";
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    static std::string Read(const std::string& p) {
        std::ifstream f(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(f), {});
    }
    std::unique_ptr<TFileTextEditor> Open(TForm form) {
        const std::string path = dir + "text.txt";
        {
            std::ofstream f(path, std::ios::binary);
            f << FileOf(form);
        }
        auto e = std::make_unique<TFileTextEditor>(TRect(0, 0, 60, 10), nullptr, nullptr, nullptr,
                                                   path, true, SystemFiles(), &context);
        // The loader decides this for a mostly valid UTF-8 file opened byte for byte.
        if (form == TForm::Utf8Bytes) e->TypeUtf8 = true;
        return e;
    }
    // Sends the bytes through the key decoder into the editor, as typed or as a paste.
    static void Send(TTextEditor& editor, const std::string& bytes, bool pasted) {
        TKeyDecoder decoder;
        decoder.Feed(pasted ? "\x1b[200~" + bytes + "\x1b[201~" : bytes);
        TEvent ev;
        while (decoder.Next(ev, false)) editor.HandleEvent(ev);
    }
    static std::string Text(const TTextEditor& e) {
        std::string s;
        for (uint32_t i = 0; i < e.BufLen; ++i) s.push_back(static_cast<char>(e.BufChar(i)));
        return s;
    }

    std::string dir;
    // Every question is answered with cmCancel, as by the default dialog.
    TEditorContext context;
};

TEST_F(TypingTest, TypedAndPastedCharactersGoInInTheTextsOwnEncoding) {
    const std::string dosLine =
        "Gr\x81\xE1"
        "e\r\n";
    const std::string rawLine = "Grüße \xFF\r\n";
    const TypingCase cases[] = {
        // Converted UTF-8: code page 437 inside, replacements for what it lacks, UTF-8 saved.
        {TForm::Converted, false, "ä", "\x84" + dosLine, "äGrüße\n"},
        {TForm::Converted, false, "€", "EUR" + dosLine, "EURGrüße\n"},
        {TForm::Converted, true, "„ja“ – 5 € …", "\"ja\" - 5 EUR ..." + dosLine,
         "\"ja\" - 5 EUR ...Grüße\n"},
        {TForm::Converted, true, "Ő😀x", "\x99?x" + dosLine, "Ö?xGrüße\n"},
        {TForm::Converted, false, "§", "\x15" + dosLine, "§Grüße\n"},
        // Held as UTF-8 bytes: every character as its UTF-8 bytes, so the file stays UTF-8.
        {TForm::Utf8Bytes, false, "ä", "ä" + rawLine, "äGrüße \xFF\n"},
        {TForm::Utf8Bytes, false, "€", "€" + rawLine, "€Grüße \xFF\n"},
        {TForm::Utf8Bytes, true, "Öl „€“ 😀", "Öl „€“ 😀" + rawLine, "Öl „€“ 😀Grüße \xFF\n"},
        {TForm::Utf8Bytes, false, "§", "§" + rawLine, "§Grüße \xFF\n"},
        // A DOS text: code page 437 bytes, saved as they are.
        {TForm::Dos, false, "ä", "\x84" + dosLine, "\x84" + dosLine},
        {TForm::Dos, false, "€", "EUR" + dosLine, "EUR" + dosLine},
        {TForm::Dos, true, "ß – …", "\xE1 - ..." + dosLine, "\xE1 - ..." + dosLine},
    };
    const char* forms[] = {"converted UTF-8", "UTF-8 byte for byte", "DOS"};
    for (const TypingCase& c : cases) {
        const std::string name = std::string(forms[static_cast<int>(c.form)]) +
                                 (c.pasted ? ", pasted " : ", typed ") + c.typed;
        auto e = Open(c.form);
        ASSERT_TRUE(e->IsValid) << name;
        Send(*e, c.typed, c.pasted);
        EXPECT_EQ(Text(*e), c.buffer) << name;
        ASSERT_TRUE(e->Save()) << name;
        EXPECT_EQ(Read(dir + "text.txt"), c.saved) << name;
    }
}

// Overwriting in a text held as UTF-8 replaces a whole character, never half of one.
TEST_F(TypingTest, OverwriteInAUtf8TextTakesAWholeCharacter) {
    auto e = Open(TForm::Utf8Bytes);
    e->Overwrite = true;
    e->SetCurPtr(2, 0);  // before ü
    Send(*e, "ä€", false);
    EXPECT_EQ(Text(*e), "Grä€e \xFF\r\n");
}

}  // namespace
