// The lines of the drawing's title block (UTF-8): numbers of teeth, module,
// angles, profile shift, centre distance, tolerances, the comment, and what
// the tooth form assumes.
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "toothform/cut_data.h"
#include "toothform/cutter_generation.h"

namespace kx {

// `cutter`: the ring's pinion-type cutter, when one cuts it.
std::vector<std::string> TitleBlock(const GearSet& g, Thickness t, const RingCutter* cutter = nullptr);

const char* ThicknessName(Thickness t);

}  // namespace kx
