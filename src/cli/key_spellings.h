// The quantities that calc and show name as the data set does (alfa_n,
// mt, ...) and load as ISO prints their symbols (alpha_n, m_t, ...). Each
// command writes its own spelling; on input each takes the other's too,
// for the same key (so that both in one object are that key given twice).
// docs/cli.md lists the pairs.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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

namespace key_spellings {
// For each length the last letters (their low five bits) of the spellings
// of that length: a key whose length and last letter no spelling has is
// none of them, told without a scan (a key of load's mesh is looked up
// for each line).
inline constexpr size_t kLongest = 15;
inline constexpr auto kLastLetters = [] {
  std::array<std::uint32_t, kLongest + 1> m{};
  for (const KeySpelling& s : kKeySpellings)
    for (const std::string_view name : {s.data_set, s.iso}) m[name.size()] |= 1u << (name.back() & 31);
  return m;
}();
}  // namespace key_spellings

// The pair that holds `key` under either spelling; nullptr for a key that
// both name alike (or that neither knows).
constexpr const KeySpelling* SpellingsOf(std::string_view key) {
  if (key.empty() || key.size() > key_spellings::kLongest ||
      !(key_spellings::kLastLetters[key.size()] >> (key.back() & 31) & 1))
    return nullptr;
  for (const KeySpelling& s : kKeySpellings)
    if (s.data_set == key || s.iso == key) return &s;
  return nullptr;
}

// The data set's spelling of a key given in ISO's, and ISO's of one given
// in the data set's; any other key as it is.
constexpr std::string_view DataSetSpelling(std::string_view key) {
  const KeySpelling* s = SpellingsOf(key);
  return s ? s->data_set : key;
}
constexpr std::string_view IsoSpelling(std::string_view key) {
  const KeySpelling* s = SpellingsOf(key);
  return s ? s->iso : key;
}

namespace key_spellings {
// Each spelling once in the table and no longer than kLongest, each
// data-set name a variable of the data set, and no ISO spelling one (it
// would mean another quantity).
constexpr bool Consistent() {
  for (const KeySpelling& a : kKeySpellings) {
    if (a.data_set.size() > kLongest || a.iso.size() > kLongest) return false;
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
