// Computed pairs for the tooth form and drawing tests: the whole calculation
// chain over entered data and dialog choices.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "gear/pair_calculation.h"
#include "support/pairs.h"
#include "support/tables.h"

namespace kx::testing {

struct PairCase {
  const char* name;
  PairData pair;
  PairChoices choices;
};

// The data set after the chain, or a failed assertion text in `error`.
inline GearSet ComputedPair(const PairCase& c, std::string& error) {
  GearSet g = Entered(c.pair);
  if (!CalculatePair(g, c.choices, TableRecords()).ok()) error = std::string(c.name) + ": chain stopped";
  return g;
}

inline PairChoices Choices(int way, double x_hand, char p1, char p2) {
  PairChoices c;
  c.way = way;
  c.x_hand = x_hand;
  c.profile[0] = p1;
  c.profile[1] = p2;
  return c;
}

}  // namespace kx::testing
