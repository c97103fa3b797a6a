// Termination and hang-up signals, turned into an orderly end of the run: the handler only
// notes the signal, and the window host ends the run at its next poll, so that the program
// can keep the unsaved drawing before it goes.
#pragma once

// Installs the handlers for SIGTERM and SIGHUP (a second such signal ends the process as
// usual), and lets writes to a broken connection fail rather than end the process.
void CatchEndSignals();
// The display's connection: when the program has not come to its poll shortly after a
// termination signal (it waits on a display that stopped answering), the connection is shut
// down, so that the wait ends with the display lost.
void WatchDisplayConnection(int connection);
void StopWatchingDisplay();
// A write past the file size limit of the run (ulimit -f) fails like one on a full disk,
// instead of ending the process with the unsaved drawing.
void IgnoreFileSizeSignal();
// The signal that asked the run to end, 0 while none did.
int EndSignalCaught();
