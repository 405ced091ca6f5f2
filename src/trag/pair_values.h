// The load data that belong to a pair rather than to the load: a wheel's
// rim, a ring's pinion-type cutter and the K-factors given. Trag.Dat keeps them for the next
// session, whose pair may be another: they are proposed only where they
// fit it, and a computation that fails on one of them names it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "files/trag_dat.h"
#include "gear/dataset.h"
#include "loadcap/load_capacity.h"

namespace kx {

// A value that does not fit the pair: its key in the load data table, its
// wheel, and the German reason for the screen (UTF-8, naming the value
// and its wheel).
struct UnfitValue {
  std::string_view key;
  int wheel = 0;
  std::string text;
};

// The first value of `in` that belongs to the pair and does not fit `g`:
// a rim that does not lie inside the root circle of an external wheel or
// outside the root circle of a ring; a cutter that does not cut its ring,
// known from the verdict of the computation with it (`verdict`).
std::optional<UnfitValue> UnfitPairValue(const GearSet& g, const LoadInput& in, Verdict<LoadFault> verdict);

// The proposals for `g`: a rim that does not fit it is left out (a solid
// blank), a cutter that does not cut its ring, or one stored for an
// external wheel, is replaced by the default.
void FitToPair(const GearSet& g, LoadInput& in);

// Given K-factors typed for another pair than `g` (or for one unknown) are
// computed again; `in` then names `g`. Back from the geometry with a new
// face width (`new_face_width`) the pair is the same whatever its b.
void KeepFactorsOfThePair(const GearSet& g, bool new_face_width, LoadInput& in);

}  // namespace kx
