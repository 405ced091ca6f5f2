#include "cli/load_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <variant>
#include <vector>

#include "cli/case_input.h"
#include "gear/numeric.h"

namespace kx::load_input {

namespace {

constexpr const char* kNotBool = "true oder false angeben.";
constexpr const char* kBadWheel = "Rad 1 oder 2, oder sun, planet, ring angeben.";

// The row of a member of the object `prefix` ("method_C" and "l"), or nullptr.
const LoadValue* MemberRow(std::string_view prefix, std::string_view member) {
  char key[64];
  if (prefix.size() + 1 + member.size() > sizeof key) return nullptr;
  prefix.copy(key, prefix.size());
  key[prefix.size()] = '.';
  member.copy(key + prefix.size() + 1, member.size());
  return FindLoadValue(std::string_view(key, prefix.size() + 1 + member.size()));
}

// One value of the row (of wheel `i`) from the element.
std::optional<Problem> ReadValue(const LoadValue& row, dom::element e, LoadData& L, GeometryExtras& gx, int i) {
  const LoadSlot slot = SlotOf(row, L, gx, i);
  const std::string_view key = row.key;
  if (auto p = std::get_if<bool*>(&slot)) {
    if (!e.is_bool()) return Problem{std::string(key), kNotBool};
    **p = bool(e);
    return std::nullopt;
  }
  if (auto p = std::get_if<std::optional<bool>*>(&slot)) {
    if (!e.is_bool()) return Problem{std::string(key), kNotBool};
    **p = bool(e);
    return std::nullopt;
  }
  if (auto p = std::get_if<EnumRef>(&slot)) {
    int k = 0;
    if (!e.is_string() || !LoadEnumByName(row, std::string_view(e), k)) {
      if (!row.refusal.empty()) return Problem{std::string(key), std::string(row.refusal)};
      const std::string_view object = key.substr(0, key.rfind('.'));
      return Problem{std::string(key), "Unzulässiger Wert für " + Quote(ShortKey(row)) + " in " + Quote(object) + "."};
    }
    p->set(p->member, k);
    return std::nullopt;
  }
  double d;
  if (!Number(e, d)) return Problem{std::string(key), "Der Wert von " + Quote(ShortKey(row)) + " ist keine Zahl."};
  if (!LoadValueAccepts(row, d)) return Problem{std::string(key), LoadRangeMessage(row)};
  if (row.degrees) d = d * (kPi / 180);
  if (auto p = std::get_if<double*>(&slot))
    **p = d;
  else if (auto p = std::get_if<std::optional<double>*>(&slot))
    **p = d;
  else if (auto p = std::get_if<int*>(&slot))
    **p = int(d);
  return std::nullopt;
}

// A value of the pair, or one per wheel.
std::optional<Problem> ReadRow(const LoadValue& row, dom::element e, LoadData& L, GeometryExtras& gx) {
  if (!row.per_wheel) return ReadValue(row, e, L, gx, 1);
  return PerWheelOf(row.key, e, [&](int i, dom::element x) { return ReadValue(row, x, L, gx, i); });
}

// The members of an object, each a row `prefix.member` (of wheel `i`).
std::optional<Problem> ReadMembers(std::string_view prefix, Obj o, LoadData& L, GeometryExtras& gx, int i,
                                   const std::string& unknown_where) {
  for (const dom::key_value_pair kv : o) {
    const std::string_view k = kv.key;
    const LoadValue* row = MemberRow(prefix, k);
    if (!row)
      return Problem{std::string(prefix) + "." + std::string(k), "Unbekannter Schlüssel " + Quote(k) + unknown_where};
    if (auto p = ReadValue(*row, kv.value, L, gx, i)) return p;
  }
  return std::nullopt;
}

// A material: a name of the table, or an object of a name, a quality and
// values typed over the named row (or over the default).
std::optional<Problem> ReadMaterial(dom::element e, LoadData& L, GeometryExtras& gx, int i) {
  Material& m = L.w[i].material;
  MaterialQuality q = MaterialQuality::kMQ;
  auto named = [&](std::string key, std::string_view name) -> std::optional<Problem> {
    const auto found = MaterialByName(name, q);
    if (!found) return Problem{std::move(key), "Unbekannter Werkstoff " + Quote(name) + "."};
    m = *found;
    return std::nullopt;
  };
  if (e.is_string()) return named("material", std::string_view(e));
  if (!e.is_object()) return Problem{"material", "Werkstoff als Name oder Objekt angeben."};
  Obj o = e;
  dom::element x;
  if (o["quality"].get(x) == simdjson::SUCCESS) {
    const LoadValue& row = LoadValueOf("material.quality");
    int k = 0;
    if (!x.is_string() || !LoadEnumByName(row, std::string_view(x), k))
      return Problem{std::string(row.key), std::string(row.refusal)};
    q = MaterialQuality(k);
  }
  if (o["name"].get(x) == simdjson::SUCCESS) {
    if (!x.is_string()) return Problem{"material.name", "Werkstoffname als Text angeben."};
    if (auto p = named("material.name", std::string_view(x))) return p;
  }
  for (const dom::key_value_pair kv : o) {
    const std::string_view k = kv.key;
    if (k == "name" || k == "quality") continue;
    const LoadValue* row = MemberRow("material", k);
    if (!row) return Problem{"material." + std::string(k), "Unbekannter Schlüssel " + Quote(k) + " im Werkstoff."};
    if (auto p = ReadValue(*row, kv.value, L, gx, i)) return p;
  }
  return std::nullopt;
}

// The loaded wheel: 1 or 2, or a role.
std::optional<Problem> ReadWheel(dom::element e, LoadData& L, std::string& torque_role) {
  const LoadValue& row = LoadValueOf("wheel");
  if (e.is_string()) {
    bool ok;
    RoleOf(std::string_view(e), ok);
    if (!ok) return Problem{std::string(row.key), kBadWheel};
    torque_role = std::string(std::string_view(e));
    return std::nullopt;
  }
  double d;
  if (!Number(e, d) || !LoadValueAccepts(row, d)) return Problem{std::string(row.key), kBadWheel};
  L.torque_wheel = int(d);
  torque_role.clear();
  return std::nullopt;
}

// The repeated key in `e` or below it, the first in reading order, with
// the keys above it in `path`. An object has a few dozen keys at most as a
// rule: a key is compared only with those before it of its length, first
// and last letter (one bit of a mask each, so that most keys are compared
// with none); a larger object is sorted, so that a line of a million keys
// costs no more than its sort.
bool FindRepeat(dom::element e, std::string_view skip, std::vector<std::string_view>& path) {
  if (e.is_array()) {
    for (dom::element x : dom::array(e))
      if ((x.is_object() || x.is_array()) && FindRepeat(x, skip, path)) return true;
    return false;
  }
  const Obj o = e;
  constexpr size_t kFew = 32;
  const char* few[kFew];  // each set before it is read
  size_t few_size[kFew];
  std::uint64_t mask = 0;
  size_t n = 0;
  for (const dom::key_value_pair kv : o) {
    const std::string_view k = kv.key;
    if (n == kFew) {
      std::vector<std::string_view> all;
      for (const dom::key_value_pair x : o) all.push_back(x.key);
      std::sort(all.begin(), all.end());
      if (const auto dup = std::adjacent_find(all.begin(), all.end()); dup != all.end()) {
        path.push_back(*dup);
        return true;
      }
      n = kFew + 1;  // no more comparisons: the values below are still looked into
    }
    if (n < kFew) {
      const std::uint64_t bit = k.empty() ? 1 : std::uint64_t(1) << ((k.size() * 7 + k.front() * 3 + k.back()) & 63);
      if (mask & bit)
        for (size_t j = 0; j < n; ++j)
          if (few_size[j] == k.size() && std::string_view(few[j], few_size[j]) == k) {
            path.push_back(k);
            return true;
          }
      mask |= bit;
      few[n] = k.data(), few_size[n] = k.size();
      ++n;
    }
    const dom::element v = kv.value;
    if (k == skip || !(v.is_object() || v.is_array())) continue;
    path.push_back(k);
    if (FindRepeat(v, skip, path)) return true;
    path.pop_back();
  }
  return false;
}

}  // namespace

std::string RepeatedKeyPath(dom::element e, std::string_view skip) {
  std::vector<std::string_view> path;
  if (!e.is_object() || !FindRepeat(e, skip, path)) return {};
  std::string text;
  for (const std::string_view k : path) (text += text.empty() ? "" : ".") += k;
  return text;
}

std::string Quote(std::string_view k) { return "\"" + EchoOfInput(k) + "\""; }

bool Number(dom::element e, double& v) {
  if (e.is_double() || e.is_int64() || e.is_uint64()) {
    v = double(e);
    return std::isfinite(v);
  }
  if (e.is_string()) return ParseCaseNumber(std::string_view(e), v);
  return false;
}

std::string RepeatedKeyText(std::string_view k) { return "Der Schlüssel " + Quote(k) + " steht doppelt."; }

std::optional<Problem> NotNumber(std::string_view key) {
  return Problem{std::string(key), "Der Wert von " + Quote(key) + " ist keine Zahl."};
}

WheelRole RoleOf(std::string_view s, bool& ok) {
  int k = 0;
  ok = LoadEnumByName(LoadValueOf("role"), s, k);
  return ok ? WheelRole(k) : WheelRole::kPlain;
}

std::optional<Problem> ReadLoadKeys(Obj o, LoadData& L, GeometryExtras& gx, std::string& torque_role,
                                    bool (*skip)(std::string_view)) {
  for (const dom::key_value_pair kv : o) {
    const std::string_view k = kv.key;
    dom::element v = kv.value;
    if (skip(k)) continue;
    std::optional<Problem> p;
    if (k == "wheel") {
      p = ReadWheel(v, L, torque_role);
    } else if (k == "material") {
      p = PerWheelOf(k, v, [&](int i, dom::element x) { return ReadMaterial(x, L, gx, i); });
    } else if (k == "method_C" && v.is_object()) {
      L.method_C = true;
      p = ReadMembers(k, Obj(v), L, gx, 1, " in \"method_C\".");
    } else if (k == "method_C" && !v.is_bool()) {
      p = Problem{"method_C", "true, false oder ein Objekt angeben."};
    } else if (k == "edition") {
      if (!v.is_object())
        p = Problem{"edition", "Ein Objekt angeben."};
      else
        p = ReadMembers(k, Obj(v), L, gx, 1, " in \"edition\".");
    } else if (const LoadValue* row = FindLoadValue(k); row && k.find('.') == std::string_view::npos) {
      p = ReadRow(*row, v, L, gx);
    } else {
      p = Problem{std::string(k), "Unbekannter Schlüssel " + Quote(k) + "."};
    }
    if (p) return p;
  }
  return std::nullopt;
}

std::optional<Problem> PlanetsProblem(const LoadData& L) {
  if (!PlanetsWithoutStage(L)) return std::nullopt;
  return Problem{"planets", "Mehr als ein Planet nur mit einem Rad der Rolle sun oder ring (\"role\")."};
}

void ApplyExtras(const GeometryExtras& gx, MeshGeometry& m) {
  // The rows of the values given over the geometry, found once.
  static const std::vector<const LoadValue*> tools = [] {
    std::vector<const LoadValue*> t;
    for (const LoadValue& v : LoadValues())
      if (v.tool) t.push_back(&v);
    return t;
  }();
  static LoadData none;  // these rows address the extras only
  for (const LoadValue* v : tools)
    for (int i = 1; i <= 2; ++i) {
      // Only read: the extras are not changed.
      const auto given = std::get<std::optional<double>*>(SlotOf(*v, none, const_cast<GeometryExtras&>(gx), i));
      if (*given) m.w[i].*v->tool = **given;
    }
}

}  // namespace kx::load_input
