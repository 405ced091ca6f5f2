#include "gear/backlash.h"

#include <array>
#include <cmath>
#include <string>

#include "gear/numeric.h"
#include "gear/pair_trig.h"

namespace kx {

namespace {

// Upper bounds of the centre distance ranges in mm (each range includes its
// upper bound) and the ISO 286-1 standard tolerances IT5 .. IT11 in
// micrometres for them. DIN 3964 gives the centre distance allowances of
// gear housings as the symmetric fields js5 .. js11 of these grades,
// Aae = +IT/2 and Aai = -IT/2.
constexpr std::array<double, 21> kRangeTo = {
    3, 6, 10, 18, 30, 50, 80, 120, 180, 250, 315, 400, 500, 630, 800, 1000, 1250, 1600, 2000, 2500, kCentreFieldLimit};
constexpr int kGrades = 7;  // IT5 .. IT11
constexpr int kIt[kGrades][21] = {
    {4, 5, 6, 8, 9, 11, 13, 15, 18, 20, 23, 25, 27, 32, 36, 40, 47, 55, 65, 78, 96},
    {6, 8, 9, 11, 13, 16, 19, 22, 25, 29, 32, 36, 40, 44, 50, 56, 66, 78, 92, 110, 135},
    {10, 12, 15, 18, 21, 25, 30, 35, 40, 46, 52, 57, 63, 70, 80, 90, 105, 125, 150, 175, 210},
    {14, 18, 22, 27, 33, 39, 46, 54, 63, 72, 81, 89, 97, 110, 125, 140, 165, 195, 230, 280, 330},
    {25, 30, 36, 43, 52, 62, 74, 87, 100, 115, 130, 140, 155, 175, 200, 230, 260, 310, 370, 440, 540},
    {40, 48, 58, 70, 84, 100, 120, 140, 160, 185, 210, 230, 250, 280, 320, 360, 420, 500, 600, 700, 860},
    {60, 75, 90, 110, 130, 160, 190, 220, 250, 290, 320, 360, 400, 440, 500, 560, 660, 780, 920, 1100, 1350},
};

}  // namespace

bool CentreDistanceField(std::string_view field, double a, CentreDistanceAllowances& out) {
  if (field.size() < 3 || field.size() > 4 || field.substr(0, 2) != "js") return false;
  const std::string digits(field.substr(2));
  if (digits.find_first_not_of("0123456789") != std::string::npos || digits[0] == '0') return false;
  const int grade = std::stoi(digits);
  if (grade < 5 || grade > 11) return false;
  const double abs_a = std::fabs(a);
  if (!(abs_a > 0)) return false;
  for (std::size_t k = 0; k < kRangeTo.size(); ++k) {
    if (abs_a <= kRangeTo[k] || NearlyEqual(abs_a, kRangeTo[k])) {
      const double half = kIt[grade - 5][k] / 2.0;
      out = {half, -half};
      return true;
    }
  }
  return false;
}

Play PlayAt(const GearSet& g, double xe1, double xe2, double a) { return PlayAt(g, PairTrigOf(g), xe1, xe2, a); }

Play PlayAt(const GearSet& g, const PairTrig& t, double xe1, double xe2, double a) {
  const double z1 = g.z[1], zs = double(g.z[1]) + g.z[2];
  // Working pressure angle at this centre distance; the signs of db[2] and
  // a make it that of an internal pair as well.
  const double alfa = std::acos((g.db[1] + g.db[2]) / (2 * a));
  const double dw1 = g.db[1] / std::cos(alfa);
  // The pitch angle less both tooth angles on the working circles, in
  // units of wheel 1's angle (DIN 3960: the thickness on a circle from the
  // involute function); zero at the centre distance without backlash.
  Play p;
  p.a = a;
  p.jt = dw1 / z1 * (zs * (Inv(alfa) - t.inv_at) - 2 * (xe1 + xe2) * t.tan_an);
  p.jn = p.jt * std::cos(alfa) * t.cos_bb;
  // The centre distance at which the flanks close.
  const double v0 = t.inv_at + 2 * (xe1 + xe2) * t.tan_an / zs;
  if (v0 > 0) {
    const double a0 = (g.db[1] + g.db[2]) / (2 * std::cos(InverseInvolute(v0)));
    p.jr = a - a0;
  } else {
    p.jr = p.jt / (2 * std::tan(alfa));  // no such centre distance: the linear relation
  }
  return p;
}

Backlash ComputeBacklash(const GearSet& g, const CentreDistanceAllowances& aa) {
  return ComputeBacklash(g, PairTrigOf(g), aa);
}

Backlash ComputeBacklash(const GearSet& g, const PairTrig& t, const CentreDistanceAllowances& aa) {
  // kind turns "larger |a|" into the signed centre distance of either kind.
  const double a_large = g.a + g.kind * aa.Aae / 1000.0;
  const double a_small = g.a + g.kind * aa.Aai / 1000.0;
  Backlash b;
  b.max = PlayAt(g, t, g.xEmin[1], g.xEmin[2], g.kind > 0 ? a_large : a_small);
  b.min = PlayAt(g, t, g.xEmax[1], g.xEmax[2], g.kind > 0 ? a_small : a_large);
  b.pre_cut = g.c[1] > 0 || g.c[2] > 0;
  if (b.pre_cut) {
    const double v1 = g.c[1] > 0 ? g.xEv[1] : g.xEmax[1];
    const double v2 = g.c[2] > 0 ? g.xEv[2] : g.xEmax[2];
    b.v = PlayAt(g, t, v1, v2, g.a);
  }
  return b;
}

}  // namespace kx
