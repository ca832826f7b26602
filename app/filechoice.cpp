/*
 * Runs a modal file dialog whose record carries the wildcard in and the chosen name out.
 */
#include "app/filechoice.h"

#include <memory>

#include "app/mailapp.h"
#include "tv/filedialog.h"

bool ChooseFileToOpen(TMailApp& app, uint8_t historyId, uint16_t helpCtx, std::string& path) {
    uint16_t options = fdOpenButton | fdOKButton;
    if (app.Config.EditorOptions & eoChangeDir) options |= fdChangeDir;
    auto dialog = std::make_unique<TFileDialog>("*.*", std::string("Datei öffnen"),
                                                std::string("~N~ame"), options, historyId);
    dialog->HelpCtx = helpCtx;
    TFileDialogRec record{};
    record.Set("*.*");
    // On cancel path keeps the caller's value; any other closing command counts as a choice.
    if (app.ExecuteDialog(std::move(dialog), record) == cmCancel) return false;
    path = record.Str();
    return true;
}
