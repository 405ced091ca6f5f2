// The polylines of the tooth form, in the wheel-fixed frame of gear/vec2.h.
#pragma once

#include <vector>

#include "gear/vec2.h"

namespace kx {

using Polyline = std::vector<Vec2>;

}  // namespace kx
