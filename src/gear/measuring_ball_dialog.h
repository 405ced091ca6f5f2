// The measuring ball (and pin) diameter of each wheel: the computed
// diameter, the proposal rounded to 0.5 mm, and the user's correction within
// 15 % of the computed value; with the nominal span data before and the
// nominal dimension over two balls after each wheel's choice.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

// False when the profile shift of a wheel admits no span or ball position;
// the user has been told and the split must be chosen again.
[[nodiscard]] bool ChooseMeasuringBalls(Io& io, GearSet& g);

}  // namespace kx
