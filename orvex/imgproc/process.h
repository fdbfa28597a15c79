// Running outside programs and waiting for them.
//
// `system` hands a command text to /bin/sh.  It exists for the fixed command
// texts that the tool composes itself; a text that holds anything a user typed
// or a file name must never be given to it.  Such commands go through
// `run_program`, which starts the program from an argument vector and so never
// lets a name be read as shell syntax.
#pragma once

#include <string>
#include <vector>

namespace orvex {

// Runs `command` with "/bin/sh -c" and waits for it.  Returns the child's wait
// status (a command ending with status 3 gives 768), 1 for a null command, -1
// when the child cannot be created or waited for; a child whose shell cannot
// be started ends with status 127.
int system(const char* command);

// Runs the program argv[0], found through PATH, with the arguments argv, and
// waits for it.  Returns the wait status as `system` does, -1 for an empty
// vector or when the child cannot be created or waited for; a program that
// cannot be started ends its child with status 127.
int run_program(const std::vector<std::string>& argv);

// Why a program failed, from the status `system` or `run_program` gave, to
// follow its name: "exited with status 1", "was ended by signal 9 (Killed)",
// or for -1 "could not be started: " and the system's text of errno.
std::string failure_reason(int status);

}  // namespace orvex
