// The one table of the load data: for each value its key (as the command
// line's JSON names it; a member of an object after the object's key and a
// dot, "method_C.l"), whether it is per wheel, its member, unit and range,
// its name in Trag.Dat, its place in the module's forms, the result page
// of the module that shows it and the field of load's output that reports
// it. The command line's reader, the Trag.Dat codec, the module's forms and
// its pages walk this table, so that a value has one range on every path in
// and every refusal says that range. A new load value is one row here and
// its use in the method.
//
// The defaults are not a column: they are the member initializers of
// LoadData, Material and MethodC (and the module's DefaultLoadInput), the
// one home of each.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>

#include "gear/dataset.h"
#include "gear/entry_limits.h"
#include "loadcap/load_capacity.h"

namespace kx {

// What the load data hold besides LoadData: per wheel the table row a
// material came from, and the values that are given over the geometry (a
// rim, a ring's pinion-type cutter, the tool's basic rack).
struct LoadExtras {
  PerWheel<std::string> material;  // the table row the values came from; "" typed
  PerWheel<MaterialQuality> quality{{MaterialQuality::kMQ, MaterialQuality::kMQ}};
  PerWheel<std::optional<double>> rim, z0, x0, rho_a0, ha0, hfP, rhofP, spr;
};

// A member of an enumeration, read and written by its index.
struct EnumRef {
  void* member;
  int (*get)(const void*);
  void (*set)(void*, int);
};

// Where a value is held, by its kind: a number, a number that may be left
// out (computed), a whole number, a switch, one that may be left out, a
// text, a name of an enumeration.
using LoadSlot =
    std::variant<double*, std::optional<double>*, int*, bool*, std::optional<bool>*, std::string*, EnumRef>;

// The module's forms (trag/load_dialogs), in the order they are asked.
enum class LoadFormId { kNone, kLoad, kStage, kWheel, kCutter, kLubricant, kScuffing, kKFactors };

struct LoadValue {
  std::string_view key;   // JSON; null-terminated: every key is a literal
  std::string_view trag;  // Trag.Dat ("" when the file does not keep it)
  bool per_wheel;
  LoadSlot (*at)(LoadData&, LoadExtras&, int wheel);
  std::string_view unit = "-";  // as the form writes it
  // Numbers: the range of a given value (in degrees where `degrees`), both
  // on input and in the files; 0 is accepted beside it where it stands for
  // "none" (and is what Trag.Dat writes for a value left out).
  EntryRange range{};
  bool zero_is_none = false;
  bool whole = false;    // only whole numbers
  bool degrees = false;  // held in radians, given in degrees
  // Enumerations: the names in the order of the enumeration and the German
  // refusal of any other; `parse` and `name_of` stand for a list of names
  // kept elsewhere (the material groups).
  const std::string_view* names = nullptr;
  size_t name_count = 0;
  std::string_view refusal = "";
  bool (*parse)(std::string_view, int&) = nullptr;
  std::string_view (*name_of)(int) = nullptr;
  // The mesh value a given value stands over (the command line's geometry).
  double WheelGeometry::*tool = nullptr;
  // The module: the form and the place in it (from 0), label, symbol, the
  // width of the input field and the decimals shown; a ring's own label.
  LoadFormId form = LoadFormId::kNone;
  int place = 0;
  std::string_view label = "", symbol = "";
  int width = 8, decimals = 3;
  std::string_view ring_label = "";
  // The module's result page (1 to 4) that shows the value, 0 none.
  int page = 0;
  // The field of load's output that reports the value as the method used
  // it, given or computed ("" none).
  std::string_view output = "";
};

namespace load_values {

// A bound for what has no natural one: room for every real design, and a
// number that the pages and the forms show in full.
inline constexpr double kBig = 1e9;
inline constexpr EntryRange kPositive{0, kBig, false, true, false};
inline constexpr EntryRange kNonNegative{0, kBig, true, true, false};
// Signed values: the carrier's and the wheels' speeds (min^-1), the
// pinion's offset, a given K' or tip relief, method C's f_ma and f_sh as
// the method takes them. The deviations of the wheels and the mesh (f_pt,
// f_falpha, f_Hbeta, f_pb) are amounts (ISO 1328-1): kNonNegative.
inline constexpr EntryRange kSigned{-kBig, kBig, true, true, false};
inline constexpr EntryRange kSpeed = kSigned;
// Load cycles: the life curves run to 10^10 and beyond.
inline constexpr EntryRange kCycles{0, 1e15, false, true, false};
inline constexpr EntryRange kWheelNumber{1, 2, true, true, false};
inline constexpr EntryRange kPlanets{1, 100, true, true, false};
inline constexpr EntryRange kFixedMember{0, 3, true, true, false};  // the stage form's number
// ISO 1328-1 grades; 0 when the deviations are given.
inline constexpr EntryRange kGrade{0, 12, true, true, false};
inline constexpr EntryRange kPoisson{0, 0.5, true, false, false};
inline constexpr EntryRange kRoughness{0, 1000, false, true, false};
inline constexpr EntryRange kRootRoughness{0, 1000, true, true, false};
inline constexpr EntryRange kShare{0, 100, false, true, false};  // % of the torque through the mesh
inline constexpr EntryRange kCutterTeeth{5, 500, true, true, false};
inline constexpr EntryRange kCutterShift{-5, 5, true, true, false};
inline constexpr EntryRange kTipRadius{0, 2, true, true, false};  // in units of mn
inline constexpr EntryRange kAngle{-90, 90, true, true, false};   // degrees

inline constexpr std::string_view kRoleNames[] = {"plain", "sun", "planet", "ring"};
inline constexpr std::string_view kFixedNames[] = {"none", "sun", "carrier", "ring"};
inline constexpr std::string_view kQualityNames[] = {"ML", "MQ", "ME"};
inline constexpr std::string_view kLifeNames[] = {"normal", "optimum"};
inline constexpr std::string_view kArrangements[] = {"a", "b", "c", "d", "e"};
inline constexpr std::string_view kModifications[] = {"none", "correction", "correction+crowning", "crowning",
                                                      "end-relief"};
inline constexpr std::string_view kZbeta[] = {"2006", "1996"};
inline constexpr std::string_view kYbeta[] = {"2006", "cos3"};
inline constexpr std::string_view kFHbeta[] = {"1995", "2013"};
inline constexpr std::string_view kFHbetaMesh[] = {"rss", "larger"};
inline constexpr std::string_view kKHalphaF[] = {"max", "f_pb"};
inline constexpr std::string_view kFbetax[] = {"2008", "2006", "sum"};
// The scuffing check.
inline constexpr EntryRange kOilTemperature{-50, 300, true, true, false};       // °C
inline constexpr EntryRange kScuffingTemperature{0, 2000, false, true, false};  // °C
inline constexpr EntryRange kDensity{0.5, 2, true, true, false};                // kg/dm³
inline constexpr EntryRange kFzgStage{1, 12, true, true, false};
inline constexpr std::string_view kOilNames[] = {"mineral",          "pao",      "polyglycol",
                                                 "polyglycol-water", "traction", "phosphate-ester"};
inline constexpr std::string_view kLubricationNames[] = {"dip", "injection"};
inline constexpr std::string_view kFlashPlacements[] = {"divide", "multiply", "without-K_Bgamma"};
inline constexpr std::string_view kScuffingVelocities[] = {"reference", "working"};

}  // namespace load_values

// Every load value, in the order of Trag.Dat (the file keeps the values of
// the pair first, then those of wheel 1 and of wheel 2); keys and Trag.Dat
// names are unique (checked where the table is written).
std::span<const LoadValue> LoadValues();

// The value of that key (JSON), or nullptr.
const LoadValue* FindLoadValue(std::string_view key);
// The value of that key; a key not in the table is a fault of the program.
const LoadValue& LoadValueOf(std::string_view key);

// The slot of the value in `load` and `extras` (wheel 1 or 2 of a
// per-wheel value; a value of the pair ignores it).
inline LoadSlot SlotOf(const LoadValue& v, LoadData& load, LoadExtras& extras, int wheel) {
  return v.at(load, extras, wheel == 2 ? 2 : 1);
}

// The key as the user writes it inside its object ("l" of "method_C.l").
std::string_view ShortKey(const LoadValue& v);

// Whether a number is one of the range: finite, whole where asked, and
// within the range or 0 where 0 stands for "none" (the forms' rule too).
bool AcceptsGiven(const EntryRange& range, bool zero_is_none, bool whole, double given);
// Whether a given number lies in the value's range (in the unit given:
// degrees for an angle).
bool LoadValueAccepts(const LoadValue& v, double given);
// The range as a reader writes it, e.g. "0 < S_Hmin <= 1000000000",
// "ganzzahlig 0 <= Q <= 12", "ganzzahlig 0 oder 5 <= z0 <= 500" (the value
// named by its short key or by `name`), and the refusal of a number outside
// it: "Wert nicht zulässig, erlaubt ist ...".
std::string LoadRangeText(const LoadValue& v, std::string_view name = {});
std::string LoadRangeMessage(const LoadValue& v);
// The same of a range that is no row's (the mesh's geometry keys).
std::string GivenRangeText(const EntryRange& range, bool zero_is_none, bool whole, std::string_view name);
std::string GivenRangeMessage(const EntryRange& range, bool zero_is_none, bool whole, std::string_view name);

// Planets share the torque of a sun or a ring: more than one planet on a
// mesh whose wheels have neither role is no stage, but a pair whose torque
// would be divided for nothing.
bool PlanetsWithoutStage(const LoadData& load);

// A number, whole number or number that may be left out (read as 0) as a
// number, and a number stored in it (a whole one truncated).
double LoadNumber(const LoadValue& v, const LoadData& load, const LoadExtras& extras, int wheel);
void SetLoadNumber(const LoadValue& v, LoadData& load, LoadExtras& extras, int wheel, double value);

// An enumeration's name of index k, and the index of a name (false if unknown).
std::string_view LoadEnumName(const LoadValue& v, int k);
bool LoadEnumByName(const LoadValue& v, std::string_view name, int& k);

}  // namespace kx
