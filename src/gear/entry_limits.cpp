#include "gear/entry_limits.h"

#include <cmath>

namespace kx {

namespace {

constexpr double kNone = EntryRange::kNone;

// Numbers of teeth: an internal pair needs more teeth, for the ring must
// have room for the pinion. Only an external pair's centre distance is
// bounded (tested on the signed value, so every ring's passes).
constexpr BasicDataLimits kExternal{
    .z = {3, kNone, false, true, false},
    .b = {0, 10000, false, false, false},
    .mn = {0, 100, false, false, false},
    .alfa_n = {15, 25, true, true, false},
    .beta = {0, 45, true, true, false},
    .a = {-kNone, 100000, true, false, false},
    .sum_x = {-1, 2, true, true, false},
};
constexpr BasicDataLimits kInternal{
    .z = {10, kNone, false, true, true},
    .b = kExternal.b,
    .mn = kExternal.mn,
    .alfa_n = kExternal.alfa_n,
    .beta = {0, 30, true, true, false},
    .a = kExternal.a,
    .sum_x = {-1.5, 0.5, true, true, false},
};

std::string Number(double v) {
  std::string s = std::to_string(v);
  s.erase(s.find_last_not_of('0') + 1);
  if (s.back() == '.') s.pop_back();
  return s;
}

}  // namespace

bool EntryRange::Accepts(double v) const {
  if (magnitude) v = std::fabs(v);
  return (lo_in ? v >= lo : v > lo) && (hi_in ? v <= hi : v < hi);
}

const BasicDataLimits& BasicLimits(int kind) { return kind == 1 ? kExternal : kInternal; }

double SignedCentreDistance(int kind, double typed) { return std::fabs(typed) * kind; }

std::string RangeText(const EntryRange& r, std::string_view name) {
  const std::string v = r.magnitude ? "|" + std::string(name) + "|" : std::string(name);
  const bool lo = std::isfinite(r.lo), hi = std::isfinite(r.hi);
  std::string s;
  if (lo) s += Number(r.lo) + (r.lo_in ? " <= " : " < ");
  s += v;
  if (hi) s += (r.hi_in ? " <= " : " < ") + Number(r.hi);
  if (lo && !hi) s = v + (r.lo_in ? " >= " : " > ") + Number(r.lo);
  return s;
}

}  // namespace kx
