// kalderox's flow: the return path when control comes back from the
// load-capacity module (Mode 3), otherwise the cycle start menu -> new
// calculation or load -> results -> save -> load-capacity question, until
// the user hands over to the module.
#pragma once

#include <string_view>

#include "gear/dataset.h"
#include "platform/io.h"
#include "platform/process.h"

namespace kx {

// Ends only by the hand-over (which replaces the program) or by an
// AbnormalEnd. `module_text`: the module's own lines of a returned state,
// handed to the module again on the return path.
[[noreturn]] void RunProgram(Io& io, Process& proc, GearSet& g, std::string_view module_text = {});

}  // namespace kx
