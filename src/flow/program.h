// kalderox's flow: the return path when control comes back from the
// load-capacity module (Mode 3), otherwise the cycle start menu -> new
// calculation or load -> results -> save -> load-capacity question.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

void RunProgram(Io& io, GearSet& g);

}  // namespace kx
