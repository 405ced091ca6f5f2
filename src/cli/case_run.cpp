#include "cli/case_run.h"

#include <memory>

#include "gear/verdict_texts.h"

namespace kx {

CaseVerdict VerdictOf(const GearSet& g, const PairChoices& c, Verdict<PairFault> v, bool a_given) {
  CaseVerdict r;
  if (v.ok()) return r;
  r.ok = false;
  r.wheel = v.wheel;
  r.err_stage = g.ErrStage;
  r.message = PairFaultText(g, c, v);
  auto at = [&r](const char* step, const char* value) {
    r.step = step;
    r.value = value;
  };
  switch (v.fault) {
    case PairFault::kNone: break;
    case PairFault::kRejected:
      // Stages 1 to 3 are a matter of the numbers of teeth; stage 4 of the
      // combination, which the given one of a and sum_x completes.
      at("BasicGeometry", g.ErrStage == 4 ? (a_given ? "a" : "sum_x") : "z");
      break;
    case PairFault::kBadChoice: at("ProfileShiftMenu", "way"); break;
    case PairFault::kShiftOutOfRange:
    case PairFault::kNotPermissible: at("ProfileShiftMenu", "x"); break;
    case PairFault::kNoSplit: at("ProfileShiftMenu", "way"); break;
    case PairFault::kNoSpan:
    case PairFault::kNoBallProposal: at("ChooseMeasuringBalls", "way"); break;
    case PairFault::kTooLarge: at("ChooseMeasuringBalls", "z"); break;
    case PairFault::kBallNotAccepted:
    case PairFault::kNoBallPosition: at("ChooseMeasuringBalls", "dM"); break;
    case PairFault::kNoTestDimensions: at("TolerancesAndTestDimensions", "tolerance"); break;
    case PairFault::kNoDiameters:
    case PairFault::kNoContactRatio: at("TolerancesAndTestDimensions", "way"); break;
  }
  return r;
}

void RunCase(CaseReader& reader, std::string_view text, size_t capacity, int line,
             const std::function<Int(int)>& record, CaseRun& run) {
  // The run made anew where it stands: one pass over its memory, where
  // assigning fresh values would first build them aside and then copy them.
  std::destroy_at(&run);
  std::construct_at(&run);
  run.verdict = reader.Read(text, capacity, line, run.g, run.choices, &run.centre);
  if (!run.verdict.ok) return;
  const bool a_given = run.g.a != 0;
  if (const auto v = CalculatePair(run.g, run.choices, record); !v.ok())
    run.verdict = VerdictOf(run.g, run.choices, v, a_given);
}

}  // namespace kx
