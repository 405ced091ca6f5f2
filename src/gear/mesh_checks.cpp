#include "gear/mesh_checks.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "gear/base_circle.h"
#include "gear/numeric.h"
#include "gear/pair_trig.h"
#include "gear/tolerances.h"

namespace kx {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// Comparisons of lengths along the line of action allow for the rounding
// of the roots they come from.
constexpr double kSlack = 1e-9;  // mm

std::string WheelName(int i) { return "Rad " + std::to_string(i); }

// Half of RollLength on the magnitudes: the distance of the point of the
// involute on the circle d from the base tangent point (radius of
// curvature), 0 inside the base circle.
double Rho(double d, double db) { return RollLength(std::fabs(d), std::fabs(db)) / 2; }

// The tooth's angle on a circle of transverse pressure angle alfa_y, as
// the thickness there over the radius (DIN 3960, the thickness on a circle
// from the involute function): inv alfa_t less inv alfa_y on top of the
// angle on the reference circle, (pi / 2 + 2 xe tan alfa_n) / z; for the
// ring its tooth, which the ring's space leaves, the other way round.
double ToothAngle(const GearSet& g, const PairTrig& t, int i, double xe, double alfa_y) {
  const double half = (kPi + 4 * xe * t.tan_an) / (2 * std::abs(int(g.z[i])));
  return g.d[i] > 0 ? half + t.inv_at - Inv(alfa_y) : half - t.inv_at + Inv(alfa_y);
}

// The tooth of wheel i at the thickness shift xe on its tip circle (of
// transverse pressure angle alfa_a, helix angle cos_beta_a there): the
// normal thickness, 0 for a pointed tooth, and the signed diameter where
// the flanks of a pointed tooth meet (inside the tip circle; for the ring,
// whose tooth narrows inwards, outside it), not a number for another.
struct ToothTip {
  double san = 0, d_pointed = 0;
};
ToothTip TipOf(const GearSet& g, const PairTrig& t, int i, double xe, double alfa_a, double cos_beta_a) {
  const double angle = ToothAngle(g, t, i, xe, alfa_a);
  if (angle >= 0) return {std::fabs(g.da[i]) * cos_beta_a * angle, kNaN};
  // The tooth angle vanishes where inv alfa_y is its value on the base
  // circle (the ring's with the other sign).
  const double on_base = ToothAngle(g, t, i, xe, 0);
  const double alfa_y = InverseInvolute(g.d[i] > 0 ? on_base : -on_base);
  return {0, std::copysign(std::fabs(g.db[i]) / std::cos(alfa_y), g.d[i])};
}

}  // namespace

std::string TipThicknessMinText(char point) {
  char buf[32];
  std::string s(buf, std::to_chars(buf, buf + sizeof buf, kTipThicknessMin).ptr);
  std::replace(s.begin(), s.end(), '.', point);
  return s;
}

UsableInvolute InvoluteToTheBase(const GearSet& g) {
  UsableInvolute u;
  for (int i = 1; i <= 2; ++i) {
    u.dFf[i] = g.d[i] > 0 ? g.db[i] : g.df[i];
    u.dFa[i] = g.da[i];
  }
  return u;
}

