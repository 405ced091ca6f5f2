// The fixed sequence of one new calculation.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

void NewCalculation(Io& io, GearSet& g);

}  // namespace kx
