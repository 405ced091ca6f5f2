// The dialogs of the load-capacity module: the forms of the load data (the
// values shown are the ones proposed: the stored load data or the
// defaults), the material of each wheel chosen from the table or typed, the
// K-factors as computed with the choice to give one, the new face width,
// the way back, and the notices.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "files/trag_dat.h"
#include "gear/dataset.h"
#include "loadcap/load_capacity.h"
#include "platform/console.h"

namespace kx {

// Every form of the load data in turn, each with its correction question.
void EnterLoadData(Console& con, const GearSet& g, LoadInput& in);

// The form of a value that was refused (a value of a wheel's form or of
// a ring's cutter, by its key in the load data table) with the cursor on
// it; the rest of that form follows, and its correction question.
void ReturnToLoadValue(Console& con, const GearSet& g, LoadInput& in, std::string_view key, int wheel);

// The K-factors of `r` in a form: each shows its value as computed (or as
// given, marked "*"); typing a value gives it, 0 computes it again, an
// empty entry keeps it as it is. After the form `recompute` runs with the
// factors as they stand (false: no value, the caller reports it) and the
// values are shown anew before the correction question.
bool GiveKFactors(Console& con, const GearSet& g, LoadInput& in, LoadResult& r,
                  const std::function<bool(LoadResult&)>& recompute);

// The way back: 1 new load data, 2 change b and hand back, 3 end. A
// printout just kept in `kept_printout` (for want of a spooler) is said in
// row 20.
char WayBackMenu(Console& con, const std::string& kept_printout = "");
// The face width for the geometry, within the limits of the basic data;
// the value shown (the present b) is kept by an empty entry.
double EnterFaceWidth(Console& con, const GearSet& g);

// A notice: `what` in row 10, `detail` in row 12, `note` (when given) in
// row 14 (all UTF-8), W to go on.
void ShowNotice(Console& con, const std::string& what, const std::string& detail, const std::string& note = "");

}  // namespace kx
