#include "toothform/mesh.h"

#include <cmath>

#include "gear/numeric.h"

namespace kx {

Vec2 Place(const Mesh& m, int w, Vec2 p) { return m.centre[w] + Rotated(p, m.turn[w]); }

OrReason<Mesh> MeshPair(const GearSet& g, const ToothForm& wheel1, const ToothForm& wheel2) {
  const double rw1 = g.dw[1] / 2, rw2 = g.dw[2] / 2;  // rw2 < 0 for a ring
  const double rw2_abs = std::fabs(rw2);
  const double alfa = g.alfa_wt;
  if (!(rw1 > 0) || rw2 == 0 || rw1 < wheel1.base_radius() || rw2_abs < wheel2.base_radius())
    return Refusal{"Kein Eingriff: Wälzkreise fehlen oder liegen im Grundkreis"};
  Mesh m;
  m.centre[0] = {0, 0};
  m.centre[1] = {g.a, 0};
  m.rw[0] = rw1;
  m.rw[1] = rw2_abs;
  m.pitch_point = {rw1, 0};
  // Half the tooth angle of each wheel at its working pitch circle.
  const double psi1 = wheel1.pitch_angle() / 2 - wheel1.FlankAngle(rw1);
  const double psi2 = wheel2.pitch_angle() / 2 - wheel2.FlankAngle(rw2_abs);
  m.backlash = wheel1.pitch_angle() * rw1 - 2 * psi1 * rw1 - 2 * psi2 * rw2_abs;
  // In the wheel frame a tooth's middle lies at the mathematical angle
  // pi/2 - tau/2. Wheel 1: a tooth just above the pitch point, its lower
  // flank through it; wheel 2: a tooth just below, its upper flank through it.
  m.turn[0] = psi1 - (kPi / 2 - wheel1.pitch_angle() / 2);
  const double towards_pitch = g.kind < 0 ? 0 : kPi;  // direction from wheel 2's centre to P
  const double below = g.kind < 0 ? -psi2 : psi2;
  m.turn[1] = towards_pitch + below - (kPi / 2 - wheel2.pitch_angle() / 2);

  // The line of action through P, direction t; it touches base circle 1 at
  // lambda = rw1 sin(alfa_wt) and base circle 2 at -rw2 sin(alfa_wt).
  const Vec2 t{-std::sin(alfa), std::cos(alfa)};
  auto on_line = [&](double lambda) { return m.pitch_point + t * lambda; };
  m.base_touch[0] = on_line(rw1 * std::sin(alfa));
  m.base_touch[1] = on_line(-rw2 * std::sin(alfa));
  const double ra1 = wheel1.tip_radius(), rb1 = wheel1.base_radius();
  const double ra2 = wheel2.tip_radius(), rb2 = wheel2.base_radius();
  m.path_end = on_line(rw1 * std::sin(alfa) - std::sqrt(ra1 * ra1 - rb1 * rb1));
  m.path_start = on_line(-rw2 * std::sin(alfa) + g.kind * std::sqrt(ra2 * ra2 - rb2 * rb2));
  return m;
}

}  // namespace kx
