#pragma once
// What `play` says in the terminal. A player should hear from the game only when something needs
// them: warnings and errors reach the terminal, every line goes to the log file in the data
// folder (its path is printed once at start), and `--verbose` or ROTORCITY_VERBOSE=1 shows all.
// With no display the game stops at once with one line instead of running unseen; after a crash
// or a fatal error the log's path and last lines are printed.
#include <string>

namespace app {

// True when `play` can open a window the player sees. An offscreen driver asked for through
// SDL_VIDEODRIVER counts (tests run the real loop that way); one SDL falls back to by itself
// does not.
bool DisplayReachable();
// The one line printed when there is none.
const char* NoDisplayLine();

// ROTORCITY_VERBOSE set to anything but "" or "0".
bool VerboseFromEnvironment();

// Sets the terminal's log level for play; call before the engine starts.
void StartPlayConsole(bool verbose);
// Prints the log file's path, and from here on a crash (a fatal signal, an exception nobody
// caught) prints that path and the log's last lines before the process ends.
void AnnounceLog(const std::string& logPath);
// A fatal error that ends play: the message, the log's path and its last lines.
void ReportFatal(const std::string& message);

}  // namespace app
