#include "serve/entry_table.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string_view>
#include <variant>
#include <vector>

#include "cli/result_fields.h"
#include "dialogs/basic_data_dialog.h"
#include "dialogs/measuring_ball_dialog.h"
#include "dialogs/profile_shift_dialog.h"
#include "dialogs/reference_profile_dialog.h"
#include "dialogs/tolerances_dialog.h"
#include "dialogs/wheel_prompt.h"
#include "gear/entry_limits.h"
#include "gear/profile_shift.h"
#include "gear/reference_profile.h"
#include "loadcap/load_data_table.h"
#include "loadcap/materials.h"
#include "results/result_rows.h"

namespace kx {

namespace {

using nlohmann::json;

// A bound of a range; none (infinite) as null.
json Bound(double v) { return v == EntryRange::kNone || v == -EntryRange::kNone ? json() : json(v); }

json Range(const EntryRange& r, std::string_view name) {
  return {{"lo", Bound(r.lo)}, {"hi", Bound(r.hi)},        {"lo_in", r.lo_in},
          {"hi_in", r.hi_in},  {"magnitude", r.magnitude}, {"text", RangeText(r, name)}};
}

// A trimmed piece of a form label.
std::string Trimmed(std::string_view s) {
  const size_t b = s.find_first_not_of(" _");
  if (b == std::string_view::npos) return "";
  return std::string(s.substr(b, s.find_last_not_of(" _") - b + 1));
}

// The label "Zahnbreite ..._____b     mm" of a form row split into the
// name, the symbol and the unit where the screen puts them.
json Label(std::string_view label) {
  const size_t rule = label.find("__");
  const size_t unit = label.find_last_of(' ');
  const std::string_view rest = label.substr(rule);
  const size_t symbol = rest.find_first_not_of('_');
  return {{"label", Trimmed(label.substr(0, rule))},
          {"symbol", Trimmed(rest.substr(symbol, rest.find(' ', symbol) - symbol))},
          {"unit", Trimmed(label.substr(unit))}};
}

// The eight values of the basic data form: the case's key, the wheel of
// a per-wheel key (0 for a pair value), the limits of that key.
struct FormKey {
  const char* key;
  int wheel;
  EntryRange BasicDataLimits::*limits;
};
constexpr FormKey kFormKeys[] = {
    {"z", 1, &BasicDataLimits::z},   {"z", 2, &BasicDataLimits::z},           {"b", 0, &BasicDataLimits::b},
    {"mn", 0, &BasicDataLimits::mn}, {"alfa_n", 0, &BasicDataLimits::alfa_n}, {"beta", 0, &BasicDataLimits::beta},
    {"a", 0, &BasicDataLimits::a},   {"sum_x", 0, &BasicDataLimits::sum_x},
};
static_assert(std::size(kFormKeys) == std::size(kBasicFormLabels));

json FormFields() {
  json fields = json::array();
  for (size_t i = 0; i < std::size(kFormKeys); ++i) {
    const FormKey& k = kFormKeys[i];
    json f = Label(kBasicFormLabels[i]);
    f["key"] = k.key;
    f["wheel"] = k.wheel;
    f["limits"] = {{"A", Range(BasicLimits(1).*k.limits, k.key)}, {"I", Range(BasicLimits(-1).*k.limits, k.key)}};
    fields.push_back(f);
  }
  return fields;
}

json Ways() {
  json ways = json::array();
  for (const char* w : kShiftWays) ways.push_back(w);
  return {{"texts", ways}, {"A", SplitWays(1)}, {"I", SplitWays(-1)}, {"x", Range(kHandShiftRange, "x")}};
}

const char* When(RowFor w) {
  switch (w) {
    case RowFor::External: return "A";
    case RowFor::Internal: return "I";
    case RowFor::Helical: return "helical";
    case RowFor::All: break;
  }
  return "";
}

// A row as the page shows it: its texts in order, and for each value the
// key of calc's result, its wheel and its decimals.
json Row(const ResultRow& row) {
  json items = json::array();
  for (const Field& f : row.fields) {
    if (f.kind == Field::Kind::Literal)
      items.push_back({{"text", f.literal}});
    else if (f.var)
      items.push_back({{"key", std::string(f.var->name)}, {"wheel", f.wheel}, {"decimals", f.decimals}});
    else
      items.push_back({{"computed", true}, {"decimals", f.decimals}});
  }
  return {{"when", When(row.when)}, {"items", items}};
}

json Pages() {
  json pages = json::array();
  for (int p = 1; p <= kResultPages; ++p) {
    json groups = json::array();
    for (const RowGroup& group : PageGroups(p)) {
      json rows = json::array();
      for (const ResultRow& r : group) rows.push_back(Row(r));
      groups.push_back(rows);
    }
    pages.push_back(groups);
  }
  return pages;
}

// The values of the scuffing check the page offers: the oil, its
// resistance and the minimum safeties (the module's forms have none yet).
constexpr std::string_view kScuffingKeys[] = {"theta_oil",  "oil",       "nu100",   "rho15",  "lubrication", "Ra",
                                              "theta_intS", "FZG_stage", "theta_S", "S_Smin", "S_Bmin"};

const char* FormName(LoadFormId form) {
  switch (form) {
    case LoadFormId::kLoad: return "load";
    case LoadFormId::kStage: return "stage";
    case LoadFormId::kWheel: return "wheel";
    case LoadFormId::kCutter: return "cutter";
    case LoadFormId::kLubricant: return "lubricant";
    case LoadFormId::kScuffing: return "scuffing";
    case LoadFormId::kKFactors: return "k_factors";
    case LoadFormId::kNone: break;
  }
  return "scuffing";
}

// A value of the load data as the page asks it: a number (with its
// default, none for one left out: computed or from the material) or a
// choice of names.
json LoadEntry(const LoadValue& v, std::string_view form) {
  LoadData load;
  LoadExtras extras;
  const LoadSlot slot = SlotOf(v, load, extras, 1);
  json e = {{"key", std::string(v.key)},
            {"form", form},
            {"label", std::string(v.label.empty() ? v.key : v.label)},
            {"symbol", std::string(v.symbol)},
            {"unit", std::string(v.unit)},
            {"per_wheel", v.per_wheel},
            {"output", std::string(v.output)},
            {"ring_label", std::string(v.ring_label)}};
  if (std::holds_alternative<EnumRef>(slot)) {
    json names = json::array();
    for (size_t k = 0; k < v.name_count; ++k) names.push_back(std::string(LoadEnumName(v, static_cast<int>(k))));
    e["names"] = names;
    e["default"] = std::string(LoadEnumName(v, std::get<EnumRef>(slot).get(std::get<EnumRef>(slot).member)));
    return e;
  }
  if (std::holds_alternative<std::string*>(slot)) return e;
  const bool material = v.key.starts_with("material.");
  const bool optional = std::holds_alternative<std::optional<double>*>(slot);
  // A default outside the range stands for "not given" (nu100 0, no FZG
  // stage): no default to show.
  const double given = LoadNumber(v, load, extras, 1);
  e["default"] = optional || material || !AcceptsGiven(v.range, false, v.whole, given) ? json() : json(given);
  e["text"] = LoadRangeText(v);
  return e;
}

bool IsNumber(const LoadSlot& slot) {
  return std::holds_alternative<double*>(slot) || std::holds_alternative<std::optional<double>*>(slot) ||
         std::holds_alternative<int*>(slot);
}

// The material table's rows as the wheel form offers them.
json Materials() {
  size_t count = 0;
  const MaterialEntry* rows = MaterialTable(count);
  json names = json::array();
  for (size_t i = 0; i < count; ++i)
    names.push_back({{"name", std::string(rows[i].name)}, {"text", std::string(rows[i].text)}});
  return names;
}

// The numbers of the module's forms in the order they are asked (load,
// stage, the wheel with its material and quality first, a ring's cutter,
// the lubricant with the minimum safeties, the K-factors), then the
// scuffing check's values.
json LoadForm() {
  json values = json::array();
  for (const LoadFormId form : {LoadFormId::kLoad, LoadFormId::kStage, LoadFormId::kWheel, LoadFormId::kCutter,
                                LoadFormId::kLubricant, LoadFormId::kKFactors}) {
    std::vector<const LoadValue*> in_form;
    if (form == LoadFormId::kWheel) {
      json name = LoadEntry(LoadValueOf("material.name"), FormName(form));
      name["materials"] = Materials();
      name["default"] = std::string(Materials()[0]["name"]);
      values.push_back(name);
      values.push_back(LoadEntry(LoadValueOf("material.quality"), FormName(form)));
    }
    for (const LoadValue& v : LoadValues()) {
      LoadData load;
      LoadExtras extras;
      if (v.form == form && IsNumber(SlotOf(v, load, extras, 1))) in_form.push_back(&v);
    }
    std::sort(in_form.begin(), in_form.end(),
              [](const LoadValue* a, const LoadValue* b) { return a->place < b->place; });
    for (const LoadValue* v : in_form) values.push_back(LoadEntry(*v, FormName(form)));
  }
  for (const std::string_view key : kScuffingKeys) values.push_back(LoadEntry(LoadValueOf(key), "scuffing"));
  return values;
}

// The reference profiles as the menu offers them, under the screen's title.
json Profiles() {
  json menu = json::array();
  for (const ReferenceProfile& p : kReferenceProfiles)
    menu.push_back({{"name", std::string(p.name)}, {"menu", std::string(p.menu)}});
  return {{"title", kReferenceProfileTitle}, {"menu", menu}};
}

// The keys of the data set in calc's result: the keys after them are the
// mesh checks.
json DataSetKeys() {
  json keys = json::array();
  for (const ResultField* f : AllFields()) keys.push_back(std::string(f->name));
  return keys;
}

}  // namespace

std::string EntryTableJson() {
  static const std::string kTable = json{
      {"kinds", {{{"value", "A"}, {"text", kExternalPairText}}, {{"value", "I"}, {"text", kInternalPairText}}}},
      {"wheel", kWheelText},
      {"balls", kBallDiameterText},
      {"form", FormFields()},
      {"ways", Ways()},
      {"profiles", Profiles()},
      {"tolerance", {{"title", kTolerancesTitle}, {"series", Range(kTolNumRange, "TolNum")}}},
      {"pages", Pages()},
      {"load", LoadForm()},
      {"data_set", DataSetKeys()}}.dump();
  return kTable;
}

}  // namespace kx
