// Computed pairs for the tooth form and drawing tests: the whole calculation
// chain over entered data and dialog choices. The one place these tests
// reach the chain's test support.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "gear/testing.h"
#include "gear_chain.h"

namespace kx::testing {

struct PairCase {
  const char* name;
  PairData pair;
  ChainChoices choices;
};

// The data set after the chain, or a failed assertion text in `error`.
inline GearSet ComputedPair(const PairCase& c, std::string& error) {
  MemoryFileSystem fs = TableFiles();
  GearSet g = Entered(c.pair);
  if (RunChain(g, c.choices, fs) != ChainEnd::kDone) error = std::string(c.name) + ": chain stopped";
  return g;
}

inline ChainChoices Choices(int way, double x_hand, char p1, char p2) {
  ChainChoices c;
  c.way = way;
  c.x_hand = x_hand;
  c.profile[0] = p1;
  c.profile[1] = p2;
  return c;
}

}  // namespace kx::testing
