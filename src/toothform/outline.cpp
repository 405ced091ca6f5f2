#include "toothform/outline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <utility>
#include <vector>

namespace kx {

namespace {

// Points in polar form (radius, angle).
using PolarPoints = std::vector<std::pair<double, double>>;

Refusal NoPitch() { return {"Zahnform nicht darstellbar"}; }

Refusal TooManyPoints(double tolerance) {
  char buf[160];
  std::snprintf(buf, sizeof buf,
                "Die Kontur hätte bei der Sehnentoleranz %g mm mehr als %zu Punkte; eine größere Sehnentoleranz wählen",
                tolerance, kMaxOutlinePoints);
  return {buf};
}

// One pitch: the half space up to the tip corner, the tip land, the
// mirrored half space down to the middle of the next space (which belongs
// to the next pitch); refused when it would have more than `most` points,
// none, or some not finite.
OrReason<PolarPoints> PitchOf(const ToothForm& form, double tolerance, std::size_t most) {
  const std::optional<Polyline> half = form.HalfSpace(tolerance, most / 2);
  if (!half) {
    // The sampling refuses a piece without finite ends as well.
    const bool finite = std::all_of(form.pieces().begin(), form.pieces().end(),
                                    [](const FormPiece& p) { return std::isfinite(p.t0) && std::isfinite(p.t1); });
    return finite ? TooManyPoints(tolerance) : NoPitch();
  }
  if (half->empty()) return NoPitch();
  const double tau = form.pitch_angle();
  PolarPoints pitch;
  for (Vec2 p : *half) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return NoPitch();
    pitch.emplace_back(p.Norm(), PolarAngle(p));
  }
  const double ra = pitch.back().first, corner = pitch.back().second;
  const std::size_t n_half = half->size();
  if (2 * n_half > most) return TooManyPoints(tolerance);
  if (!form.pointed()) {
    const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / ra));
    const double land = tau - 2 * corner;
    const double n = std::max(1.0, std::ceil(land / step));
    if (std::isnan(n)) return NoPitch();
    if (n > double(most - 2 * n_half)) return TooManyPoints(tolerance);
    for (std::size_t k = 1; k < std::size_t(n); ++k) pitch.emplace_back(ra, corner + land * double(k) / n);
  }
  for (std::size_t k = n_half; k-- > 1;) {
    if (form.pointed() && k == n_half - 1) continue;  // the tip point is shared
    pitch.emplace_back(pitch[k].first, tau - pitch[k].second);
  }
  return pitch;
}

}  // namespace

OrReason<Polyline> WheelOutline(const ToothForm& form, double tolerance) {
  const std::size_t z = std::size_t(std::max(1, form.z()));
  const OrReason<PolarPoints> pitch = PitchOf(form, tolerance, kMaxOutlinePoints / z + 1);
  if (!pitch.ok()) return Refusal{pitch.reason()};
  if (pitch->size() * z > kMaxOutlinePoints) return TooManyPoints(tolerance);
  const double tau = form.pitch_angle();
  Polyline out;
  out.reserve(pitch->size() * z);
  for (int j = 0; j < form.z(); ++j)
    for (auto [r, th] : *pitch) out.push_back(Polar(r, th + j * tau));
  return out;
}

}  // namespace kx
