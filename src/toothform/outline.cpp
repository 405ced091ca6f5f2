#include "toothform/outline.h"

#include <algorithm>
#include <cmath>

namespace kx {

Polyline WheelOutline(const ToothForm& form, double tolerance) {
  const Polyline half = form.HalfSpace(tolerance);
  const double tau = form.pitch_angle();
  // One pitch in polar form: the half space up to the tip corner, the tip
  // land, the mirrored half space down to the middle of the next space
  // (which belongs to the next pitch).
  std::vector<std::pair<double, double>> pitch;  // radius, angle
  for (Vec2 p : half) pitch.emplace_back(p.Norm(), PolarAngle(p));
  const double ra = pitch.back().first, corner = pitch.back().second;
  if (!form.pointed()) {
    const double step = 2 * std::acos(std::max(-1.0, 1 - tolerance / ra));
    const double land = tau - 2 * corner;
    const int n = std::max(1, int(std::ceil(land / step)));
    for (int k = 1; k < n; ++k) pitch.emplace_back(ra, corner + land * k / n);
  }
  const std::size_t n_half = half.size();
  for (std::size_t k = n_half; k-- > 1;) {
    if (form.pointed() && k == n_half - 1) continue;  // the tip point is shared
    pitch.emplace_back(pitch[k].first, tau - pitch[k].second);
  }
  Polyline out;
  out.reserve(pitch.size() * form.z());
  for (int j = 0; j < form.z(); ++j)
    for (auto [r, th] : pitch) out.push_back(Polar(r, th + j * tau));
  return out;
}

}  // namespace kx
