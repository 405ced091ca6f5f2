// The closed outline of all teeth of one wheel in the wheel frame of
// geometry.h: every chord within `tolerance` (mm) of the exact form, the
// points on it, the last point joining the first (not repeated).
#pragma once

#include "toothform/geometry.h"
#include "toothform/tooth_form.h"

namespace kx {

Polyline WheelOutline(const ToothForm& form, double tolerance);

// Sensible for laser, wire erosion and CAM: far below the tooth thickness
// tolerances of DIN 3967, few points.
inline constexpr double kDefaultTolerance = 0.002;  // mm

}  // namespace kx
