// kalderox's flow: the return path when control comes back from the
// load-capacity module (Mode 3), otherwise the cycle start menu -> new
// calculation or load -> results -> save -> load-capacity question, until
// the user hands over to the module.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"
#include "platform/process.h"

namespace kx {

// Ends only by the hand-over (which replaces the program) or by an
// AbnormalEnd.
[[noreturn]] void RunProgram(Io& io, Process& proc, GearSet& g);

}  // namespace kx
