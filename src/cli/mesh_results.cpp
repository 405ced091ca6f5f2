#include "cli/mesh_results.h"

#include <cmath>
#include <string>
#include <string_view>

#include "cli/field_table.h"
#include "cli/result_writer.h"
#include "toothform/usable_involute.h"

namespace kx {

// The values in the order they are written: name, and where to find a pair
// value or the two wheel values.
struct MeshValue {
  std::string_view name;
  double MeshChecks::*pair = nullptr;
  PerWheel<double> MeshChecks::*wheel = nullptr;
  double Play::*play = nullptr;
  Play Backlash::*which = nullptr;
  bool per_wheel = wheel != nullptr;
};

const MeshValue kValues[] = {
    {"jt_max", nullptr, nullptr, &Play::jt, &Backlash::max},
    {"jt_min", nullptr, nullptr, &Play::jt, &Backlash::min},
    {"jn_max", nullptr, nullptr, &Play::jn, &Backlash::max},
    {"jn_min", nullptr, nullptr, &Play::jn, &Backlash::min},
    {"jr_max", nullptr, nullptr, &Play::jr, &Backlash::max},
    {"jr_min", nullptr, nullptr, &Play::jr, &Backlash::min},
    {"jt_v", nullptr, nullptr, &Play::jt, &Backlash::v},
    {"jn_v", nullptr, nullptr, &Play::jn, &Backlash::v},
    {"jr_v", nullptr, nullptr, &Play::jr, &Backlash::v},
    {"a_jmax", nullptr, nullptr, &Play::a, &Backlash::max},
    {"a_jmin", nullptr, nullptr, &Play::a, &Backlash::min},
    {"dFf", nullptr, &MeshChecks::dFf},
    {"dFf_min", nullptr, &MeshChecks::dFf_min},
    {"dNf", nullptr, &MeshChecks::dNf},
    {"dNa", nullptr, &MeshChecks::dNa},
    {"eps_alf_usable", &MeshChecks::eps_alf_usable},
    {"eps_alf_usable_min", &MeshChecks::eps_alf_usable_min},
    {"ca", nullptr, &MeshChecks::ca},
    {"dNf_amin", nullptr, &MeshChecks::dNf_amin},
    {"ca_min", nullptr, &MeshChecks::ca_min},
    {"eps_alf_amax", &MeshChecks::eps_alf_amax},
    {"eps_alf_usable_amax", &MeshChecks::eps_alf_usable_amax},
    {"san_max", nullptr, &MeshChecks::san_max},
    {"san_min", nullptr, &MeshChecks::san_min},
    {"d_pointed_max", nullptr, &MeshChecks::d_pointed_max},
    {"d_pointed_min", nullptr, &MeshChecks::d_pointed_min},
    {"zeta_root", nullptr, &MeshChecks::zeta_root},
    {"zeta_tip", nullptr, &MeshChecks::zeta_tip},
    {"interference_involute", &MeshChecks::interference_involute},
    {"interference_trochoid", &MeshChecks::interference_trochoid},
    {"assembly_radial", &MeshChecks::assembly_radial},
};

namespace {

// The shortest form that reads back to the same double; "null" for a value
// that does not exist (no pre-cut, a pair value of an external pair is 0).
void Put(std::string& out, double v, std::string_view none) {
  if (!std::isfinite(v)) {
    out += none;
    return;
  }
  AppendNumber(out, v);
}

double PairValue(const MeshChecks& m, const MeshValue& v) {
  if (v.which) {
    if (v.which == &Backlash::v && !m.backlash.pre_cut) return NAN;
    return m.backlash.*v.which.*v.play;
  }
  return m.*v.pair;
}

// A value of the checks: a pair value, or one of a wheel.
double ValueOf(const MeshChecks& m, const MeshValue& v, int i) { return i ? (m.*v.wheel)[i] : PairValue(m, v); }

}  // namespace

MeshChecks MeshChecksFor(const GearSet& g, const CentreDistanceInput& in) {
  CentreDistanceAllowances aa;
  bool field_out = false;
  if (in.typed) aa = {in.Aae, in.Aai};
  if (!in.field.empty()) field_out = !CentreDistanceField(in.field, g.a, aa);
  OrReason<MeshChecks> checked = CheckPair(g, aa, in.cutter.z0 > 0 ? &in.cutter : nullptr);
  if (!checked.ok()) {
    MeshChecks assumed = CheckMesh(g, InvoluteToTheBase(g), aa);
    assumed.warnings.push_back(
        {"form_unknown", 0,
         "Zahnform nicht erzeugbar (" + checked.reason() + "): Evolvente bis zum Grundkreis angenommen"});
    checked = std::move(assumed);
  }
  MeshChecks m = *std::move(checked);
  if (field_out)
    m.warnings.push_back({"centre_field_out_of_range", 0,
                          "Achsabstandsfeld " + in.field + " gilt nur bis " + std::to_string(kCentreFieldLimit) +
                              " mm: Flankenspiel beim Nennachsabstand"});
  return m;
}

const MeshKeys& AllMeshValues() {
  static const MeshKeys all = [] {
    MeshKeys keys;
    for (const MeshValue& v : kValues) keys.push_back(&v);
    return keys;
  }();
  return all;
}

const MeshValue* MeshValueNamed(std::string_view name) {
  for (const MeshValue& v : kValues)
    if (v.name == name) return &v;
  return nullptr;
}

std::string MeshJson(const MeshChecks& m, const MeshKeys& keys) {
  std::string out;
  AppendJsonFields(out, keys, [&m](std::string& o, const MeshValue& v, int i) { Put(o, ValueOf(m, v, i), "null"); });
  return out;
}

std::string MeshCsvHeader(const MeshKeys& keys) {
  std::string h;
  AppendCsvNames(h, keys);
  return h;
}

std::string MeshCsv(const MeshChecks* m, const MeshKeys& keys) {
  std::string out;
  AppendCsvFields(out, keys, m != nullptr,
                  [m](std::string& o, const MeshValue& v, int i) { Put(o, ValueOf(*m, v, i), ""); });
  return out;
}

}  // namespace kx
