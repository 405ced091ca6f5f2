// What a drawing shows, in drawing coordinates (mm, y up), independent of
// the file format: closed outlines, circles and lines by kind, marked
// points, and the title block's lines (UTF-8).
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "toothform/cut_data.h"
#include "toothform/geometry.h"

namespace kx {

// kForm: the form circle of a wheel whose usable involute the mating tip
// circle passes (dNf < dFf).
enum class LineKind { kReference, kBase, kTip, kRoot, kWorkingPitch, kLineOfAction, kCentre, kForm };

struct SceneCircle {
  Vec2 centre;
  double radius;
  LineKind kind;
};
struct SceneLine {
  Vec2 a, b;
  LineKind kind;
};
// A marked point of the line of action: A and E, where the contact path
// begins and ends, and C, the pitch point.
struct SceneMark {
  Vec2 at;
  std::string name;
};

struct Scene {
  std::vector<Polyline> outlines;
  // Per outline: for a ring the rim that closes its material outside the
  // outline; radius 0 for an external wheel.
  std::vector<SceneCircle> rims;
  std::vector<SceneCircle> circles;
  std::vector<SceneLine> lines;
  std::vector<SceneMark> marks;
  std::vector<std::string> title;
  // The outlines (and rims) alone: no circles, lines, marks or text.
  bool contour_only = false;
  // Smallest box holding outlines and circles.
  Vec2 lo, hi;
  // The pair only: the mesh zone, a square about the pitch point that holds
  // about three teeth of each wheel (zone_half 0 for one wheel), and the
  // backlash of the thickness drawn, measured normal to the flanks in the
  // transverse section (mm).
  Vec2 zone_centre;
  double zone_half = 0;
  double backlash = 0;
};

// The pair in mesh at the working centre distance with all its circles, the
// line of action through the whole contact path and beyond both points of
// tangency on the base circles, the marks A, C, E; where the mating tip
// circle reaches below a wheel's usable involute, that wheel's form circle,
// the mark F1 or F2 where the path of contact leaves its involute, and a line
// of the title block saying so; or the reason it cannot be drawn. The root
// circles are those of the forms drawn (the thickness and the pre-machining
// addition move them). A ring with `cutter` has the fillet and the form
// circle that cutter generates.
OrReason<Scene> PairScene(const GearSet& g, Thickness t, double tolerance, bool contour_only,
                          const RingCutter* cutter = nullptr);

// One wheel about the origin: its outline, its circles, a centre mark.
OrReason<Scene> WheelScene(const GearSet& g, int wheel, Thickness t, double tolerance, bool contour_only,
                           const RingCutter* cutter = nullptr);

}  // namespace kx
