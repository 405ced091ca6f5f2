// The load data of a `load` case: the keys of a JSON object read onto
// LoadData and the values given over the geometry, by the rows of the load
// data table (loadcap/load_data_table.h): a key is a row, its value is
// read by the row's kind and refused outside the row's range, naming the
// key ("S_Hmin", "method_C.l", "material.quality"; the caller puts
// "meshes." before a key of a stage's mesh).
#pragma once

#include <simdjson.h>

#include <optional>
#include <string>
#include <string_view>

#include "loadcap/load_capacity.h"
#include "loadcap/load_data_table.h"

namespace kx::load_input {

namespace dom = simdjson::dom;
using Obj = dom::object;

// Per wheel the values that neither a calc case nor a Geo.Dat holds.
using GeometryExtras = LoadExtras;

// A refused key and the German reason.
struct Problem {
  std::string key, message;
};

// A key in quotes as a message repeats it (cut, control bytes as "?").
std::string Quote(std::string_view k);
// The refusal of a key given twice in one object (both spellings count as one key).
std::string RepeatedKeyText(std::string_view k);

// The first key given twice in one object of `e`, at any depth, as its
// path ("mesh.b", "meshes.T"; a list adds nothing to the path); "" for
// none. Both spellings of a key (key_spellings.h) are the mesh reader's to
// find; the objects under the key `skip` are left to their own reader.
std::string RepeatedKeyPath(dom::element e, std::string_view skip);

// A JSON number, or a string that is wholly one (as calc reads it); finite.
bool Number(dom::element e, double& v);

std::optional<Problem> NotNumber(std::string_view key);

// A per-wheel value: [w1, w2] (null leaves that wheel as it is), or one
// value for both; `set(wheel, element)` reads one.
template <typename Fn>
std::optional<Problem> PerWheelOf(std::string_view key, dom::element e, Fn set) {
  if (e.is_array()) {
    dom::array a = e;
    if (a.size() != 2) return Problem{std::string(key), "Für " + Quote(key) + " zwei Werte angeben (Rad 1, Rad 2)."};
    int i = 1;
    for (dom::element x : a) {
      if (!x.is_null())
        if (auto p = set(i, x)) return p;
      ++i;
    }
    return std::nullopt;
  }
  for (int i = 1; i <= 2; ++i)
    if (auto p = set(i, e)) return p;
  return std::nullopt;
}

// A role by name (plain, sun, planet, ring); ok false for any other.
WheelRole RoleOf(std::string_view s, bool& ok);

// Load keys of an object onto `L` and `gx`; geometry keys and the stage's
// own keys are left to the caller (`skip` says which). A wheel named by
// role ("wheel": "sun") is left in `torque_role` for the caller to find.
std::optional<Problem> ReadLoadKeys(Obj o, LoadData& L, GeometryExtras& gx, std::string& torque_role,
                                    bool (*skip)(std::string_view));

// More than one planet on a mesh without a sun or a ring (a plain pair's
// torque is not shared): refused, naming "planets".
std::optional<Problem> PlanetsProblem(const LoadData& L);

// The values given over the geometry (rim, cutter, basic rack) onto the mesh.
void ApplyExtras(const GeometryExtras& gx, MeshGeometry& m);

}  // namespace kx::load_input
