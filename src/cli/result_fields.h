// The values of a result, written once as data: every value that the
// result pages, the report or Geo.Dat show, under the data set's names,
// in the order of the pair values, the per-wheel values and the comment.
// Angles are given in degrees; a per-wheel value is a pair (wheel 1,
// wheel 2), in CSV two columns name1 and name2.
#pragma once

#include <string_view>
#include <vector>

#include "gear/dataset.h"

namespace kx {

struct ResultField {
  enum class Kind { kInt, kReal, kAngle, kText };
  std::string_view name;
  Kind kind;
  bool per_wheel;
  Int GearSet::*pair_int = nullptr;
  Real GearSet::*pair_real = nullptr;
  std::string GearSet::*pair_text = nullptr;
  PerWheel<Int> GearSet::*wheel_int = nullptr;
  PerWheel<Real> GearSet::*wheel_real = nullptr;
  PerWheel<std::string> GearSet::*wheel_text = nullptr;
};

const std::vector<ResultField>& ResultFields();

// The fields of a comma-separated list of names (a per-wheel name takes
// both wheels); false with the unknown name in `bad`.
bool SelectFields(std::string_view list, std::vector<const ResultField*>& out, std::string& bad);
// Every field.
std::vector<const ResultField*> AllFields();

}  // namespace kx
