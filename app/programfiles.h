// The settings files of the settings directory ("tavio15.opt", "history.dat", "tool.dat",
// "inet.adr"): a damaged one is put aside as NAME.defekt before it is written anew, a file is
// written only when its content changed, and a failure to write is reported once per file,
// naming the file and the reason.
#pragma once

#include <string>
#include <vector>

#include "mailtools/damagedfile.h"

class TMailApp;

// One file to be brought up to date: its state, its name in the settings directory and the
// bytes it is to hold.
struct TProgramFileWrite {
    TProgramFileState* State = nullptr;
    std::string Name;
    std::string Bytes;
};

// Writes each file that does not hold its bytes yet (force: each one that is not kept), making
// the settings directory first. The failures not reported before go into one box unless quiet.
// True when no write failed.
bool WriteProgramFiles(TMailApp& app, const std::vector<TProgramFileWrite>& files,
                       bool force = false, bool quiet = false);

// For a file found damaged: puts it aside and leaves the report in state.Message, "NAME ist
// beschädigt;" then consequence, then where the old file went. A file that cannot be put aside
// is kept: never written over. Queues the showing of the report.
void SetAsideDamagedProgramFile(TMailApp& app, TProgramFileState& state, const std::string& name,
                                const std::string& consequence);
// For a file that is there but cannot be read: kept, and reported as for a damaged one.
void KeepUnreadableProgramFile(TMailApp& app, TProgramFileState& state, const std::string& name,
                               const std::string& consequence);
// Shows the waiting reports on the settings files, a box each.
void ShowProgramFileMessages(TMailApp& app);

// Start-up: the options and the histories from their files; a damaged file gives the defaults.
void LoadOptionsFile(TMailApp& app);
void LoadHistoryFile(TMailApp& app);
// The end of start-up: what the options and the histories hold now stands for their files, so
// that only a change made afterwards writes them.
void NoteSettingsLoaded(TMailApp& app);
// Writes the options and the histories when they changed (force: in any case), and with
// tools the tool file.
bool SaveSettings(TMailApp& app, bool force, bool tools, bool quiet = false);
