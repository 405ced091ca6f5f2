// kalderox's run on the real terminal, for main: the terminating signals
// watched, the terminal set up, the body run, the terminal restored on every
// way out, and an abnormal end turned into its one-line report and exit
// code 1 (the report is written after the terminal is back in cooked mode,
// so it stays readable).
#pragma once

#include <functional>

#include "platform/process.h"
#include "platform/terminal_console.h"

namespace kx {

// 0 when body returns, 1 after an abnormal end, the break key or a signal.
int RunWithTerminal(const std::function<void(TerminalConsole&)>& body);

// Lets the exec of proc (the hand-over) leave the terminal to the started
// program with the wait message still on it, and take it back when the
// exec fails.
void HandTerminalOverOnExec(PosixProcess& proc, TerminalConsole& con);

}  // namespace kx
