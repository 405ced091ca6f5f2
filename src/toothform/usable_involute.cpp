#include "toothform/usable_involute.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"
#include "gear/pair_trig.h"
#include "gear/tolerances.h"
#include "toothform/cut_data.h"
#include "toothform/tool_cut.h"

namespace kx {

double FormCircleOf(const ToothForm& f, bool ring) { return ring ? -2 * f.involute_to() : 2 * f.involute_from(); }

double InvoluteTipOf(const ToothForm& f, bool ring) { return ring ? -2 * f.involute_from() : 2 * f.involute_to(); }

namespace {

// The external wheel, with the rack, the errors and the undercut decision
// of the tooth form, but no outline: dFf of a wheel without undercut is the
// closed DIN 3960 relation, the undercut junction a 1-D root.
OrReason<InvoluteExtent> ExternalEnds(const CutData& c) {
  const OrReason<RackCut> rack = RackCutOf(c);
  if (!rack.ok()) return Refusal{rack.reason()};
  const RackCut& tool = *rack;
  const double alfa_t = tool.alfa_t, r = tool.r, rb = tool.rb, ht = tool.ht, h_int = tool.h_int;
  // The polar angle of the flank on the base circle: half the space width
  // on the reference circle, m_t pi / 2 - 2 x mn tan alfa_t over its
  // diameter, less inv alfa_t.
  const double flank0 = (kPi / 2 - 2 * c.xe * std::tan(c.alfa_n)) / c.z - Inv(alfa_t);

  double from;
  if (ht >= h_int) {
    // DIN 3960: the end of the tip rounding lies ha0 - rho (1 - sin alfa_n)
    // - x mn below the reference line; the flank it cuts begins where the
    // line of action has rolled r sin alfa_t - that / sin alfa_t.
    const double h = -(ht + tool.shift);
    from = std::hypot(rb, r * std::sin(alfa_t) - h / std::sin(alfa_t));
  } else {
    // The rounding's trochoid, then the straight flank below the
    // interference point, as one parameter s in [0, 2].
    auto pre = [&](double s) { return tool.BeforeInvolute(s); };
    auto gap = [&](double s) {
      const Vec2 p = pre(s);
      return PolarAngle(p) - (flank0 + Inv(std::acos(std::min(1.0, rb / std::max(rb, p.Norm())))));
    };
    // Where the curve first passes the base circle, then where it first
    // crosses the involute beyond it: brackets from a coarse scan, each
    // closed by Root.
    constexpr int kScan = 16;
    double s_b = -1;
    for (int k = 1; k <= kScan && s_b < 0; ++k) {
      const double s = 2.0 * k / kScan;
      if (pre(s).Norm() >= rb) s_b = Root([&](double q) { return pre(q).Norm() - rb; }, 2.0 * (k - 1) / kScan, s);
    }
    from = rb;  // the flank of h_int begins at the base circle
    if (s_b >= 0 && gap(s_b) > 1e-13) {
      double s_end = 2;
      const double ds = (2 - s_b) / kScan;
      for (int k = 1; k <= kScan; ++k) {
        const double s = s_b + ds * k;
        if (gap(s) <= 0) {
          s_end = Root(gap, s - ds, s);
          break;
        }
      }
      from = pre(s_end).Norm();
    }
  }
  if (from >= c.ra) return Refusal{kTipInRoot};
  // The tip: the tip circle, or where both flanks meet.
  const double half_pitch = kPi / c.z;
  double to = c.ra;
  if (flank0 + Inv(std::acos(rb / c.ra)) > half_pitch) to = rb / std::cos(InverseInvolute(half_pitch - flank0));
  return InvoluteExtent{from, to};
}

// The ring as the tooth form makes it: involute flanks, a fillet of radius
// rho touching the flank and the root circle from inside. The fillet's
// centre lies on the flank's normal, the tangent to the base circle, rho
// from the flank towards the base tangent point and rf - rho from the
// axis: so the flank's length of roll there is rho + sqrt((rf - rho)^2 - rb^2).
OrReason<InvoluteExtent> InternalEnds(const CutData& c) {
  const OrReason<RingCut> ring = RingCutOf(c);
  if (!ring.ok()) return Refusal{ring.reason()};
  const double rb = ring->rb, rho = c.rho, rf = c.rf, eta0 = ring->eta0;
  // The centre's distance from the axis for the flank point of roll L
  // (the fillet rho towards the tangent point): rb^2 + (L - rho)^2.
  auto centre_gap = [&](double R) {
    const double L = std::sqrt(std::max(0.0, R * R - rb * rb));
    return std::hypot(rb, L - rho) - (rf - rho);
  };
  if (centre_gap(ring->r_lo) > 0 || centre_gap(rf) < 0) return Refusal{kNoFilletRoom};
  const double roll = rho + std::sqrt(sqr(rf - rho) - rb * rb);
  const double r_t = std::hypot(rb, roll);
  // The centre's polar angle: the flank point's, turned towards the tooth
  // space by the angle rho subtends at the axis across the normal.
  const double alfa = std::acos(rb / r_t);
  const double eta = eta0 - Inv(alfa);
  const double th_c = eta - (std::atan2(roll, rb) - std::atan2(roll - rho, rb));
  if (th_c < 0) return Refusal{kRingSpaceTooNarrow};
  const double half_pitch = kPi / c.z;
  double tip = c.ra;
  if (eta0 - Inv(std::acos(std::min(1.0, rb / tip))) > half_pitch)
    tip = rb / std::cos(InverseInvolute(eta0 - half_pitch));
  return InvoluteExtent{tip, r_t};
}

}  // namespace

OrReason<double> GeneratedFormRadius(const CutData& c, const RingCutter& k) {
  const OrReason<CutterFrame> f = RingCutterFrameOf(c, k);
  if (!f.ok()) return Refusal{f.reason()};
  return InvoluteStartRadius(*f) * c.mn / TransverseOf(c).cos_beta;
}

OrReason<InvoluteExtent> InvoluteExtentOf(const CutData& c, const RingCutter* cutter) {
  if (const Checked complete = CompleteCut(c); !complete.ok()) return Refusal{complete.reason()};
  if (!c.internal) return ExternalEnds(c);
  OrReason<InvoluteExtent> e = InternalEnds(c);
  if (!e.ok() || !cutter) return e;
  const OrReason<double> form = GeneratedFormRadius(c, *cutter);
  if (!form.ok()) return Refusal{form.reason()};
  if (!(*form > e->from)) return Refusal{kTipInRoot};
  return InvoluteExtent{e->from, *form};
}

namespace {

OrReason<UsableInvolute> UsableOf(const GearSet& g, const GearSet& limits, Thickness t, const RingCutter* cutter) {
  UsableInvolute u;
  for (int i = 1; i <= 2; ++i) {
    const OrReason<CutData> cut = CutFor(g, limits, i, t);
    if (!cut.ok()) return Refusal{cut.reason()};
    const OrReason<InvoluteExtent> e = InvoluteExtentOf(*cut, cutter);
    if (!e.ok()) return Refusal{e.reason()};
    u.dFf[i] = cut->internal ? -2 * e->to : 2 * e->from;
    u.dFa[i] = cut->internal ? -2 * e->from : 2 * e->to;
  }
  return u;
}

// g with the thickness limits of both wheels (each wheel's own step reads
// only that wheel's values).
GearSet WithLimits(const GearSet& g, const PairTrig& t) {
  GearSet limits = g;
  for (int i = 1; i <= 2; ++i) ComputeThicknessLimits(limits, t, i);
  return limits;
}

}  // namespace

OrReason<UsableInvolute> UsableInvoluteOf(const GearSet& g, Thickness t, const RingCutter* cutter) {
  return UsableOf(g, WithLimits(g, PairTrigOf(g)), t, cutter);
}

OrReason<MeshChecks> CheckPair(const GearSet& g, const CentreDistanceAllowances& aa, const RingCutter* cutter) {
  const PairTrig trig = PairTrigOf(g);
  const GearSet limits = WithLimits(g, trig);
  const OrReason<UsableInvolute> u = UsableOf(g, limits, Thickness::kNominal, cutter);
  if (!u.ok()) return Refusal{u.reason()};
  const OrReason<UsableInvolute> thin = UsableOf(g, limits, Thickness::kMin, cutter);
  if (!thin.ok()) return Refusal{thin.reason()};
  // One reference captured: the function keeps it in its own small buffer
  // (three would take an allocation a case).
  const struct {
    const GearSet &g, &limits;
    const RingCutter* cutter;
  } cut{g, limits, cutter};
  auto thick = [&cut]() -> std::optional<UsableInvolute> {
    OrReason<UsableInvolute> c = UsableOf(cut.g, cut.limits, Thickness::kMax, cut.cutter);
    if (!c.ok()) return std::nullopt;
    return *c;
  };
  return CheckMesh(limits, trig, CutInvolutes{*u, *thin, thick}, aa);
}

}  // namespace kx
