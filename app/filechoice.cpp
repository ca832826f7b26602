#include "app/filechoice.h"

#include <cstring>
#include <memory>
#include <vector>

#include "app/mailapp.h"
#include "tv/filedialog.h"

bool ChooseFileToOpen(uint8_t historyId, uint16_t helpCtx, std::string& path) {
    TMailApp* app = TMailApp::Instance();
    if (!app) return false;
    uint16_t options = fdOpenButton | fdOKButton;
    if (app->Config.EditorOptions & eoChangeDir) options |= fdChangeDir;
    auto dialog = std::make_unique<TFileDialog>("*.*", std::string("Datei öffnen"),
                                                std::string("~N~ame"), options, historyId);
    dialog->HelpCtx = helpCtx;
    std::vector<char> record(dialog->DataSize(), 0);
    record[0] = 3;
    std::memcpy(record.data() + 1, "*.*", 3);
    if (app->ExecuteDialog(dialog.release(), record.data()) == cmCancel) return false;
    path.assign(record.data() + 1, static_cast<unsigned char>(record[0]));
    return true;
}
