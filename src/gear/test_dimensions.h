// Test dimensions: span, balls and pins.
#pragma once

#include "gear/dataset.h"

namespace kx {

// alfa_x, sn, kmeas, Wk and bmin of wheel i. False when the circle of
// diameter d + 2 x mn lies inside the base circle; nothing is written then.
[[nodiscard]] bool ComputeNominalSpan(GearSet& g, int i);

// Span over kmeas[i] teeth (spaces) for profile shift coefficient xe.
double SpanWidth(const GearSet& g, int i, double xe);

struct BallResult {
  bool ok = false;     // false: no ball position for these data
  double alfa_Kt = 0;  // transverse pressure angle at the ball centre
  double dK = 0;       // diameter of the circle through the ball centres
  double MdK = 0;      // dimension over two balls
};
// Ball of diameter D on wheel i at profile shift coefficient xe.
BallResult BallDimension(const GearSet& g, int i, double xe, double D);

// Largest, smallest and pre-cutting span and ball values and all four pin
// values of wheel i. False when a ball position has no solution.
[[nodiscard]] bool ComputeTestDimensionLimits(GearSet& g, int i);

}  // namespace kx
