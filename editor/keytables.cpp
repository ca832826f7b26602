#include "editor/keytables.h"

#include "editor/editorcommands.h"

namespace {

constexpr TKeyPair kFirstKeys[] = {
    {0x0001, cmWordLeft},         // Ctrl+A
    {0x0003, cmPageDown},         // Ctrl+C
    {0x0004, cmCharRight},        // Ctrl+D
    {0x0005, cmLineUp},           // Ctrl+E
    {0x0006, cmWordRight},        // Ctrl+F
    {0x0007, cmDelChar},          // Ctrl+G
    {0x0008, cmBackSpace},        // Ctrl+H, Backspace
    {0x000B, kbPrefixTable | 2},  // Ctrl+K
    {0x000C, cmSearchAgain},      // Ctrl+L
    {0x000D, cmNewLine},          // Ctrl+M, Enter
    {0x000F, cmIndentMode},       // Ctrl+O
    {0x0011, kbPrefixTable | 1},  // Ctrl+Q
    {0x0012, cmPageUp},           // Ctrl+R
    {0x0013, cmCharLeft},         // Ctrl+S
    {0x0014, cmDelWord},          // Ctrl+T
    {0x0015, cmUndo},             // Ctrl+U
    {0x0016, cmInsMode},          // Ctrl+V
    {0x0017, cmRedo},             // Ctrl+W: "Wiederherstellen"
    {0x0018, cmLineDown},         // Ctrl+X
    {0x0019, cmDelLine},          // Ctrl+Y
    {0x001A, cmUndo},             // Ctrl+Z, what users of other editors try first
    {kbLeft, cmCharLeft},
    {kbRight, cmCharRight},
    {kbCtrlLeft, cmWordLeft},
    {kbCtrlRight, cmWordRight},
    {kbHome, cmLineStart},
    {kbEnd, cmLineEnd},
    {kbUp, cmLineUp},
    {kbDown, cmLineDown},
    {kbPgUp, cmPageUp},
    {kbPgDn, cmPageDown},
    {kbCtrlPgUp, cmTextStart},
    {kbCtrlPgDn, cmTextEnd},
    // Not in the classic tables; what users of other editors try first.
    {kbCtrlHome, cmTextStart},
    {kbCtrlEnd, cmTextEnd},
    {kbIns, cmInsMode},
    {kbDel, cmDelChar},
    {kbShiftIns, cmPaste},
    {kbShiftDel, cmCut},
    {kbCtrlIns, cmCopy},
    {kbCtrlDel, cmClear},
    {kbAltBack, cmUndo},
};
static_assert(std::size(kFirstKeys) == 42);

constexpr TKeyPair kQuickKeys[] = {
    {'A', cmReplace},  {'C', cmTextEnd},   {'D', cmLineEnd},   {'F', cmFind},
    {'H', cmDelStart}, {'R', cmTextStart}, {'S', cmLineStart}, {'Y', cmDelEnd},
};

constexpr TKeyPair kBlockKeys[] = {
    {'B', cmStartSelect}, {'C', cmPaste}, {'H', cmHideSelect}, {'K', cmCopy}, {'Y', cmCut},
};

}  // namespace

const TKeyTable EditorKeyTables[3] = {kFirstKeys, kQuickKeys, kBlockKeys};

uint16_t ScanKeyTable(TKeyTable table, uint16_t keyCode) {
    for (const TKeyPair& pair : table) {
        bool anyScan = (pair.Key >> 8) == 0;
        if (anyScan ? (pair.Key & 0xFF) == (keyCode & 0xFF) : pair.Key == keyCode)
            return pair.Result;
    }
    return 0;
}
