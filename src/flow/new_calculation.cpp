#include "flow/new_calculation.h"

#include "gear/basic_data_entry.h"

namespace kx {

void NewCalculation(Io& io, GearSet& g) {
  g.Comment.clear();
  EnterBasicData(io.con, g);
}

}  // namespace kx
