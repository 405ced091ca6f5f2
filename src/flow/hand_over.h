// The hand-over to the load-capacity module "Trag.Chn" and the way back.
//
// kalderox writes its whole state to the state file "Kalderox.Zst" in the
// working directory and replaces itself by ./Trag.Chn (without one there,
// by the kalderox-trag installed beside it), with KALDEROX_STATE
// naming the state file and KALDEROX_PROGRAM naming kalderox's executable.
// The module gives control back by writing the state file with Mode = 3 and
// executing KALDEROX_PROGRAM with KALDEROX_STATE still set. The protocol is
// documented in docs/load-capacity-module.md.
#pragma once

#include <string>
#include <string_view>

#include "files/state_file.h"
#include "gear/dataset.h"
#include "platform/io.h"
#include "platform/process.h"

namespace kx {

inline constexpr const char* kChainFile = "Trag.Chn";
// The module as installed beside kalderox's executable.
inline constexpr const char* kModuleProgram = "kalderox-trag";

// Wait message, state file (with the module's own lines given back, see
// state_file.h), exec of the module: Trag.Chn in the working directory,
// whatever it is, else kModuleProgram beside the executable. Does not
// return; a module that cannot be started ends the program (AbnormalEnd;
// with neither of the two, the report names Trag.Chn).
[[noreturn]] void HandOver(Io& io, Process& proc, const GearSet& g, std::string_view module_text = {});

// At program entry: when `state_path` is not empty (KALDEROX_STATE was set
// by a module giving control back), reads the state it names into g. A state
// file that cannot be read (no regular file, larger than StateFileLimit()),
// does not parse, or holds a set that fails ImplausibleValue, as it stands
// or, with Mode = 3, after the return path's new overlap ratios, or fails
// CheckConsistency (gear/consistency.h), ends the program (AbnormalEnd)
// with g unchanged. The module's own lines of the state go to
// `module_text`, for the next hand-over.
void TakeReturnedState(FileSystem& fs, const std::string& state_path, GearSet& g, std::string* module_text = nullptr);

}  // namespace kx
