#pragma once
// SIGTERM and SIGINT end the program the orderly way: the event loop stops
// and main's shut-down runs (windows deleted, render and playback threads
// joined, temporary folders emptied), at whatever moment of the start-up the
// signal comes. A second signal of the same kind ends the process at once.
class QCoreApplication;

// Catches the signals; call first in main. The handler only writes a byte
// into a pipe and marks the request.
void catchTerminationSignals();

// Watches the pipe from the application's event loop: a signal quits it.
// Call once the application object exists; a signal that came before is
// seen as soon as the event loop runs.
void watchTerminationSignals(QCoreApplication *app);

// True once a signal arrived: main skips an event loop that has not started.
bool terminationRequested();
