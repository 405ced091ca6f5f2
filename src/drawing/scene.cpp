#include "drawing/scene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "drawing/title_block.h"
#include "gear/consistency.h"
#include "gear/mesh_checks.h"
#include "gear/numeric.h"
#include "toothform/mesh.h"
#include "toothform/outline.h"
#include "toothform/tooth_form.h"
#include "toothform/usable_involute.h"

namespace kx {
namespace {

// The set must hang together before anything is drawn from it: a tip
// circle of another size than its numbers give, or an angle outside the
// entry, gives no gear but unbounded work.
Checked Consistent(const GearSet& g) {
  const Checked consistent = CheckConsistency(g);
  if (!consistent.ok()) return Refusal{"Datensatz nicht in sich stimmig: " + consistent.reason()};
  return Passed();
}

// The reason of a step for wheel i, as one of that wheel.
template <typename T>
OrReason<T> OfWheel(int i, OrReason<T> step) {
  if (!step.ok()) return Refusal{"Rad " + std::to_string(i) + ": " + step.reason()};
  return step;
}

OrReason<ToothForm> FormOf(const GearSet& g, int i, Thickness t, const RingCutter* cutter) {
  const OrReason<CutData> cut = CutFor(g, i, t);
  if (!cut.ok()) return Refusal{cut.reason()};
  return OfWheel(i, ToothForm::Make(*cut, cut->internal ? cutter : nullptr));
}

void AddCircles(Scene& s, const GearSet& g, int i, const ToothForm& form, Vec2 centre, bool working) {
  if (s.contour_only) return;
  s.circles.push_back({centre, std::fabs(g.d[i]) / 2, LineKind::kReference});
  s.circles.push_back({centre, std::fabs(g.db[i]) / 2, LineKind::kBase});
  s.circles.push_back({centre, std::fabs(g.da[i]) / 2, LineKind::kTip});
  s.circles.push_back({centre, form.root_radius(), LineKind::kRoot});
  if (working) s.circles.push_back({centre, std::fabs(g.dw[i]) / 2, LineKind::kWorkingPitch});
}

// A ring's material closes 2 mn outside its root circle; an external wheel
// has no rim (radius 0).
SceneCircle Rim(const GearSet& g, const ToothForm& form, Vec2 centre) {
  return {centre, form.cut().internal ? form.root_radius() + 2 * g.mn : 0, LineKind::kRoot};
}

void AddCentreMark(Scene& s, Vec2 c, double half) {
  if (s.contour_only) return;
  s.lines.push_back({c - Vec2{half, 0}, c + Vec2{half, 0}, LineKind::kCentre});
  s.lines.push_back({c - Vec2{0, half}, c + Vec2{0, half}, LineKind::kCentre});
}

// The line of action from end to end of what lies on it: both points of
// tangency T1, T2 and the contact path A to E. For an external pair T1 and
// T2 enclose the path; for an internal one they lie on the same side of C
// and the path reaches beyond T1.
void AddLineOfAction(Scene& s, const Mesh& m) {
  const Vec2 c = m.pitch_point;
  const Vec2 t = (m.base_touch[0] - c) * (1 / (m.base_touch[0] - c).Norm());
  double lo = 0, hi = 0;
  for (Vec2 p : {m.base_touch[0], m.base_touch[1], m.path_start, m.path_end}) {
    const double at = (p - c).Dot(t);
    lo = std::min(lo, at);
    hi = std::max(hi, at);
  }
  s.lines.push_back({c + t * lo, c + t * hi, LineKind::kLineOfAction});
  s.marks = {{m.path_start, "A"}, {c, "C"}, {m.path_end, "E"}};
}

void Bound(Scene& s) {
  s.lo = {1e300, 1e300};
  s.hi = {-1e300, -1e300};
  auto take = [&](Vec2 p) {
    s.lo = {std::min(s.lo.x, p.x), std::min(s.lo.y, p.y)};
    s.hi = {std::max(s.hi.x, p.x), std::max(s.hi.y, p.y)};
  };
  for (const Polyline& o : s.outlines)
    for (Vec2 p : o) take(p);
  std::vector<SceneCircle> all = s.circles;
  all.insert(all.end(), s.rims.begin(), s.rims.end());
  for (const SceneCircle& c : all) {
    take(c.centre - Vec2{c.radius, c.radius});
    take(c.centre + Vec2{c.radius, c.radius});
  }
}

// The backlash of the pair and the form circles of the drawn wheels in the
// title block; where the mating tip circle reaches below a drawn wheel's
// usable involute: its form circle, the point of the line of action where the
// involute ends (rho_F from the base tangent point towards the pitch
// point), and a line of the title block.
void MarkShortUsableInvolute(Scene& s, const GearSet& g, const ToothForm* const (&forms)[2], const Mesh& mesh) {
  if (s.contour_only) return;
  UsableInvolute u;
  for (int w = 0; w < 2; ++w) {
    const bool ring = g.z[w + 1] < 0;
    u.dFf[w + 1] = FormCircleOf(*forms[w], ring);
    u.dFa[w + 1] = InvoluteTipOf(*forms[w], ring);
  }
  const MeshChecks m = CheckMesh(g, u, {});
  char checks[200];
  std::snprintf(checks, sizeof checks,
                "Flankenspiel beim Nennachsabstand jt = %.3f … %.3f mm, jn = %.3f … %.3f mm   dFf = %.3f / %.3f mm",
                m.backlash.min.jt, m.backlash.max.jt, m.backlash.min.jn, m.backlash.max.jn, u.dFf[1], u.dFf[2]);
  s.title.push_back(checks);
  for (const ResultWarning& warning : m.warnings) {
    if (warning.key != "active_below_form") continue;
    const int w = warning.wheel - 1;
    const double rf = std::fabs(u.dFf[w + 1]) / 2, rb = std::fabs(g.db[w + 1]) / 2;
    s.circles.push_back({mesh.centre[w], rf, LineKind::kForm});
    const Vec2 to_pitch = mesh.pitch_point - mesh.base_touch[w];
    s.marks.push_back({mesh.base_touch[w] + to_pitch * (std::sqrt(std::max(0.0, rf * rf - rb * rb)) / to_pitch.Norm()),
                       "F" + std::to_string(warning.wheel)});
    char line[200];
    std::snprintf(line, sizeof line,
                  "Kopfkreis von Rad %d reicht unter die nutzbare Evolvente von Rad %d: dNf = %.3f mm < dFf = %.3f "
                  "mm, Profilüberdeckung längs der Evolventen %.3f statt %.3f",
                  3 - warning.wheel, warning.wheel, std::fabs(m.dNf[warning.wheel]), std::fabs(u.dFf[warning.wheel]),
                  m.eps_alf_usable, g.eps_alf);
    s.title.push_back(line);
  }
}

}  // namespace

OrReason<Scene> PairScene(const GearSet& g, Thickness t, double tolerance, bool contour_only,
                          const RingCutter* cutter) {
  if (const Checked consistent = Consistent(g); !consistent.ok()) return Refusal{consistent.reason()};
  const OrReason<ToothForm> f1 = FormOf(g, 1, t, cutter);
  if (!f1.ok()) return Refusal{f1.reason()};
  const OrReason<ToothForm> f2 = FormOf(g, 2, t, cutter);
  if (!f2.ok()) return Refusal{f2.reason()};
  const OrReason<Polyline> o1 = OfWheel(1, WheelOutline(*f1, tolerance));
  if (!o1.ok()) return Refusal{o1.reason()};
  const OrReason<Polyline> o2 = OfWheel(2, WheelOutline(*f2, tolerance));
  if (!o2.ok()) return Refusal{o2.reason()};
  const OrReason<Mesh> mesh = MeshPair(g, *f1, *f2);
  if (!mesh.ok()) return Refusal{mesh.reason()};
  Scene s;
  s.contour_only = contour_only;
  const ToothForm* forms[2] = {&*f1, &*f2};
  const Polyline* outlines[2] = {&*o1, &*o2};
  for (int w = 0; w < 2; ++w) {
    Polyline placed;
    for (Vec2 p : *outlines[w]) placed.push_back(Place(*mesh, w, p));
    s.outlines.push_back(std::move(placed));
    s.rims.push_back(Rim(g, *forms[w], mesh->centre[w]));
    AddCircles(s, g, w + 1, *forms[w], mesh->centre[w], true);
    AddCentreMark(s, mesh->centre[w], 2 * g.mn);
  }
  if (!contour_only) AddLineOfAction(s, *mesh);
  s.title = TitleBlock(g, t, cutter);
  MarkShortUsableInvolute(s, g, forms, *mesh);
  Bound(s);
  // About three teeth of each wheel: both have the same pitch on the
  // working pitch circles, which run through C across the zone.
  s.zone_centre = mesh->pitch_point;
  s.zone_half = 1.5 * 2 * kPi * mesh->rw[0] / f1->z();
  s.backlash = mesh->backlash * std::cos(g.alfa_wt);
  return s;
}

OrReason<Scene> WheelScene(const GearSet& g, int wheel, Thickness t, double tolerance, bool contour_only,
                           const RingCutter* cutter) {
  if (const Checked consistent = Consistent(g); !consistent.ok()) return Refusal{consistent.reason()};
  const OrReason<ToothForm> f = FormOf(g, wheel, t, cutter);
  if (!f.ok()) return Refusal{f.reason()};
  OrReason<Polyline> outline = OfWheel(wheel, WheelOutline(*f, tolerance));
  if (!outline.ok()) return Refusal{outline.reason()};
  Scene s;
  s.contour_only = contour_only;
  s.outlines.push_back(*std::move(outline));
  s.rims.push_back(Rim(g, *f, {0, 0}));
  AddCircles(s, g, wheel, *f, {0, 0}, false);
  AddCentreMark(s, {0, 0}, 2 * g.mn);
  s.title = TitleBlock(g, t, cutter);
  Bound(s);
  return s;
}

}  // namespace kx
