// Starts another program of the suite as a process of its own, in the
// background and without arguments: no shell is involved, so nothing in
// the program's path can act as a command.  The program is out of the
// editor's session and reads nothing from its terminal, so that what ends
// the editor there (Control-C) leaves the program running.
#ifndef EDITOR_SHELL_LAUNCHER_H
#define EDITOR_SHELL_LAUNCHER_H

enum EdtLaunchResult {
    EdtLaunchStarted,
    // The program could not be run (not executable, not a program, no
    // process to be had).
    EdtLaunchFailed
};

// Runs the program at the path; the editor goes on at once, and reaps the
// program once it has ended while the toolkit's loop runs its timers.
EdtLaunchResult EdtLaunchProgram(const char* path);

#endif
