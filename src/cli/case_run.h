// One case from its JSON text to its result: read strictly, calculated
// with the chain of the dialogs, judged as the dialogs judge.
#pragma once

#include <functional>
#include <string_view>

#include "cli/case_input.h"
#include "cli/result_writer.h"
#include "gear/dataset.h"
#include "gear/pair_calculation.h"

namespace kx {

struct CaseRun {
  CaseVerdict verdict;
  GearSet g;  // the calculated set when verdict.ok (the comment included)
  PairChoices choices;
  CentreDistanceInput centre;  // the case's centre distance allowances
};

// `text` as CaseReader::Read takes it; `record` reads the tolerance table.
// `run` is filled anew (one per thread, so that no set is copied per case).
void RunCase(CaseReader& reader, std::string_view text, size_t capacity, int line,
             const std::function<Int(int)>& record, CaseRun& run);

// The verdict of CalculatePair for the case: the dialog step that meets
// the fault, the case's key to change, and the message of that dialog.
CaseVerdict VerdictOf(const GearSet& g, const PairChoices& c, Verdict<PairFault> v, bool a_given);

}  // namespace kx
