// TMailEditor's mail text tools: quoting, special characters, Rot13, UUencode, Windows texts
// and the header lines on loading.
#include <algorithm>
#include <cerrno>

#include "app/commands.h"
#include "app/editordialogs.h"
#include "app/filechoice.h"
#include "app/helpcontexts.h"
#include "app/mailapp.h"
#include "app/maileditor.h"
#include "app/quotedialog.h"
#include "editor/editordialog.h"
#include "editor/progress.h"
#include "mailtools/quote.h"
#include "mailtools/rot13.h"
#include "mailtools/specialchars.h"
#include "mailtools/textreplace.h"
#include "mailtools/uuencode.h"
#include "mailtools/windowschars.h"
#include "sys/cp437.h"
#include "sys/files.h"
#include "sys/memory.h"
#include "sys/textfile.h"
#include "tv/msgbox.h"

namespace {

bool SkipQuotes(const TConfig& config) { return (config.SpecialOptions & soSkipQuotes) != 0; }

// The name a uuencoded file gets in its header line: the last part of its path, as the text
// holds it (a byte that is no UTF-8 as an escape, so that saving gives the name's bytes back).
std::string HeaderName(const std::string& path) {
    return DecodeText(path.substr(path.rfind('/') + 1), TTextFormat{.LfOnly = false});
}

}  // namespace

void TMailEditor::QuoteSelection() {
    if (!HasSelection()) return;
    std::string prefix(DefaultQuotePrefix);
    if (!AskQuotePrefix(app_, prefix)) return;
    if (QuoteLines(*this, std::string(prefix))) TrackCursor(false);
}

void TMailEditor::ReplaceSpecial() {
    if (!FindSpecialChars(*this, SkipQuotes(app_.Config))) {
        MessageBox(std::string("\x03Keine deutschen Sonderzeichen gefunden"),
                   mfInformation | mfOKButton);
        return;
    }
    if (ReplaceSpecialChars(*this, SkipQuotes(app_.Config))) TrackCursor(false);
}

void TMailEditor::UUEncodeFile() {
    std::string path;
    if (!ChooseFileToOpen(app_, hiUUEncodeFile, hcUUEncode, path)) return;
    // Room for the text in the editor, and in memory beside the file's bytes.
    const uint64_t room = std::min<uint64_t>(TGapBuffer::MaxSize - BufLen(), AvailableMemory() / 2);
    std::string text;
    const int err = ::UUEncodeFile(path, HeaderName(path), room, text).Error;
    if (err == ENOMEM) {
        CallEditorDialog(edOutOfMemory);
        return;
    }
    if (err != 0) {
        const TFileErrorInfo info{
            .Kind = edReadError, .FileName = path, .Error = err, .KeptCopy = {}};
        CallEditorDialog(edFileError, &info);
        return;
    }
    // The lines start on a line of their own behind the cursor's line.
    const uint32_t at = LineEnd(CurPtr());
    Lock();
    if (ReplaceRange(*this, at, at, "\r\n" + text)) TrackCursor(false);
    Unlock();
}

bool TMailEditor::LoadFile() {
    graphicsRefused_ = false;
    const bool ok = TFileTextEditor::LoadFile();
    if (!graphicsRefused_) {
        SetCurPtr(MailHeader().Body(), 0);
        TrackCursor(false);
    }
    return ok;
}

bool TMailEditor::ReadAsWindowsText(std::string_view fileBytes) {
    if (!(app_.Config.EditorOptions & eoWindowsConversion)) return false;
    TProgressScope progress(Context(), "Suche Windows-Umlaute...");
    TGraphicsScanner scanner;
    for (size_t done = 0; done < fileBytes.size() && !scanner.Graphics();) {
        const std::string_view piece = fileBytes.substr(done, PieceSize);
        scanner.Feed(piece);
        done += piece.size();
        progress.Step(fileBytes.size(), done);
    }
    if (!scanner.Found()) return false;
    if (scanner.Graphics() &&
        MessageBox(std::string("\x03"
                               "Die Datei scheint Grafik-Zeichen zu enthalten !\r\x03"
                               "Windows-Umlaute trotzdem Ersetzen ?"),
                   mfWarning | mfYesButton | mfNoButton) != cmYes) {
        graphicsRefused_ = true;
        return false;
    }
    return true;
}

bool TMailEditor::Valid(uint16_t command) {
    if (command == cmValid) return IsValid();
    // Abbruch at the special-character question keeps the window without a second question.
    if (!SpecialCharsValid()) return false;
    return TFileTextEditor::Valid(command);
}

bool TMailEditor::SpecialCharsValid() {
    if (!(app_.Config.SpecialOptions & soWarnOnExit) || IsClipboard()) return true;
    // The warning is for DOS texts that must stay 7-bit; a UTF-8 or Windows text goes out as MIME,
    // which carries umlauts, and must not be rewritten by a hasty Enter.
    if (Format.Utf8 || Format.Windows) return true;
    if (!FindSpecialChars(*this, SkipQuotes(app_.Config))) return true;
    const std::string name = FileName.empty() ? std::string("Unbenannt") : ShortFileName(FileName);
    const uint16_t answer =
        MessageBox(std::string("\x03%s enthält Sonderzeichen.\r\x03"
                               "Ersetzen und speichern ?"),
                   {name}, mfInformation | mfYesButton | mfNoButton | mfCancelButton | mfDefaultNo);
    if (answer == cmCancel) return false;
    if (answer != cmYes) return true;
    // A failed replacement or save keeps the window; the ordinary save question follows.
    return ReplaceSpecialChars(*this, SkipQuotes(app_.Config)) && IsValid() && Save();
}
