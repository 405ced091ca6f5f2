// The quantities that calc and show name as the data set does (alfa_n,
// mt, ...) and load as ISO prints their symbols (alpha_n, m_t, ...). Each
// command writes its own spelling; on input each takes the other's too,
// for the same key (so that both in one object are that key given twice).
// docs/cli.md lists the pairs.
#pragma once

#include <string_view>

#include "gear/variables.h"

namespace kx {

struct KeySpelling {
  std::string_view data_set, iso;
};

inline constexpr KeySpelling kKeySpellings[] = {
    {"alfa_n", "alpha_n"},   {"alfa_t", "alpha_t"},    {"alfa_wt", "alpha_wt"}, {"mt", "m_t"}, {"eps_alf", "eps_alpha"},
    {"eps_bet", "eps_beta"}, {"eps_gam", "eps_gamma"}, {"zn", "z_n"},           {"db", "d_b"},
};

// The data set's spelling of a key given in ISO's, and ISO's of one given
// in the data set's; any other key as it is.
constexpr std::string_view DataSetSpelling(std::string_view key) {
  for (const KeySpelling& s : kKeySpellings)
    if (s.iso == key) return s.data_set;
  return key;
}
constexpr std::string_view IsoSpelling(std::string_view key) {
  for (const KeySpelling& s : kKeySpellings)
    if (s.data_set == key) return s.iso;
  return key;
}

namespace key_spellings {
// Each spelling once in the table, each data-set name a variable of the
// data set, and no ISO spelling one (it would mean another quantity).
constexpr bool Consistent() {
  for (const KeySpelling& a : kKeySpellings) {
    bool data_set = false, iso = false;
    for (const Variable& v : kVariables) data_set = data_set || v.name == a.data_set, iso = iso || v.name == a.iso;
    if (!data_set || iso || a.data_set == a.iso) return false;
    for (const KeySpelling& b : kKeySpellings)
      if (&a != &b && (a.data_set == b.data_set || a.iso == b.iso || a.data_set == b.iso)) return false;
  }
  return true;
}
static_assert(Consistent());
}  // namespace key_spellings

}  // namespace kx
