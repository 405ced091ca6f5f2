// The drawings of kalderox-cli draw from a Geo.Dat on arbitrary file text:
// a set the loader accepts is drawn (the pair in mesh, each wheel) or
// refused with a German reason, within the run's time and memory limits
// (fuzz/draw_fuzz.options), and what is drawn lies in finite coordinates
// inside its own box. A set that does not hang together is refused at once;
// so that odd sets still reach the tooth form, such a set is also made to
// hang together (every derived value derived anew from the basic values it
// holds) and drawn again.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "drawing/scene.h"
#include "files/geo_dat.h"
#include "gear/consistency.h"
#include "gear/numeric.h"
#include "gear/reference_profile.h"
#include "platform/abnormal_end.h"
#include "support/memory_file_system.h"
#include "toothform/outline.h"

namespace {

bool Finite(kx::Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void Check(const kx::OrReason<kx::Scene>& scene) {
  if (!scene.ok()) {
    if (scene.reason().empty()) std::abort();
    return;
  }
  if (!Finite(scene->lo) || !Finite(scene->hi)) std::abort();
  const double slack = 1e-6 * (1 + std::fabs(scene->hi.x - scene->lo.x) + std::fabs(scene->hi.y - scene->lo.y));
  for (const kx::Polyline& pl : scene->outlines) {
    if (pl.size() < 3) std::abort();
    for (const kx::Vec2& p : pl)
      if (!Finite(p) || p.x < scene->lo.x - slack || p.x > scene->hi.x + slack || p.y < scene->lo.y - slack ||
          p.y > scene->hi.y + slack)
        std::abort();
  }
}

// The loaded set made to hang together: every value the consistency check
// derives, derived from the basic values the file holds, so that odd but
// consistent sets reach the tooth form too.
void MakeConsistent(kx::GearSet& g) {
  const double zsum = double(g.z[1]) + g.z[2];
  g.mt = g.mn / std::cos(g.beta);
  g.alfa_t = std::atan(std::tan(g.alfa_n) / std::cos(g.beta));
  g.ad = g.mt * zsum / 2;
  g.a = g.ad * std::cos(g.alfa_t) / std::cos(g.alfa_wt);
  g.sum_x = g.x[1] + g.x[2];
  g.k = ((g.a - g.ad) - g.mn * g.sum_x) / g.mn;
  for (int i = 1; i <= 2; ++i) {
    char key = '1';
    for (const kx::ReferenceProfile& p : kx::kReferenceProfiles)
      if (g.ProfName[i] == p.name) key = p.key;
    kx::ApplyReferenceProfile(g, i, key);
    g.d[i] = g.z[i] * g.mt;
    g.db[i] = g.d[i] * std::cos(g.alfa_t);
    g.da[i] = g.d[i] + 2 * g.mn * (g.x[i] + 1 + g.k);
    g.df[i] = g.d[i] - 2 * (g.hfP[i] - g.x[i] * g.mn);
    g.dw[i] = 2 * g.z[i] * g.a / zsum;
    g.sn[i] = g.mn * (kx::kPi / 2 + 2 * g.x[i] * std::tan(g.alfa_n));
  }
}

void DrawAll(const kx::GearSet& g) {
  Check(kx::PairScene(g, kx::Thickness::kNominal, kx::kDefaultTolerance, false));
  for (int wheel : {1, 2}) Check(kx::WheelScene(g, wheel, kx::Thickness::kNominal, kx::kDefaultTolerance, false));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::testing::MemoryFileSystem fs;
  fs.files[kx::kGeoDatName] = std::string(reinterpret_cast<const char*>(data), size);
  kx::GearSet g;
  try {
    kx::LoadGeoData(fs, g);
  } catch (const kx::AbnormalEnd&) {
    return 0;
  }
  DrawAll(g);
  if (kx::CheckConsistency(g).ok() || g.z[1] + g.z[2] == 0) return 0;
  MakeConsistent(g);
  DrawAll(g);
  return 0;
}
