#include "flow/hand_over.h"

#include "console/screen_pieces.h"
#include "flow/state_file.h"
#include "platform/abnormal_end.h"

namespace kx {

void HandOver(Io& io, Process& proc, const GearSet& g) {
  WaitMessage(io.con);
  io.fs.ReplaceFile(kStateFile, WriteState(g));
  throw proc.Exec(proc.Absolute(kChainFile),
                  {{kStateVariable, proc.Absolute(kStateFile)}, {kProgramVariable, proc.SelfPath()}});
}

void TakeReturnedState(FileSystem& fs, const std::string& state_path, GearSet& g) {
  if (state_path.empty()) return;
  std::string error;
  if (!ReadState(fs.ReadFile(state_path), g, error))
    throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": " + error);
}

}  // namespace kx
