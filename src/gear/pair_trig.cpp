#include "gear/pair_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>

#include "gear/numeric.h"

namespace kx {

namespace {

PairTrig Compute(const GearSet& g) {
  PairTrig t;
  t.alfa_n = g.alfa_n, t.beta = g.beta, t.alfa_t = g.alfa_t, t.beta_b = g.beta_b, t.alfa_wt = g.alfa_wt;
  t.cos_an = std::cos(g.alfa_n), t.sin_an = std::sin(g.alfa_n), t.tan_an = Tan(g.alfa_n), t.inv_an = Inv(g.alfa_n);
  t.cos_b = std::cos(g.beta), t.sin_b = std::sin(g.beta), t.tan_b = Tan(g.beta);
  t.cos_at = std::cos(g.alfa_t), t.sin_at = std::sin(g.alfa_t), t.inv_at = Inv(g.alfa_t);
  t.cos_bb = std::cos(g.beta_b), t.sin_bb = std::sin(g.beta_b);
  t.sin_awt = std::sin(g.alfa_wt), t.tan_awt = Tan(g.alfa_wt);
  return t;
}

// Bitwise equality, so that a NaN angle (never left by an accepted pair)
// is not a reason to recompute on every call, and -0 and +0 stay apart.
bool Same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

}  // namespace

const PairTrig& TrigOf(const GearSet& g) {
  thread_local PairTrig cached = Compute(GearSet{});
  if (!(Same(cached.alfa_n, g.alfa_n) && Same(cached.beta, g.beta) && Same(cached.alfa_t, g.alfa_t) &&
        Same(cached.beta_b, g.beta_b) && Same(cached.alfa_wt, g.alfa_wt)))
    cached = Compute(g);
  return cached;
}

}  // namespace kx
