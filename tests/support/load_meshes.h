// Meshes for the load-capacity tests: a computed internal spur pair (mn 3,
// b 30, no shift) whose ring is cut by a pinion-type cutter z0 = 20 with a
// tip radius of 0.25 mn.
#pragma once

#include <gtest/gtest.h>
#include <string>

#include "loadcap/load_capacity.h"
#include "support/computed_pairs.h"

namespace kx::testing {

struct InternalMesh {
  GearSet g;
  MeshGeometry m;
};

inline InternalMesh InternalMeshCutByPinionCutter(int z1, int z2) {
  std::string error;
  GearSet g = ComputedPair(
      {"internal pair", {.kind = -1, .z1 = z1, .z2 = z2, .sum_x = 0, .mn = 3, .b = 30}, Choices(1, 0, '2', '2')},
      error);
  EXPECT_TRUE(error.empty()) << error;
  MeshGeometry m = MeshFromGearSet(g);
  m.w[2].z0 = 20, m.w[2].rho_a0 = 0.25;
  return {g, m};
}

}  // namespace kx::testing
