#include "toothform/tooth_form.h"

#include <algorithm>
#include <cmath>

#include "gear/numeric.h"
#include "toothform/tool_cut.h"

namespace kx {
namespace {

// Distance of p from the chord a-b.
double ChordDeviation(Vec2 a, Vec2 b, Vec2 p) {
  const Vec2 d = b - a;
  const double len = d.Norm();
  if (len == 0) return (p - a).Norm();
  return std::fabs(d.Cross(p - a)) / len;
}

void Refine(const std::function<Vec2(double)>& f, double ta, Vec2 pa, double tb, Vec2 pb, double tol, int depth,
            Polyline& out, std::size_t most) {
  if (out.size() > most) return;
  const double tm = 0.5 * (ta + tb);
  const Vec2 pm = f(tm);
  if (depth < 40 && ChordDeviation(pa, pb, pm) > tol) {
    Refine(f, ta, pa, tm, pm, tol, depth + 1, out, most);
    Refine(f, tm, pm, tb, pb, tol, depth + 1, out, most);
  } else {
    out.push_back(pa);
  }
}

}  // namespace

void SampleCurve(const std::function<Vec2(double)>& f, double t0, double t1, double tolerance, Polyline& out,
                 std::size_t most) {
  // A few fixed steps first, so that a midpoint test cannot miss a turn of
  // the curve between two far-apart points.
  constexpr int kStart = 4;
  Vec2 pa = f(t0);
  for (int k = 0; k < kStart; ++k) {
    const double ta = t0 + (t1 - t0) * k / kStart, tb = t0 + (t1 - t0) * (k + 1) / kStart;
    const Vec2 pb = f(tb);
    Refine(f, ta, pa, tb, pb, tolerance, 0, out, most);
    pa = pb;
  }
}

double ToothForm::pitch_angle() const { return 2 * kPi / cut_.z; }

OrReason<ToothForm> ToothForm::Make(const CutData& c, const RingCutter* cutter) {
  ToothForm f;
  f.cut_ = c;
  if (const Checked complete = CompleteCut(c); !complete.ok()) return Refusal{complete.reason()};
  if (const Checked made = c.internal ? f.MakeInternal(cutter) : f.MakeExternal(); !made.ok())
    return Refusal{made.reason()};
  return f;
}

double ToothForm::FlankAngle(double r) const {
  const double inv = Inv(std::acos(std::min(1.0, rb_ / r)));
  return cut_.internal ? flank0_ - inv : flank0_ + inv;
}

OrReason<CutterFrame> RingCutterFrameOf(const CutData& c, const RingCutter& k) {
  const CutTransverse t = TransverseOf(c);
  const double mt = c.mn / t.cos_beta;
  PinionCutter in;
  in.Z = c.z, in.alfa_n = t.alfa_t;
  in.x2 = c.xe * t.cos_beta;
  in.z0 = k.z0, in.x0 = k.x0 * t.cos_beta, in.rho_a0 = k.rho_a0 * t.cos_beta;
  in.dfn = 2 * c.rf / mt;
  const std::optional<CutterFrame> f = CutterFrameOf(in);
  if (!f) return Refusal{kCutterCannotCut};
  return *f;
}

CutTransverse TransverseOf(const CutData& c) {
  const double cb = std::cos(c.beta);
  return {cb, std::atan(std::tan(c.alfa_n) / cb), c.z * c.mn / cb / 2};
}

OrReason<double> FittedTipRadius(const CutData& c) {
  // Half the width of the tool tip without rounding.
  const double tip_half = kPi * c.mn / 4 - c.ha0 * std::tan(c.alfa_n);
  if (!(tip_half > 0)) return Refusal{"Werkzeugkopf des Bezugsprofils ist spitz"};
  return std::min(c.rho, tip_half / (1 / std::cos(c.alfa_n) - std::tan(c.alfa_n)));
}

// The external wheel, cut by the rack of tool_cut.h (the meshing law in
// its transverse section).
Checked ToothForm::MakeExternal() {
  const CutData& c = cut_;
  const OrReason<RackCut> rack = RackCutOf(c);
  if (!rack.ok()) return Refusal{rack.reason()};
  // The pieces outlive this object's construction: they hold the rack by value.
  const RackCut k = *rack;
  rb_ = k.rb;
  cut_.rho = k.rho;
  const double r = k.r, xic = k.xic, ht = k.ht, hmax = k.hmax, cb = k.cos_beta;
  rf_ = r + k.shift - c.ha0;
  auto rounding = [k](double phi) { return k.Rounding(phi); };
  auto flank = [k](double h) { return k.Flank(h); };
  {
    const Vec2 p = flank(hmax);
    flank0_ = PolarAngle(p) - Inv(std::acos(rb_ / p.Norm()));
  }

  const double phi0 = k.phi0, phi1 = k.phi1, h_int = k.h_int;
  double h_inv = ht;  // lowest rack height cutting the involute that remains
  FormPiece root{[rf = rf_](double th) { return Polar(rf, th); }, 0, xic / cb / r, true, rf_};
  pieces_.push_back(root);

  if (ht < h_int) {
    // The straight flank reaches below the interference point. The curve cut
    // before the involute (rounding, then the flank below that point) is
    // followed as one parameter s in [0, 2]; where it first lies beyond the
    // base circle at a larger angle than the involute, it cuts the involute.
    auto pre = [k](double s) { return k.BeforeInvolute(s); };
    constexpr int kSteps = 400;
    double s_b = -1;
    for (int k = 1; k <= kSteps; ++k) {
      const double s = 2.0 * k / kSteps;
      if (pre(s).Norm() >= rb_) {
        s_b = Root([&](double t) { return pre(t).Norm() - rb_; }, 2.0 * (k - 1) / kSteps, s);
        break;
      }
    }
    double s_end = 2;
    h_inv = h_int;
    if (s_b >= 0) {
      auto gap = [&](double s) {
        const Vec2 p = pre(s);
        return PolarAngle(p) - FlankAngle(std::max(rb_, p.Norm()));
      };
      s_end = s_b;
      if (gap(s_b) > 1e-13) {
        undercut_ = true;
        const double ds = (2 - s_b) / kSteps;
        for (double s = s_b + ds; s <= 2 + ds / 2; s += ds) {
          if (gap(s) <= 0) {
            s_end = Root(gap, s - ds, s);
            break;
          }
        }
        const double r_cut = pre(s_end).Norm();
        h_inv = Root([&](double h) { return flank(h).Norm() - r_cut; }, h_int, hmax);
      }
    }
    pieces_.push_back({pre, 0, s_end});
  } else {
    pieces_.push_back({rounding, phi0, phi1});
  }

  // The tip: the flank cut at the tip circle, or where both flanks meet.
  if (flank(h_inv).Norm() >= c.ra) return Refusal{kTipInRoot};
  double h_tip = Root([&](double h) { return flank(h).Norm() - c.ra; }, h_inv, hmax);
  const double half_pitch = kPi / c.z;
  if (PolarAngle(flank(h_tip)) > half_pitch) {
    pointed_ = true;
    h_tip = Root([&](double h) { return PolarAngle(flank(h)) - half_pitch; }, h_inv, h_tip);
  }
  inv_lo_ = flank(h_inv).Norm();
  inv_hi_ = flank(h_tip).Norm();
  pieces_.push_back({flank, h_inv, h_tip});
  return Passed();
}

// The ring: involutes of its base circle whose space width follows from xe
// like the tooth thickness of an external wheel, s_t = m_t*pi/2 +
// 2*xe*mn*tan(alfa_t), here the ring's tooth; the fillet is the circle of
// radius rho that touches the root circle from inside and the flank.
Checked ToothForm::MakeInternal(const RingCutter* cutter) {
  const CutData& c = cut_;
  const OrReason<RingCut> ring = RingCutOf(c);
  if (!ring.ok()) return Refusal{ring.reason()};
  rb_ = ring->rb;
  rf_ = c.rf;
  flank0_ = ring->eta0;
  if (cutter) return GeneratedFillet(*cutter);
  const double rb = rb_, eta0 = flank0_;
  // The pieces outlive this object's construction: they hold values only.
  auto eta_at = [=](double R) { return eta0 - Inv(std::acos(std::min(1.0, rb / R))); };
  auto flank = [=](double R) { return Polar(R, eta_at(R)); };
  // Unit normal of the flank pointing into the space.
  auto normal = [=](double R) {
    const double eta = eta_at(R);
    const double alfa = std::acos(rb / R);
    const double deta = -sqr(std::tan(alfa)) * rb / (R * R * std::sin(alfa));
    const Vec2 radial{std::sin(eta), std::cos(eta)}, angular{std::cos(eta), -std::sin(eta)};
    const Vec2 t = radial + angular * (R * deta);
    Vec2 n{-t.y, t.x};
    if (n.Dot(angular) > 0) n = n * -1;
    return n * (1 / n.Norm());
  };
  const double rho = c.rho, rf = c.rf;
  auto centre_gap = [=](double R) { return (flank(R) + normal(R) * rho).Norm() - (rf - rho); };
  const double r_lo = ring->r_lo;
  if (centre_gap(r_lo) > 0 || centre_gap(rf) < 0) return Refusal{kNoFilletRoom};
  const double r_t = Root(centre_gap, r_lo, rf);
  const Vec2 centre = flank(r_t) + normal(r_t) * rho;
  const double th_c = PolarAngle(centre);
  if (th_c < 0) return Refusal{kRingSpaceTooNarrow};
  // The fillet runs from its point on the root circle to the flank, about
  // its centre in the mathematical sense.
  const Vec2 q = centre * (rf / centre.Norm());
  const double a0 = std::atan2((q - centre).y, (q - centre).x);
  double a1 = std::atan2((flank(r_t) - centre).y, (flank(r_t) - centre).x);
  while (a1 - a0 > kPi) a1 -= 2 * kPi;
  while (a0 - a1 > kPi) a1 += 2 * kPi;
  pieces_.push_back({[rf](double th) { return Polar(rf, th); }, 0, th_c, true, rf});
  pieces_.push_back({[=](double a) { return centre + Vec2{std::cos(a), std::sin(a)} * rho; }, a0, a1});
  RingFlankFrom(r_t);
  return Passed();
}

// The fillet the cutter's tip round generates, from the bottom of the space
// (on the root circle: the cutter reaches it) to where the round stops
// cutting, then the flank from the generation's start of the involute.
Checked ToothForm::GeneratedFillet(const RingCutter& k) {
  const OrReason<CutterFrame> frame = RingCutterFrameOf(cut_, k);
  if (!frame.ok()) return Refusal{frame.reason()};
  const std::optional<FilletSweep> sweep = FilletSweepOf(*frame);
  if (!sweep) return Refusal{kCutterCannotCut};
  const CutterFrame f = *frame;
  const FilletSweep w = *sweep;
  const double mt = cut_.mn / TransverseOf(cut_).cos_beta;
  // The half space lies at positive polar angles: the generated side is
  // mirrored there where it falls on the other.
  Vec2 end;
  GeneratedPoint(f, w.phi_b + w.s * w.t_end, end);
  const double side = end.x >= 0 ? 1 : -1;
  auto fillet = [f, w, mt, side](double t) {
    Vec2 q;
    GeneratedPoint(f, w.phi_b + w.s * t, q);
    return Vec2{side * q.x * mt, q.y * mt};
  };
  const double r_t = InvoluteStartRadius(f) * mt;
  if (!(r_t > cut_.ra)) return Refusal{kTipInRoot};
  pieces_.push_back({fillet, 0, w.t_end});
  RingFlankFrom(r_t);
  return Passed();
}

// The ring's involute flank from r_t (the fillet's end) to the tip circle,
// or to where both flanks meet.
void ToothForm::RingFlankFrom(double r_t) {
  const double rb = rb_, eta0 = flank0_;
  auto flank = [=](double R) { return Polar(R, eta0 - Inv(std::acos(std::min(1.0, rb / R)))); };
  double r_tip = cut_.ra;
  const double half_pitch = kPi / cut_.z;
  if (FlankAngle(r_tip) > half_pitch) {
    pointed_ = true;
    r_tip = Root([&](double R) { return FlankAngle(R) - half_pitch; }, r_tip, r_t);
  }
  inv_lo_ = r_tip;
  inv_hi_ = r_t;
  pieces_.push_back({flank, r_t, r_tip});
}

Polyline ToothForm::HalfSpace(double tolerance) const { return HalfSpace(tolerance, SIZE_MAX).value_or(Polyline{}); }

std::optional<Polyline> ToothForm::HalfSpace(double tolerance, std::size_t most) const {
  Polyline out;
  for (const FormPiece& p : pieces_) {
    if (!std::isfinite(p.t0) || !std::isfinite(p.t1)) return std::nullopt;
    if (p.arc) {
      const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / p.radius));
      // Written so that a NaN count is refused too.
      const double n = std::max(1.0, std::ceil(std::fabs(p.t1 - p.t0) / step));
      if (!(n <= double(most - out.size()))) return std::nullopt;
      for (std::size_t k = 0; k < std::size_t(n); ++k) out.push_back(p.at(p.t0 + (p.t1 - p.t0) * double(k) / n));
    } else {
      SampleCurve(p.at, p.t0, p.t1, tolerance, out, most);
    }
    if (out.size() > most) return std::nullopt;
  }
  out.push_back(pieces_.back().at(pieces_.back().t1));
  // Pieces of zero length (no tip flat of the tool) leave doubled points.
  out.erase(std::unique(out.begin(), out.end(), [](Vec2 a, Vec2 b) { return (a - b).Norm() < 1e-12; }), out.end());
  return out;
}

}  // namespace kx