namespace {

// The distance of the base tangent points on the line of action, |a| sin
// alfa_wt, at the centre distance a (cos alfa_wt = (db1 + db2) / 2a, db2
// and a signed for the ring).
double TangentDistance(const GearSet& g, const PairTrig& t, double a) {
  if (a == g.a) return std::fabs(g.a) * t.sin_awt;
  const double c = (g.db[1] + g.db[2]) / (2 * a);
  return std::fabs(a) * std::sqrt(std::max(0.0, 1 - c * c));
}

ActiveProfile ActiveProfileWith(const GearSet& g, const PairTrig& t, const UsableInvolute& u, double G) {
  // Positions on the line of action as s, the distance from wheel 1's base
  // tangent point T1 towards the pitch point; wheel 2's radius of curvature
  // there is G - s (external) or G + s (ring), G = |a| sin alfa_wt.
  const bool internal = g.kind < 0;
  auto rho2 = [&](double s) { return internal ? G + s : G - s; };
  auto s_of_rho2 = [&](double r2) { return internal ? r2 - G : G - r2; };
  const double L1 = Rho(u.dFa[1], g.db[1]), L2 = Rho(u.dFa[2], g.db[2]);
  ActiveProfile p;
  p.s_A = s_of_rho2(L2);  // start: the tip of wheel 2 meets wheel 1's root
  p.s_E = L1;             // end: the tip of wheel 1 meets wheel 2's root
  const double s_A = p.s_A, s_E = p.s_E;
  const double rb1 = std::fabs(g.db[1]) / 2, rb2 = std::fabs(g.db[2]) / 2;

  const double sign2 = g.d[2] > 0 ? 1 : -1;
  p.dNf[1] = s_A > 0 ? 2 * std::hypot(rb1, s_A) : g.db[1];
  p.dNf[2] = sign2 * 2 * std::hypot(rb2, std::max(0.0, rho2(s_E)));
  if (rho2(s_E) <= 0) p.dNf[2] = g.db[2];
  const double F1 = Rho(u.dFf[1], g.db[1]), F2 = Rho(u.dFf[2], g.db[2]);
  p.below[1] = s_A < F1 - kSlack;
  p.below[2] = internal ? rho2(s_E) > F2 + kSlack : rho2(s_E) < F2 - kSlack;

  // The path of contact along the usable involutes: the stretch of the line
  // of action on which both flanks are generated involutes. The tips end
  // it where u ends the involutes (s_A, s_E); wheel 2's involute runs from
  // F2 (ring: inwards from its root side to its tip), which on the line of
  // action is s up to s(F2).
  const double lo = std::max({0.0, F1, s_A});
  const double hi = std::min(s_E, s_of_rho2(F2));
  const double pbt = kPi * g.mt * t.cos_at;
  p.eps_alf_usable = std::max(0.0, hi - lo) / pbt;
  return p;
}

}  // namespace

ActiveProfile ActiveProfileOf(const GearSet& g, const PairTrig& t, const UsableInvolute& u) {
  return ActiveProfileWith(g, t, u, std::fabs(g.a) * t.sin_awt);
}

ActiveProfile ActiveProfileAt(const GearSet& g, const PairTrig& t, const UsableInvolute& u, double a) {
  return ActiveProfileWith(g, t, u, TangentDistance(g, t, a));
}

MeshChecks CheckMesh(const GearSet& given, const UsableInvolute& u, const CentreDistanceAllowances& aa) {
  // Geo.Dat keeps sn, the allowances and c but not the shifts of the
  // limits: they are derived by the calculation's own step, so that a loaded
  // set gives the values of the one just computed.
  GearSet g = given;
  const PairTrig t = PairTrigOf(g);
  for (int i = 1; i <= 2; ++i) ComputeThicknessLimits(g, t, i);
  return CheckMesh(g, t, CutInvolutes{u, u, nullptr}, aa);
}

