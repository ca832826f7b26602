// Editors that are given different contexts share nothing: each has its own clipboard, search
// state and dialogs.
#include "editor/editorcontext.h"

#include <gtest/gtest.h>

#include <memory>

#include "editor/search.h"
#include "tests/editor/editortest.h"

namespace {

TEST(EditorContext, EditorsOfDifferentContextsShareNeitherClipboardNorSearch) {
    TEditorContext first;
    TEditorContext second;
    auto firstClip =
        std::make_unique<TGrowingEditor>(TRect(0, 0, 10, 3), nullptr, nullptr, nullptr, &first);
    TGrowingEditor secondClip(TRect(0, 0, 10, 3), nullptr, nullptr, nullptr, &second);
    first.Clipboard = firstClip.get();
    second.Clipboard = &secondClip;
    TGrowingEditor a(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, &first);
    TGrowingEditor b(TRect(0, 0, 40, 10), nullptr, nullptr, nullptr, &second);
    Load(a, "eins zwei");
    Load(b, "drei zwei");

    a.SetSelect(0, 4, false);
    ASSERT_TRUE(a.ClipCopy());
    EXPECT_EQ(TextOf(*firstClip), "eins");
    EXPECT_EQ(TextOf(secondClip), "");
    EXPECT_TRUE(a.Meets(TCommandNeed::ClipboardText));
    EXPECT_FALSE(b.Meets(TCommandNeed::ClipboardText));
    b.ClipPaste();
    EXPECT_EQ(TextOf(b), "drei zwei");
    EXPECT_TRUE(firstClip->IsClipboard());
    EXPECT_TRUE(secondClip.IsClipboard());

    first.Dialog = [](int code, const void* info) -> uint16_t {
        if (code != edFind) return cmCancel;
        static_cast<TFindDialogRec*>(const_cast<void*>(info))->Find.Set("zwei");
        return cmOK;
    };
    std::vector<int> secondCodes;
    second.Dialog = [&](int code, const void*) -> uint16_t {
        secondCodes.push_back(code);
        return cmCancel;
    };
    a.SetSelect(0, 0, false);
    Find(a);
    EXPECT_EQ(a.SelStart(), 5u);
    EXPECT_EQ(first.FindStr, "zwei");
    EXPECT_EQ(second.FindStr, "");
    // Searching again in b goes on with b's own (empty) search text, which matches at its cursor.
    DoSearchReplace(b);
    EXPECT_FALSE(b.HasSelection());
    EXPECT_EQ(b.CurPtr(), 0u);
    EXPECT_TRUE(secondCodes.empty());

    // A clipboard that goes leaves only its own context without one.
    firstClip.reset();
    EXPECT_EQ(first.Clipboard, nullptr);
    EXPECT_EQ(second.Clipboard, &secondClip);
    EXPECT_FALSE(a.ClipCopy());
}

}  // namespace
