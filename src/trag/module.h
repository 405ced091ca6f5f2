// The load-capacity module: the program kalderox starts as "Trag.Chn" with
// KALDEROX_STATE naming the state file and KALDEROX_PROGRAM naming itself
// (docs/load-capacity-module.md). It computes the mesh it was handed with
// the load data typed in its forms, or, when kalderox hands over again
// after a return (Mode 3), with the load data it handed back with the
// state (a state without them: those stored in Trag.Dat), without asking.
// The pages, then the save of Trag.Dat (a failure is told, the session goes
// on), the printout, and the way back: new load data, a new face width
// handed back to kalderox, or the end. It writes the state only to hand
// back, and never Geo.Dat.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "platform/io.h"
#include "platform/process.h"

namespace kx {

// The state as handed over: read through the state codec and judged by
// the plausibility check of every set from outside; the module's own lines
// go to `module_text`. A state that cannot be read, does not parse or is
// implausible ends the module (AbnormalEnd), before anything is shown or
// written.
GearSet ReadHandedState(FileSystem& fs, const std::string& state_path, std::string* module_text = nullptr);

// Returns when the user ends the module; does not return when it hands
// back (the exec) or ends abnormally.
void RunLoadModule(Io& io, Process& proc, const std::string& state_path, const std::string& program);

}  // namespace kx