MeshChecks CheckMesh(const GearSet& g, const PairTrig& t, const CutInvolutes& cuts,
                     const CentreDistanceAllowances& aa) {
  const UsableInvolute& u = cuts.nominal;
  MeshChecks m;
  const bool internal = g.kind < 0;
  auto warn = [&](const char* key, int wheel, std::string text) {
    m.warnings.push_back({key, wheel, std::move(text)});
  };

  m.backlash = ComputeBacklash(g, t, aa);
  // A fit without play (allowance h on both wheels at the nominal centre
  // distance) leaves rounding noise of either sign: within the slack the
  // play is 0, in all three measures alike.
  for (Play* p : {&m.backlash.max, &m.backlash.min, &m.backlash.v})
    for (double* j : {&p->jt, &p->jn, &p->jr})
      if (std::fabs(*j) <= kSlack) *j = 0;

  // The tips at both thickness limits. A tooth pointed at its largest
  // finished thickness ends there on every finished wheel, whatever the cut
  // without allowance reaches: the active profile runs to that circle (the
  // thinnest cut's u_min ends at its own).
  UsableInvolute finished = u;
  for (int i = 1; i <= 2; ++i) {
    const double da = std::fabs(g.da[i]);
    const double alfa_a = PressureAngleOn(da, std::fabs(g.db[i]));
    const double cos_beta_a = std::cos(std::atan(t.tan_b * da / std::fabs(g.d[i])));
    const ToothTip thick = TipOf(g, t, i, g.xEmax[i], alfa_a, cos_beta_a);
    const ToothTip thin = TipOf(g, t, i, g.xEmin[i], alfa_a, cos_beta_a);
    m.san_max[i] = thick.san;
    m.san_min[i] = thin.san;
    m.d_pointed_max[i] = thick.d_pointed;
    m.d_pointed_min[i] = thin.d_pointed;
    if (!std::isnan(m.d_pointed_max[i])) finished.dFa[i] = std::min(finished.dFa[i], m.d_pointed_max[i]);
  }
  const ActiveProfile p = ActiveProfileOf(g, t, finished);
  m.dFf = u.dFf;
  m.dNf = p.dNf;
  m.dNa = finished.dFa;
  if (p.below[1])
    warn("active_below_form", 1,
         "Kopfkreis von Rad 2 reicht unter die nutzbare Evolvente von Rad 1 (dNf1 < dFf1): "
         "der Eingriff längs der Evolventen ist kürzer, als die Kopfkreise angeben");
  if (p.below[2])
    warn("active_below_form", 2,
         internal ? "Kopfkreis von Rad 1 reicht über die nutzbare Evolvente des Hohlrads hinaus in die Fußrundung "
                    "(dNf2 < dFf2)"
                  : "Kopfkreis von Rad 1 reicht unter die nutzbare Evolvente von Rad 2 (dNf2 < dFf2): "
                    "der Eingriff längs der Evolventen ist kürzer, als die Kopfkreise angeben");
  m.eps_alf_usable = p.eps_alf_usable;

  // Positions on the line of action as s, the distance from wheel 1's base
  // tangent point T1 towards the pitch point (see ActiveProfileOf).
  const double G = std::fabs(g.a) * t.sin_awt;
  auto rho2 = [&](double s) { return internal ? G + s : G - s; };
  const double s_A = p.s_A, s_E = p.s_E;
  const double rb1 = std::fabs(g.db[1]) / 2, rb2 = std::fabs(g.db[2]) / 2;

  const UsableInvolute& u_min = cuts.min;
  const ActiveProfile p_min = ActiveProfileOf(g, t, u_min);
  m.dFf_min = u_min.dFf;
  m.eps_alf_usable_min = p_min.eps_alf_usable;

  // Tip clearances at the working centre distance.
  const double A = std::fabs(g.a);
  const double ra1 = g.da[1] / 2, rf1 = g.df[1] / 2, ra2 = std::fabs(g.da[2]) / 2, rf2 = std::fabs(g.df[2]) / 2;
  auto clearances = [&](double at, PerWheel<double>& ca) {
    if (internal) {
      ca[1] = rf2 - at - ra1;
      ca[2] = ra2 - at - rf1;
    } else {
      ca[1] = at - ra1 - rf2;
      ca[2] = at - ra2 - rf1;
    }
  };
  clearances(A, m.ca);
  for (int i = 1; i <= 2; ++i)
    if (m.ca[i] < 0)
      warn("tip_clearance_negative", i,
           "Kopfkreis von " + WheelName(i) + " schneidet den Fußkreis des Gegenrads (Kopfspiel negativ)");

  // The tip thickness at the smallest thickness, and pointed teeth.
  for (int i = 1; i <= 2; ++i) {
    if (m.san_min[i] < kTipThicknessMin * g.mn)
      warn("san_limit_low", i,
           "Zahndicke am Kopfkreis von " + WheelName(i) + " beim Kleinstmaß der Zahndicke unter " +
               TipThicknessMinText(',') + "·mn");
    if (std::isnan(m.d_pointed_min[i])) continue;  // the thinnest tooth is the first to be pointed
    warn("tooth_pointed", i,
         "Zahn von " + WheelName(i) + " wird vor dem Kopfkreis spitz " +
             (std::isnan(m.d_pointed_max[i]) ? "beim Kleinstmaß" : "bei Größt- und Kleinstmaß") + " der Zahndicke");
  }

  // Specific sliding, 1 - (the mate's speed along the flank) / (this
  // wheel's), with omega1 / omega2 = u = |z2| / z1. Where the path of the
  // tip circles runs past a base tangent point, the contact starts where
  // that wheel's generated involute begins (its form circle, the undercut
  // junction).
  {
    const double uu = std::fabs(double(g.z[2])) / g.z[1];
    auto zeta1 = [&](double s) { return s > 0 && rho2(s) > 0 ? 1 - rho2(s) / (uu * s) : kNaN; };
    auto zeta2 = [&](double s) { return s > 0 && rho2(s) > 0 ? 1 - uu * s / rho2(s) : kNaN; };
    const double F2 = Rho(u.dFf[2], g.db[2]);
    const double start = s_A > 0 ? s_A : Rho(u.dFf[1], g.db[1]);
    const double end = rho2(s_E) > 0 ? s_E : internal ? F2 - G : G - F2;
    m.zeta_root[1] = zeta1(start);
    m.zeta_tip[1] = zeta1(end);
    m.zeta_root[2] = zeta2(end);
    m.zeta_tip[2] = zeta2(start);
  }

  // Interferences of an internal pair (wheel 2 the ring).
  if (internal) {
    m.interference_involute = s_A;
    if (s_A < -kSlack)
      warn("involute_interference", 2,
           "Evolventen-Überschneidung: der Kopf des Hohlrads greift unterhalb des Grundkreises des Ritzels ein");
    const double z1 = g.z[1], z2 = std::fabs(double(g.z[2]));
    const double aa1 = PressureAngleOn(ra1 * 2, rb1 * 2), aa2 = PressureAngleOn(ra2 * 2, rb2 * 2);
    const double aw = g.alfa_wt;
    auto acos_c = [](double c) { return std::acos(std::clamp(c, -1.0, 1.0)); };
    auto asin_c = [](double c) { return std::asin(std::clamp(c, 0.0, 1.0)); };
    // Trochoid interference: the pinion's tip, leaving the mesh, sweeps a
    // trochoid relative to the ring that must stay clear of the ring's tooth
    // tip; th1 and th2 are the angles of both tips' crossing of the circles.
    const double th1 = acos_c((sqr(ra2) - sqr(ra1) - sqr(A)) / (2 * A * ra1)) + Inv(aa1) - Inv(aw);
    const double th2 = acos_c((sqr(A) + sqr(ra2) - sqr(ra1)) / (2 * A * ra2));
    m.interference_trochoid = th1 * z1 / z2 + Inv(aw) - Inv(aa2) - th2;
    if (m.interference_trochoid < 0)
      warn("trochoid_interference", 2,
           "Trochoiden-Überschneidung: der Ritzelkopf streift beim Austritt aus dem Eingriff den Kopf des Hohlrads");
    // Radial assembly: pushed in radially, the pinion's tips must pass the
    // ring's tips.
    const double c12 = std::cos(aa1) / std::cos(aa2);
    const double p1 = asin_c(std::sqrt(std::max(0.0, (1 - sqr(c12)) / (1 - sqr(z1 / z2)))));
    const double p2 = asin_c(std::sqrt(std::max(0.0, (1 / sqr(c12) - 1) / (sqr(z2 / z1) - 1))));
    m.assembly_radial = p1 + Inv(aa1) - Inv(aw) - z2 / z1 * (p2 + Inv(aa2) - Inv(aw));
    if (m.assembly_radial < 0)
      warn("radial_assembly", 0, "Ritzel und Hohlrad lassen sich nicht radial ineinanderschieben (nur axiale Montage)");
  }

  // The pair and the wheels beyond the notes of the result pages.
  if (g.eps_alf < 1)
    warn("eps_alf_below_1", 0, "Profilüberdeckung unter 1: der Eingriff reißt ab");
  else if (m.eps_alf_usable < 1)
    warn("eps_alf_usable_below_1", 0,
         "Profilüberdeckung längs der nutzbaren Evolventen unter 1: der Eingriff reißt ab");
  else if (m.eps_alf_usable_min < 1)
    warn("eps_alf_usable_below_1", 0,
         "Profilüberdeckung längs der nutzbaren Evolventen beim Kleinstmaß der Zahndicke unter 1: "
         "der Eingriff reißt ab");
  for (int i = 1; i <= 2; ++i) {
    if (g.d[i] <= 0) continue;
    if (g.da[i] < g.d[i])
      warn("tip_below_reference", i, "Kopfkreis von " + WheelName(i) + " liegt unterhalb des Teilkreises");
    if (g.sn[i] <= 0) warn("sn_not_positive", i, "Zahndicke am Teilkreis von " + WheelName(i) + " ist 0 oder negativ");
  }
  if (m.backlash.min.jt < 0)
    warn("backlash_negative", 0, "Kleinstes Flankenspiel negativ: die Räder klemmen bei Größtmaß der Zahndicken");
  else if (m.backlash.min.jt == 0)
    warn("backlash_zero", 0, "Kleinstes Flankenspiel 0: kein Flankenspiel bei Größtmaß der Zahndicken");
  // Where only the thinnest cut leaves the mating tip below the usable
  // involute (the tool cuts deepest there, an undercut grows).
  for (int i = 1; i <= 2; ++i)
    if (p_min.below[i] && !p.below[i])
      warn("active_below_form", i,
           "Kopfkreis von " + WheelName(3 - i) +
               " reicht beim Kleinstmaß der Zahndicke unter die nutzbare Evolvente von " + WheelName(i) +
               " (dNf < dFf)");

  // At the limits of the centre distance that decide each check: the
  // mating tips reach deepest where the play is least (the thickest cut's
  // form circles against them), the contact is shortest where it is most
  // (along the thinnest cut's involutes).
  const Play &tight = m.backlash.min, &loose = m.backlash.max;
  // The tips of the thickest finished teeth (dNf does not depend on the
  // form circles the profile is checked against).
  const ActiveProfile p_tight = ActiveProfileAt(g, t, finished, tight.a);
  m.dNf_amin = p_tight.dNf;
  std::optional<std::optional<UsableInvolute>> thick;
  auto below_thick = [&](int i) {
    const double lo = std::min(u.dFf[i], u_min.dFf[i]), hi = std::max(u.dFf[i], u_min.dFf[i]);
    constexpr double kDecided = 1e-6;  // mm of diameter, far above the slack of the roll lengths
    if (m.dNf_amin[i] < lo - kDecided) return true;
    if (m.dNf_amin[i] > hi + kDecided) return false;
    if (!cuts.max) return p_tight.below[i];
    if (!thick) thick = cuts.max();
    if (!*thick) return p_tight.below[i];
    UsableInvolute w = finished;
    w.dFf = (*thick)->dFf;
    return ActiveProfileAt(g, t, w, tight.a).below[i];
  };
  for (int i = 1; i <= 2; ++i)
    if (!p.below[i] && !p_min.below[i] && below_thick(i))
      warn("active_below_form", i,
           "Kopfkreis von " + WheelName(3 - i) +
               " reicht beim Achsabstand des kleinsten Flankenspiels und Größtmaß der Zahndicke unter die nutzbare "
               "Evolvente von " +
               WheelName(i) + " (dNf < dFf)");
  clearances(std::fabs(tight.a), m.ca_min);
  for (int i = 1; i <= 2; ++i)
    if (m.ca_min[i] < 0 && m.ca[i] >= 0)
      warn(
          "tip_clearance_negative", i,
          "Kopfkreis von " + WheelName(i) +
              " schneidet beim Achsabstand des kleinsten Flankenspiels den Fußkreis des Gegenrads (Kopfspiel negativ)");
  m.eps_alf_usable_amax = ActiveProfileAt(g, t, cuts.min, loose.a).eps_alf_usable;
  m.eps_alf_amax = g.eps_alf;
  if (loose.a != g.a) {
    // The tip circles' path of contact, (s_E - s_A) / p_bt, at that distance.
    const double G_loose = TangentDistance(g, t, loose.a), L2 = Rho(g.da[2], g.db[2]);
    const double s_A_loose = internal ? L2 - G_loose : G_loose - L2;
    m.eps_alf_amax = (Rho(g.da[1], g.db[1]) - s_A_loose) / (kPi * g.mt * t.cos_at);
  }
  if (g.eps_alf >= 1 && m.eps_alf_usable >= 1 && m.eps_alf_usable_min >= 1) {
    if (m.eps_alf_amax < 1)
      warn("eps_alf_below_1", 0,
           "Profilüberdeckung beim Achsabstand des größten Flankenspiels unter 1: der Eingriff reißt ab");
    else if (m.eps_alf_usable_amax < 1)
      warn("eps_alf_usable_below_1", 0,
           "Profilüberdeckung längs der nutzbaren Evolventen beim Achsabstand des größten Flankenspiels und "
           "Kleinstmaß der Zahndicke unter 1: der Eingriff reißt ab");
  }
  return m;
}

}  // namespace kx
