#include "gear/consistency.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "gear/basic_geometry.h"
#include "gear/entry_limits.h"
#include "gear/numeric.h"
#include "gear/reference_profile.h"

namespace kx {

namespace {

std::string Number(double v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

std::string Named(const char* name, int i) { return std::string(name) + "[" + char('0' + i) + "]"; }

// Within the range, or outside it by no more than the tolerance of its size
// (a typed limit stored in radians and rounded in Geo.Dat).
bool WithinRange(const EntryRange& r, double v) {
  const double slack = kConsistencyTolerance * std::fabs(v);
  return r.Accepts(v) || r.Accepts(v - slack) || r.Accepts(v + slack);
}

// One relation: the value as the set holds it, as its terms give it, and the
// size of the relation that the tolerance is measured against.
struct Relation {
  std::string name;
  double held, computed, size;
  const char* from;
  const char* unit;
};

std::string Fault(const Relation& r) {
  // Written so that a NaN disagrees.
  if (std::fabs(r.held - r.computed) <= kConsistencyTolerance * r.size + 1e-300) return {};
  return r.name + " = " + Number(r.held) + r.unit + ", aus " + r.from + " folgen " + Number(r.computed) + r.unit;
}

// The first value that does not hang together, empty when none.
std::string FirstInconsistency(const GearSet& g) {
  if ((g.kind != 1 && g.kind != -1) || g.z[1] <= 0 || g.z[2] * g.kind <= 0 || g.z[1] + g.z[2] == 0)
    return "keine Paarung: z[1] = " + std::to_string(g.z[1]) + ", z[2] = " + std::to_string(g.z[2]) +
           " bei kind = " + std::to_string(g.kind);

  // The entry's ranges, in its units.
  const BasicDataLimits& limits = BasicLimits(g.kind);
  if (!WithinRange(limits.mn, g.mn)) return "mn = " + Number(g.mn) + " mm außerhalb " + RangeText(limits.mn, "mn");
  struct Angle {
    const char* name;
    double rad;
    const EntryRange& range;
  };
  for (const Angle& a : {Angle{"alfa_n", g.alfa_n, limits.alfa_n}, Angle{"beta", g.beta, limits.beta}})
    if (!WithinRange(a.range, Deg(a.rad)))
      return std::string(a.name) + " = " + Number(Deg(a.rad)) + "° außerhalb " + RangeText(a.range, a.name);
  const AngleWindow w = g.kind == 1 ? kWorkingAngleWindow : kInternalWorkingAngleWindow;
  const EntryRange window{Deg(w.lo), Deg(w.hi), true, true, false};
  if (!WithinRange(window, Deg(g.alfa_wt)))
    return "alfa_wt = " + Number(Deg(g.alfa_wt)) + "° außerhalb " + RangeText(window, "alfa_wt");

  const double mn = g.mn, zsum = double(g.z[1]) + g.z[2];
  const double cos_at = std::cos(g.alfa_t), tan_an = std::tan(g.alfa_n);
  const Relation pair[] = {
      {"mt", g.mt, mn / std::cos(g.beta), std::fabs(g.mt), "mn und beta", " mm"},
      {"alfa_t", g.alfa_t, std::atan(tan_an / std::cos(g.beta)), std::fabs(g.alfa_t), "alfa_n und beta", " rad"},
      {"ad", g.ad, g.mt * zsum / 2, std::fabs(g.mt * zsum / 2), "z und mt", " mm"},
      {"a", g.a, g.ad * cos_at / std::cos(g.alfa_wt), std::fabs(g.a), "ad, alfa_t und alfa_wt", " mm"},
      {"k", g.k, ((g.a - g.ad) - mn * g.sum_x) / mn,
       (std::fabs(g.a) + std::fabs(g.ad)) / mn + std::fabs(g.sum_x) + std::fabs(g.k), "a, ad, mn und sum_x", ""},
      {"sum_x", g.sum_x, g.x[1] + g.x[2], std::fabs(g.x[1]) + std::fabs(g.x[2]) + 1e-12, "x[1] und x[2]", ""},
  };
  for (const Relation& r : pair)
    if (std::string f = Fault(r); !f.empty()) return f;

  for (int i = 1; i <= 2; ++i) {
    // The tool of the named profile, as the profile's choice gives it.
    char key = 0;
    for (const ReferenceProfile& p : kReferenceProfiles)
      if (g.ProfName[i] == p.name) key = p.key;
    if (!key) return Named("ProfName", i) + " = \"" + g.ProfName[i] + "\" ist kein Bezugsprofil I bis IV";
    GearSet tool = g;
    ApplyReferenceProfile(tool, i, key);
    const double z = g.z[i], x = g.x[i], d = g.d[i];
    const Relation wheel[] = {
        {Named("hfP", i), g.hfP[i], tool.hfP[i], mn, "mn und dem Bezugsprofil", " mm"},
        {Named("ha0", i), g.ha0[i], tool.ha0[i], mn, "mn und dem Bezugsprofil", " mm"},
        {Named("c", i), g.c[i], tool.c[i], mn, "mn und dem Bezugsprofil", " mm"},
        {Named("d", i), d, z * g.mt, std::fabs(z * g.mt), "z und mt", " mm"},
        {Named("db", i), g.db[i], d * cos_at, std::fabs(d), "d und alfa_t", " mm"},
        {Named("da", i), g.da[i], d + 2 * mn * (x + 1 + g.k),
         std::fabs(d) + 2 * mn * (std::fabs(x) + 1 + std::fabs(g.k)), "d, mn, x und k", " mm"},
        {Named("df", i), g.df[i], d - 2 * (g.hfP[i] - x * mn),
         std::fabs(d) + 2 * (std::fabs(g.hfP[i]) + std::fabs(x) * mn), "d, hfP, x und mn", " mm"},
        {Named("dw", i), g.dw[i], 2 * z * g.a / zsum, std::fabs(2 * z * g.a / zsum), "z und a", " mm"},
        {Named("sn", i), g.sn[i], mn * (kPi / 2 + 2 * x * tan_an), mn * (kPi / 2 + 2 * std::fabs(x * tan_an)),
         "mn, x und alfa_n", " mm"},
    };
    for (const Relation& r : wheel)
      if (std::string f = Fault(r); !f.empty()) return f;
  }
  return {};
}

}  // namespace

Checked CheckConsistency(const GearSet& g) {
  if (std::string fault = FirstInconsistency(g); !fault.empty()) return Refusal{std::move(fault)};
  return Passed();
}

}  // namespace kx
