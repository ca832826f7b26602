#include "app/translate.h"

#include <optional>

#include "app/mailapp.h"
#include "app/spelldialogs.h"
#include "spell/translation.h"
#include "tv/msgbox.h"
#include "tv/waitbox.h"

void Translate(TMailApp& app) {
    std::string path = app.DataFile("uebers.txt");
    TTranslationFile list;
    if (path.empty() || !list.Open(path).Ok()) return;
    std::optional<std::string> word = RunTranslateDialog();
    if (!word) return;
    TTranslationResult result;
    {
        TWaitBoxShown wait(
            std::string("\x03"
                        "Bitte warten..."));
        result = list.Find(*word);
    }
    if (result.Found)
        RunTranslationResult(*word, result.Translations);
    else
        MessageBox(std::string("\x03Kein Übersetzung gefunden"), mfInformation | mfOKButton);
}
