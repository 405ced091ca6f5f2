#include "flow/hand_over.h"

#include <cerrno>

#include "console/screen_pieces.h"
#include "files/state_file.h"
#include "gear/consistency.h"
#include "gear/plausibility.h"
#include "gear/reference_profile.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

// Whether the working directory holds the name at all: any answer but "no
// such file" (a link, even a dangling one, a directory, a file that cannot
// be read) means it does. Nothing of the file is read.
bool Present(FileSystem& fs, const std::string& name) {
  try {
    fs.ReadFile(name, {.max_bytes = 0});
  } catch (const AbnormalEnd& e) {
    return !(e.kind() == EndKind::FileIo && e.error() == ENOENT);
  }
  return true;
}

std::string Beside(const std::string& program, const std::string& name) {
  const size_t slash = program.rfind('/');
  return (slash == std::string::npos ? std::string() : program.substr(0, slash + 1)) + name;
}

}  // namespace

void HandOver(Io& io, Process& proc, const GearSet& g, std::string_view module_text) {
  WaitMessage(io.con);
  io.fs.ReplaceFile(kStateFile, WriteState(g, module_text));
  const std::string self = proc.SelfPath();
  const Environment env = {{kStateVariable, proc.Absolute(kStateFile)}, {kProgramVariable, self}};
  // A module in the working directory wins; an installed kalderox brings
  // its own beside it.
  const std::string chain = proc.Absolute(kChainFile);
  if (Present(io.fs, kChainFile)) throw proc.Exec(chain, env);
  AbnormalEnd installed = proc.Exec(Beside(self, kModuleProgram), env);
  if (installed.error() != ENOENT) throw installed;
  throw AbnormalEnd(EndKind::HandOver, ENOENT, chain);
}

void TakeReturnedState(FileSystem& fs, const std::string& state_path, GearSet& g, std::string* module_text) {
  if (state_path.empty()) return;
  std::string module_lines;
  GearSet next = g;
  const Checked read = ReadState(fs.ReadFile(state_path, {.max_bytes = StateFileLimit()}), next, &module_lines);
  if (!read.ok()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": " + read.reason());
  // The program must never show or store a set it would refuse to load;
  // the return path shows and stores it with its overlap ratios computed
  // anew, so that set is judged as well.
  std::string fault = ImplausibleValue(next);
  if (fault.empty() && next.Mode == 3) {
    GearSet shown = next;
    ComputeOverlapRatios(shown);
    fault = ImplausibleValue(shown);
    if (!fault.empty()) fault = "nach der Neuberechnung " + fault;
  }
  if (!fault.empty()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": unplausibel, " + fault);
  // Its values must also belong to one another as the calculation makes
  // them (a module that changes a basic value writes what follows from it).
  const Checked consistent = CheckConsistency(next);
  if (!consistent.ok()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": unstimmig, " + consistent.reason());
  g = next;
  if (module_text) *module_text = std::move(module_lines);
}

}  // namespace kx
