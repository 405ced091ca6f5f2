// The pair in mesh at the working centre distance, in drawing coordinates
// (mm): wheel 1 about the origin, wheel 2 about (a, 0) (for a ring a < 0, so
// the pinion lies inside it), the pitch point on the line of centres. Both
// wheels are turned so that a flank of each passes through the pitch point:
// two involutes whose normals there are the line of action touch there.
#pragma once

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "toothform/geometry.h"
#include "toothform/tooth_form.h"

namespace kx {

struct Mesh {
  Vec2 centre[2];
  double turn[2] = {0, 0};  // counter-clockwise turn of each wheel frame
  double rw[2] = {0, 0};    // working pitch radii, positive
  Vec2 pitch_point;
  Vec2 base_touch[2];         // where the line of action touches the base circles
  Vec2 path_start, path_end;  // contact path: tip circle of wheel 2, of wheel 1
  // The circumferential backlash on the working pitch circles (mm): their
  // pitch less both tooth thicknesses there; 0 for the nominal thickness at
  // the calculation's centre distance.
  double backlash = 0;
};

// Or the reason the pair does not mesh.
OrReason<Mesh> MeshPair(const GearSet& g, const ToothForm& wheel1, const ToothForm& wheel2);

// A point of wheel w's frame (0 or 1) in drawing coordinates.
Vec2 Place(const Mesh& m, int w, Vec2 p);

}  // namespace kx
