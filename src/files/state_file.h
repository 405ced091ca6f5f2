// The state file that carries the whole program state across a hand-over to
// the load-capacity module and back: every variable of the gear data set,
// exactly (reals as hexadecimal floating point, texts as the hex codes of
// their code page 437 bytes), those of the table of gear/variables.h in its
// order under its names. The format is documented for module authors in
// docs/load-capacity-module.md. A file format like Geo.Dat, it needs nothing
// of the screens or the flow: any program that reads or writes the state
// (the load-capacity module among them) links the file layer and below.
#pragma once

#include <string>
#include <string_view>

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "gear/variables.h"

namespace kx {

inline constexpr const char* kStateHeader = "KALDEROX-STATE 1";
// The state file in the working directory, and the two variables of the
// environment that name it and kalderox's executable to the module.
inline constexpr const char* kStateFile = "Kalderox.Zst";
inline constexpr const char* kStateVariable = "KALDEROX_STATE";
inline constexpr const char* kProgramVariable = "KALDEROX_PROGRAM";

// The module's own lines: a state may carry, after the variables, lines
// "module.TEXT" that only the module reads (its load data, so that the
// return path computes with what was just typed). kalderox takes them as
// they are and writes them back, in their order, when it hands over again.
// TEXT is printable ASCII; all of them together, as in the file, at most
// kModuleLinesMaxBytes.
inline constexpr const char* kModulePrefix = "module.";
inline constexpr size_t kModuleLinesMaxBytes = 24576;

// `module_text`: the module's own lines without their prefix, each ended
// by LF.
std::string WriteState(const GearSet& g, std::string_view module_text = {});

// Parses a state file into g and the module's own lines into
// `module_text` (without their prefix, each ended by LF; empty when there
// are none). On any fault (wrong header, a field missing, twice or unknown,
// a value that does not parse, a module line not of printable ASCII or too
// many of them) says no with a short description, and g and `module_text`
// are left unchanged. The values themselves are the caller's to judge
// (TakeReturnedState).
Checked ReadState(std::string_view text, GearSet& g, std::string* module_text = nullptr);

// The largest state file the table allows: every line at its longest
// (a text of 80 characters, a number in any form a module may write), with
// room for as many empty lines again, and the module's own lines.
size_t StateFileLimit();

}  // namespace kx
