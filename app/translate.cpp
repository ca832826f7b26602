#include "app/translate.h"

#include <optional>

#include "app/mailapp.h"
#include "app/spelldialogs.h"
#include "app/texts.h"
#include "spell/translation.h"
#include "tv/msgbox.h"
#include "tv/waitbox.h"

void Translate(TMailApp& app) {
    std::string path = app.DataFile("uebers.txt");
    TTranslationFile list;
    if (path.empty() || list.Open(path) != 0) return;
    std::optional<std::string> word = RunTranslateDialog();
    if (!word) return;
    TTranslationResult result;
    {
        TWaitBoxShown wait(
            Cp("\x03"
               "Bitte warten..."));
        result = list.Find(*word);
    }
    if (result.Found)
        RunTranslationResult(*word, result.Translations);
    else
        MessageBox(Cp("\x03Kein Übersetzung gefunden"), mfInformation | mfOKButton);
}
