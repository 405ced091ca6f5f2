// Why a case (or one mesh of a load case) has no values, as the batch
// commands write it. step: "json" (the text is no JSON object, or too long
// to be a case), "input" (a value the entry would not take), "geo_dat" (a
// Geo.Dat that cannot be read), "load" (the load capacity cannot be
// computed), or the calculation step of the dialogs that meets the fault
// ("BasicGeometry", "ProfileShiftMenu", "ChooseMeasuringBalls",
// "TolerancesAndTestDimensions").
#pragma once

#include <string>
#include <string_view>

namespace kx {

struct CaseVerdict {
  bool ok = true;
  std::string_view step;     // one of the fixed words above
  std::string value;         // the key of the case to change
  int err_stage = -1;        // ErrStage of the basic geometry, once it ran
  int wheel = 0;             // 0 for the pair
  int line = 0, column = 0;  // step "json"
  std::string message;       // German, UTF-8

  bool no_json() const { return !ok && step == "json"; }
};

// Text that is no JSON object, beginning at `line` and `column` of its input.
CaseVerdict JsonVerdict(int line, int column, std::string message);

}  // namespace kx
