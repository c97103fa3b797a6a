// Running another program in the terminal the run was started from.
#pragma once

#include <string>
#include <vector>

#include "platform/host.h"

struct Platform;

// Runs the program through the host (traced as "RunChild" with its arguments): argv[0] is the
// program, the rest its arguments, each handed over as it is, never through a shell.
ChildRun RunChildProgram(Platform& sys, const std::vector<std::string>& argv);

// Whether standard input and output are a terminal a child can run in.
bool TerminalAtHand();
// Starts the program with the arguments (argv[0] looked up on the search path when it holds
// no slash), waits for it to end; interrupt and quit keys reach the child only meanwhile.
// NoTerminal without a terminal, NotStarted when it cannot be started.
ChildRun RunInTerminal(const std::vector<std::string>& argv);
