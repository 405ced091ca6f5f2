// The measuring ball (and pin) diameter of each wheel: the computed
// diameter, the proposal rounded to 0.5 mm, and the user's correction within
// 15 % of the computed value; with the nominal span data before and the
// nominal dimension over two balls after each wheel's choice.
#pragma once

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

// How the ball step ended: both balls chosen, or the user has been told that
// the split (no span or ball position for a wheel's profile shift) or the
// basic data (a wheel too large for the span's figures, whatever the split)
// must be entered again.
// The diameter as the screen names it (the page of the server too).
inline constexpr const char* kBallDiameterText = "Meßkugeldurchmesser";

enum class BallsEnd { kDone, kNewSplit, kNewBasicData };
[[nodiscard]] BallsEnd ChooseMeasuringBalls(Io& io, GearSet& g);

}  // namespace kx
