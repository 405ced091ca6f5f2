#include "toothform/cutter_generation.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"

namespace kx {

std::optional<CutterFrame> CutterFrameOf(const PinionCutter& c) {
  const double an = c.alfa_n, Z = c.Z, z0 = c.z0;
  if (!(Z > z0 + 1 && z0 >= kCutterTeethMin && c.rho_a0 >= 0)) return std::nullopt;
  // The working pressure angle of the cut: inv alfa_w0 = inv alfa_n + 2
  // tan alfa_n (x2 + x0) / (z0 - Z), and the cutting centre distance.
  const double inv_w = Inv(an) + 2 * std::tan(an) * (c.x2 + c.x0) / (z0 - Z);
  if (!(inv_w > 0 && inv_w < 1)) return std::nullopt;
  const double aw = InverseInvolute(inv_w);
  CutterFrame f;
  f.Z = Z, f.z0 = z0;
  f.a0 = (Z - z0) / 2 * std::cos(an) / std::cos(aw);
  f.rw2 = f.a0 * Z / (Z - z0);
  f.rw0 = f.a0 * z0 / (Z - z0);
  f.ra0 = c.ra0 > 0 ? c.ra0 : c.dfn / 2 - f.a0;
  f.rho = c.rho_a0;
  f.rb0 = z0 * std::cos(an) / 2;
  f.rc = f.ra0 - f.rho;
  if (!(f.rc > f.rb0)) return std::nullopt;
  f.alfa_c = std::acos(f.rb0 / f.rc);
  // The round's centre lies on the cutter involute offset inwards by rho:
  // an involute of the same base circle, turned back by rho / rb0.
  f.gamma_c = (kPi / 2 + 2 * c.x0 * std::tan(an)) / z0 + Inv(an) - f.rho / f.rb0 - Inv(f.alfa_c);
  f.centre = {f.rc * std::sin(f.gamma_c), f.rc * std::cos(f.gamma_c)};
  // The flank's normal through the round's centre touches the base circle here.
  const Vec2 T{f.rb0 * std::sin(f.gamma_c - f.alfa_c), f.rb0 * std::cos(f.gamma_c - f.alfa_c)};
  f.arc_end = PolarAngle({f.centre.x - T.x, f.centre.y - T.y});
  return f;
}

bool GeneratedPoint(const CutterFrame& f, double phi, Vec2& q) {
  // The ring turns by phi, the cutter by phi Z / z0 in the same sense.
  const double psi = phi * f.Z / f.z0;
  const Vec2 cr = Rotated(f.centre, psi);
  const Vec2 C{cr.x, f.a0 + cr.y};
  Vec2 n{C.x, C.y - f.rw2};
  const double len = std::hypot(n.x, n.y);
  n = {n.x / len, n.y / len};
  // Law of gearing: the contact normal passes through the pitch point; the
  // generated point lies on the side away from the cutter's centre.
  if (n.x * cr.x + n.y * cr.y < 0) n = {-n.x, -n.y};
  const Vec2 Q{C.x + f.rho * n.x, C.y + f.rho * n.y};
  q = Rotated(Q, -phi);
  // The active arc of the round: from the radial direction at its centre
  // (the tip circle) to the normal of the cutter's flank.
  const double a = PolarAngle(Rotated(n, -psi));
  return a >= f.gamma_c - 1e-12 && a <= f.arc_end + 1e-12;
}

double BottomTurn(const CutterFrame& f) { return f.gamma_c * f.z0 / f.Z; }

double InvoluteStartRadius(const CutterFrame& f) {
  // The cutter's flank ends rho beyond the round's centre along the normal
  // (length of roll sqrt(rc^2 - rb0^2) + rho). Both base tangent points lie
  // on the same side of the pitch point on the line of action of an
  // internal cut, the ring's a0 sin alfa_w0 further out.
  const double cos_w = f.rb0 / f.rw0;
  const double roll0 = std::sqrt(sqr(f.rc) - sqr(f.rb0)) + f.rho;
  const double roll2 = roll0 + f.a0 * std::sqrt(1 - sqr(cos_w));
  return std::hypot(f.rw2 * cos_w, roll2);
}

namespace {

// The fillet as a walk from the bottom of the space: the turn t from 0 at
// the bottom to t_end where the round's active arc ends, in the direction s
// on which the round keeps cutting.
struct FilletWalk {
  const CutterFrame& f;
  double phi_b, s, t_end;
  Vec2 At(double t) const {
    Vec2 p;
    GeneratedPoint(f, phi_b + s * t, p);
    return p;
  }
};

std::optional<FilletWalk> WalkOf(const CutterFrame& f) {
  const double phi_b = BottomTurn(f);
  Vec2 q;
  const double probe = 1e-6;
  const double s = GeneratedPoint(f, phi_b + probe, q) ? 1 : -1;
  if (!GeneratedPoint(f, phi_b + s * probe, q)) return std::nullopt;
  double lo = 0, hi = 0.05;
  while (GeneratedPoint(f, phi_b + s * hi, q) && hi < 2) lo = hi, hi *= 2;
  // The end needs no great precision: it only brackets the search after it.
  for (int i = 0; i < 30; ++i) {
    const double mid = (lo + hi) / 2;
    (GeneratedPoint(f, phi_b + s * mid, q) ? lo : hi) = mid;
  }
  return FilletWalk{f, phi_b, s, lo};
}

// The fillet point's turn is found to 1e-13 rad. The tangent's angle by
// central differences carries rounding noise of some 1e-11 of the turn;
// a closer bracket only follows that noise. Against the same generation in
// long double on 60 000 rings (z 40..200, z0 12..42, x2, x0, rho_a0 and
// alfa_n varied), the turn, the chord s and rho_F are as accurate as when
// the search runs to the last bit, with half the evaluations.
constexpr double kFilletTurnTolerance = 1e-13;

// The radius of curvature of the fillet at t (point p) by central differences.
double CurvatureRadius(const FilletWalk& w, double t, Vec2 p) {
  const double hh = std::max(1e-6, w.t_end * 1e-3);
  const Vec2 p1 = w.At(t - hh), p2 = w.At(t + hh);
  const Vec2 d1{(p2.x - p1.x) / (2 * hh), (p2.y - p1.y) / (2 * hh)};
  const Vec2 d2{(p2.x - 2 * p.x + p1.x) / (hh * hh), (p2.y - 2 * p.y + p1.y) / (hh * hh)};
  const double k = std::fabs(d1.x * d2.y - d1.y * d2.x) / std::pow(sqr(d1.x) + sqr(d1.y), 1.5);
  return 1 / k;
}

}  // namespace

std::optional<FilletSweep> FilletSweepOf(const CutterFrame& f) {
  const std::optional<FilletWalk> w = WalkOf(f);
  if (!w) return std::nullopt;
  return FilletSweep{w->phi_b, w->s, w->t_end};
}

std::optional<FilletPoint> FilletPointAt(const CutterFrame& f, double target) {
  const std::optional<FilletWalk> walk = WalkOf(f);
  if (!walk) return std::nullopt;
  const FilletWalk& w = *walk;
  const double h = std::max(1e-7, w.t_end * 1e-5);
  // The ring tooth next to the fillet: its centreline half a pitch away.
  const double side = w.At(w.t_end * 0.5).x >= 0 ? 1 : -1;
  const Vec2 u{side * std::sin(kPi / f.Z), std::cos(kPi / f.Z)};
  // The tangent's angle with the centreline, which falls smoothly along the fillet.
  auto angle = [&](double t) {
    const Vec2 a = w.At(t + h), b = w.At(t - h);
    const Vec2 tv{a.x - b.x, a.y - b.y};
    const double cosv = std::fabs(tv.x * u.x + tv.y * u.y) / std::hypot(tv.x, tv.y);
    return std::acos(std::min(1.0, cosv));
  };
  const double a = h * 2, b = w.t_end - h * 2;
  if (!(b > a) || !(angle(a) >= target && angle(b) <= target)) return std::nullopt;
  const double t = Root([&](double x) { return angle(x) - target; }, a, b, kFilletTurnTolerance);
  FilletPoint r;
  const Vec2 p = w.At(t);
  r.q = p, r.centreline = u;
  r.s = 2 * std::fabs(p.x * u.y - p.y * u.x);
  r.d = 2 * std::hypot(p.x, p.y);
  r.rho = CurvatureRadius(w, t, p);
  return r;
}

}  // namespace kx
