// The calculation steps of one new calculation in the order the dialogs run
// them, with the dialogs' choices given as data, for the sweep over the
// accepted inputs and for the benchmark. Each step's verdict ends the chain
// where the dialog would lead the user back.
#pragma once

#include <cmath>
#include <string>
#include <type_traits>

#include "files/tol_dat.h"
#include "flow/state_file.h"
#include "gear/basic_geometry.h"
#include "gear/dataset.h"
#include "gear/measuring_ball.h"
#include "gear/profile_shift.h"
#include "gear/reference_profile.h"
#include "gear/test_dimensions.h"
#include "gear/tolerances.h"
#include "platform/files.h"

namespace kx::testing {

struct ChainChoices {
  int way = 3;          // split of the profile shift, 1..5
  double x_hand = 0;    // the coefficient typed under way 1 or 2
  char profile[2] = {'1', '1'};
  double ball = 0;      // 0: take the rounded proposal; else the typed factor of the computed diameter
  Int TolNum[2] = {25, 25};
  const char* letters[2] = {"cd", "cd"};
};

enum class ChainEnd {
  kDone,
  kRejected,        // ErrStage != 0
  kNotPermissible,  // way 1 or 2 rejected by the permissibility test
  kNoSplit,         // way 3 to 5 found no split
  kNoSpan,
  kNoBall,
  kNoBallDimension,
  kNoLimits,
  kNoDiameters,
  kNoContactRatio,
  kCount
};

// A file system holding the built Tol.Dat, so that the lookup seeks in memory.
inline MemoryFileSystem TableFiles() {
  MemoryFileSystem fs;
  PosixFileSystem real;
  fs.files[kTolDatName] = real.ReadFile(KX_TOLDAT);
  return fs;
}

inline ChainEnd RunChain(GearSet& g, const ChainChoices& c, FileSystem& fs) {
  BasicGeometry(g);
  if (g.ErrStage != 0) return ChainEnd::kRejected;

  switch (c.way) {
    case 1:
    case 2:
      g.x[c.way] = c.x_hand;
      g.x[3 - c.way] = g.sum_x - c.x_hand;
      if (!ProfileShiftPermissible(g)) return ChainEnd::kNotPermissible;
      break;
    case 3:
      if (!SplitEqualSliding(g)) return ChainEnd::kNoSplit;
      break;
    case 4:
      if (!SplitDinReduction(g)) return ChainEnd::kNoSplit;
      break;
    default:
      if (!SplitDinSpeedUp(g)) return ChainEnd::kNoSplit;
      break;
  }

  for (int i = 1; i <= 2; ++i) ApplyReferenceProfile(g, i, c.profile[i - 1]);

  for (int i = 1; i <= 2; ++i) {
    if (!ComputeNominalSpan(g, i)) return ChainEnd::kNoSpan;
    if (!ProposeBallDiameter(g, i)) return ChainEnd::kNoBall;
    g.dM[i] = c.ball == 0 ? RoundBallProposal(g.dM[i]) : g.dM[i] * c.ball;
    if (!ComputeNominalBall(g, i)) return ChainEnd::kNoBallDimension;
  }

  for (int i = 1; i <= 2; ++i) {
    g.TolNum[i] = c.TolNum[i - 1];
    g.TolLetters[i] = c.letters[i - 1];
  }
  LookUpTolerances(g, fs);
  for (int i = 1; i <= 2; ++i) {
    ComputeThicknessLimits(g, i);
    if (!ComputeTestDimensionLimits(g, i)) return ChainEnd::kNoLimits;
    if (!ComputeDiameters(g, i)) return ChainEnd::kNoDiameters;
  }
  if (!ComputeTransverseContactRatio(g)) return ChainEnd::kNoContactRatio;
  ComputeOverlapRatios(g);
  return ChainEnd::kDone;
}

// The name of the first real of the set that is not finite, or "" when all
// are: every variable, through the list the state file walks.
inline std::string FirstNonFinite(const GearSet& g) {
  std::string bad;
  auto check = [&](const char* name, double v) {
    if (bad.empty() && !std::isfinite(v)) bad = name;
  };
  ForEachStateField(g, [&](const char* name, const auto& member) {
    using T = std::decay_t<decltype(member)>;
    if constexpr (std::is_same_v<T, Real>) {
      check(name, member);
    } else if constexpr (std::is_same_v<T, PerWheel<Real>>) {
      check(name, member[1]);
      check(name, member[2]);
    }
  });
  return bad;
}

}  // namespace kx::testing
