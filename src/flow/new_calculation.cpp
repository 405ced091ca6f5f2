#include "flow/new_calculation.h"

namespace kx {

void NewCalculation(Io&, GearSet& g) {
  g.Comment.clear();
  // The data entry and the calculation steps follow here.
}

}  // namespace kx
