#include "trag/module.h"

#include <optional>

#include "console/screen_pieces.h"
#include "files/state_file.h"
#include "files/trag_dat.h"
#include "gear/consistency.h"
#include "gear/plausibility.h"
#include "loadcap/load_capacity.h"
#include "platform/abnormal_end.h"
#include "trag/load_dialogs.h"
#include "trag/load_pages.h"
#include "trag/pair_values.h"

namespace kx {

namespace {

Verdict<LoadFault> Compute(const GearSet& g, const LoadInput& in, LoadResult& r) {
  return CalculateLoadCapacity(LoadMesh(g, in), in.load, r);
}

[[noreturn]] void HandBack(Io& io, Process& proc, GearSet g, double b, const LoadInput& in,
                           const std::string& state_path, const std::string& program) {
  WaitMessage(io.con);
  // Only the face width changes; kalderox computes the overlap ratios anew.
  // The load data go with the state, so that the module started again on
  // the return path computes with them whether or not Trag.Dat took them.
  g.b = b;
  g.Mode = 3;
  io.fs.ReplaceFile(state_path, WriteState(g, WriteLoadData(in)));
  throw proc.Exec(program, {{kStateVariable, state_path}, {kProgramVariable, program}});
}

// After the pages, as kalderox saves Geo.Dat after its own: a save that
// fails is told and the session goes on with what was typed. A damaged
// Trag.Dat is kept first; without its copy nothing replaces it.
void Save(Io& io, const LoadInput& in, std::string& damaged) {
  WaitMessage(io.con);
  std::string file = kKeptLoadDataFile;
  try {
    if (!damaged.empty()) KeepDamagedLoadData(io.fs, damaged);
    damaged.clear();
    file = kLoadDataFile;
    SaveLoadData(io.fs, in);
  } catch (const AbnormalEnd& e) {
    if (e.kind() != EndKind::FileIo) throw;
    ShowNotice(io.con, "Die Lastdaten sind nicht gespeichert:",
               file + " ist nicht schreibbar (" + FileErrorText(e.error()) + ")",
               "Sie gelten für diese Sitzung weiter, auch nach einer neuen Zahnbreite.");
  }
}

}  // namespace

GearSet ReadHandedState(FileSystem& fs, const std::string& state_path, std::string* module_text) {
  GearSet g;
  const Checked read = ReadState(fs.ReadFile(state_path, {.max_bytes = StateFileLimit()}), g, module_text);
  if (!read.ok()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": " + read.reason());
  const std::string fault = ImplausibleValue(g);
  if (!fault.empty()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": unplausibel, " + fault);
  // The load capacity is computed from the geometry as handed: its values
  // must belong to one another as kalderox's calculation makes them.
  const Checked consistent = CheckConsistency(g);
  if (!consistent.ok()) throw AbnormalEnd(EndKind::HandOver, 0, state_path + ": unstimmig, " + consistent.reason());
  return g;
}

void RunLoadModule(Io& io, Process& proc, const std::string& state_path, const std::string& program) {
  std::string handed_text;
  const GearSet g = ReadHandedState(io.fs, state_path, &handed_text);
  LoadInput in = DefaultLoadInput(g.kind);
  std::string damaged;
  const OrReason<bool> kept = LoadLoadData(io.fs, in, kLoadDataFile, &damaged);
  bool stored = kept.ok() && *kept;
  if (!kept.ok())
    ShowNotice(io.con, "Die gespeicherten Lastdaten werden nicht verwendet:", kept.reason(),
               damaged.empty() ? ""
                               : std::string("Die Datei wird vor dem Speichern neuer Lastdaten als ") +
                                     kKeptLoadDataFile + " aufbewahrt.");
  if (g.Mode == 3 && !handed_text.empty()) {
    // Back from the geometry: the load data handed back with the state.
    LoadInput handed = DefaultLoadInput(g.kind);
    const Checked read = ReadLoadData(handed_text, handed);
    stored = read.ok();
    if (stored)
      in = handed;
    else
      ShowNotice(io.con, "Die übergebenen Lastdaten werden nicht verwendet:", state_path + ": " + read.reason());
  }
  // The stored load data may be another pair's: what belongs to the pair
  // is proposed where it fits this one.
  FitToPair(g, in);
  KeepFactorsOfThePair(g, g.Mode == 3, in);
  // Back from the geometry with a new face width: the same load data.
  bool ask = !(stored && g.Mode == 3);
  std::optional<UnfitValue> refused;
  for (;;) {
    if (refused)
      ReturnToLoadValue(io.con, g, in, refused->key, refused->wheel);
    else if (ask)
      EnterLoadData(io.con, g, in);
    const bool typed = ask || refused;
    refused.reset();
    WaitMessage(io.con);
    LoadResult r;
    Verdict<LoadFault> verdict = Compute(g, in, r);
    if (verdict.ok() && typed) {
      // A factor given may leave the method without a value: the verdict
      // of the last computation stands.
      GiveKFactors(io.con, g, in, r, [&](LoadResult& again) {
        verdict = Compute(g, in, again);
        return verdict.ok();
      });
    }
    if (!verdict.ok()) {
      // A value that belongs to the pair and does not fit it is named, and
      // its form comes back with the cursor on it.
      refused = UnfitPairValue(g, in, verdict);
      ShowNotice(io.con, "Die Tragfähigkeit ist mit diesen Daten nicht berechenbar:",
                 refused ? refused->text : LoadFaultText(verdict),
                 refused ? "W führt zu diesem Wert im Formular zurück." : "");
      ask = true;
      continue;
    }
    const LoadView view{g, in, r};
    ShowLoadPages(io.con, view);
    Save(io, in, damaged);
    switch (WayBackMenu(io.con, OfferLoadPrintout(io, view))) {
      case '1': ask = true; break;
      case '2': HandBack(io, proc, g, EnterFaceWidth(io.con, g), in, state_path, program);
      default: return;
    }
  }
}

}  // namespace kx
