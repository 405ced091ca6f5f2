#include "trag/pair_values.h"

#include <cmath>

#include "numbers/format.h"

namespace kx {

namespace {

std::optional<UnfitValue> UnfitRim(const MeshGeometry& m, const LoadInput& in, int i) {
  const WheelGeometry& w = m.w[i];
  const double df = std::fabs(w.df);
  // A bore lies inside the root circle, a ring's outer diameter outside it.
  if (w.rim <= 0 || (w.z > 0 ? w.rim < df : w.rim > df)) return std::nullopt;
  const std::string where = w.z > 0 ? "innerhalb" : "außerhalb";
  return UnfitValue{"rim", i,
                    "d-Kr an Rad " + FmtInt(i) + " = " + FmtFixed(*in.rim[i], 0, 2) + " mm liegt nicht " + where +
                        " des Fußkreises d-f = " + FmtFixed(df, 0, 2) + " mm."};
}

bool CutterFault(Verdict<LoadFault> v) { return v.fault == LoadFault::kNoCutter || v.fault == LoadFault::kNoRootForm; }

// The computation's verdict with the proposals as they stand: a load that
// is not complete yet counts with the default's.
Verdict<LoadFault> Computed(const GearSet& g, const LoadInput& in) {
  LoadData load = in.load;
  load.capacity = false;
  if (!load.T && !load.P) load.T = DefaultLoadInput(g.kind).load.T;
  LoadResult r;
  return CalculateLoadCapacity(LoadMesh(g, in), load, r);
}

// PairLine's fields without the face width, its sixth.
std::string WithoutFaceWidth(const std::string& line) {
  size_t from = 0;
  for (int field = 0; field < 5 && from != std::string::npos; ++field) from = line.find(' ', from + 1);
  if (from == std::string::npos) return line;
  const size_t to = line.find(' ', from + 1);
  return line.substr(0, from) + (to == std::string::npos ? "" : line.substr(to));
}

}  // namespace

std::optional<UnfitValue> UnfitPairValue(const GearSet& g, const LoadInput& in, Verdict<LoadFault> verdict) {
  const MeshGeometry m = LoadMesh(g, in);
  for (int i = 1; i <= 2; ++i)
    if (auto rim = UnfitRim(m, in, i)) return rim;
  const int i = verdict.wheel;
  if (CutterFault(verdict) && (i == 1 || i == 2) && g.z[i] < 0)
    return UnfitValue{"z0", i,
                      "Das Schneidrad z-0 = " + FmtInt(long(in.z0[i].value_or(0))) +
                          ", x-0 = " + FmtFixed(in.x0[i].value_or(0), 0, 4) +
                          ", rho-a0* = " + FmtFixed(in.rho_a0[i].value_or(0), 0, 3) + " schneidet Rad " + FmtInt(i) +
                          " (Hohlrad) nicht."};
  return std::nullopt;
}

void FitToPair(const GearSet& g, LoadInput& in) {
  const LoadInput proposal = DefaultLoadInput(g.kind);
  const MeshGeometry m = LoadMesh(g, in);
  for (int i = 1; i <= 2; ++i) {
    if (UnfitRim(m, in, i)) in.rim[i].reset();
    if (g.z[i] > 0) in.z0[i].reset(), in.x0[i].reset(), in.rho_a0[i].reset();
  }
  for (int i = 1; i <= 2; ++i) {
    if (g.z[i] > 0) continue;
    const Verdict<LoadFault> v = Computed(g, in);
    if (in.z0[i].value_or(0) > 0 && !(CutterFault(v) && v.wheel == i)) continue;
    in.z0[i] = proposal.z0[2];
    in.x0[i] = proposal.x0[2];
    in.rho_a0[i] = proposal.rho_a0[2];
  }
}

void KeepFactorsOfThePair(const GearSet& g, bool new_face_width, LoadInput& in) {
  const std::string pair = PairLine(g);
  const bool same =
      !in.pair.empty() && (new_face_width ? WithoutFaceWidth(in.pair) == WithoutFaceWidth(pair) : in.pair == pair);
  if (!same) {
    LoadData& l = in.load;
    l.K_V.reset(), l.K_Hbeta.reset(), l.K_Fbeta.reset(), l.K_Halpha.reset(), l.K_Falpha.reset();
  }
  in.pair = pair;
}

}  // namespace kx
