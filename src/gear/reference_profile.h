// Reference profiles of the cutting tool, diameters and contact ratios.
#pragma once

#include <string_view>

#include "gear/dataset.h"

namespace kx {

struct ReferenceProfile {
  char key;               // '1'..'4'
  std::string_view name;  // "I".."IV"
  std::string_view menu;  // the menu line, code page 437
};
extern const ReferenceProfile kReferenceProfiles[4];

// Sets ProfName, hfP, ha0 and c of wheel i for profile key '1'..'4'.
void ApplyReferenceProfile(GearSet& g, int i, char key);

// da, dw, df, h, san, efn and xmin of wheel i. False when the tip circle of
// an external wheel, or the root circle of an internal wheel, lies inside
// its base circle (no tip thickness or root space exists); nothing is
// written then.
[[nodiscard]] bool ComputeDiameters(GearSet& g, int i);

// eps_alf. False when a tip circle lies inside its base circle.
[[nodiscard]] bool ComputeTransverseContactRatio(GearSet& g);

// eps_bet and eps_gam.
void ComputeOverlapRatios(GearSet& g);

}  // namespace kx
