// The closed outline of all teeth of one wheel in the wheel frame of
// geometry.h: every chord within `tolerance` (mm) of the exact form, the
// points on it, the last point joining the first (not repeated).
#pragma once

#include <cstddef>

#include "gear/or_reason.h"
#include "toothform/geometry.h"
#include "toothform/tooth_form.h"

namespace kx {

// The most points one outline may have, so that a drawing's work is
// bounded: a pair of two such outlines is some 120 MB of SVG, 0.5 GB of
// memory and ten seconds. The largest ring the calculation makes (32767
// teeth, mn near 100 mm) stays below it from a chord tolerance of about
// 0.02 mm; at a finer one it is refused with the advice to choose a larger
// tolerance, as is every outline that would be larger.
inline constexpr std::size_t kMaxOutlinePoints = 2'000'000;

// The outline, or the reason there is none: the form gives no finite pitch
// to repeat, or the outline would have more than kMaxOutlinePoints points
// (known from one pitch, before any more of it is made).
OrReason<Polyline> WheelOutline(const ToothForm& form, double tolerance);

// Sensible for laser, wire erosion and CAM: far below the tooth thickness
// tolerances of DIN 3967, few points.
inline constexpr double kDefaultTolerance = 0.002;  // mm

}  // namespace kx
