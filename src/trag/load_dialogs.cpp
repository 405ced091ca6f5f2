#include "trag/load_dialogs.h"

#include <cmath>
#include <optional>
#include <variant>
#include <vector>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "loadcap/load_data_table.h"
#include "numbers/convert.h"
#include "numbers/format.h"
#include "platform/cp437.h"
#include "results/report.h"
#include "trag/load_form.h"

namespace kx {

namespace {

const char* const kHint = "Bitte Werte einsetzen! Die Eingabetaste allein behält den bisherigen Wert.";

// The field of a value of the table, its value as it stands. In a form a
// value that may be left out is left out by 0.
FormField FieldOf(const LoadValue& v, const LoadInput& in, int wheel, bool ring) {
  LoadInput& editable = const_cast<LoadInput&>(in);  // only read here
  const bool optional = std::holds_alternative<std::optional<double>*>(SlotOf(v, editable.load, editable, wheel));
  return {.label = std::string(ring && !v.ring_label.empty() ? v.ring_label : v.label),
          .symbol = std::string(v.symbol),
          .unit = std::string(v.unit),
          .width = v.width,
          .decimals = v.decimals,
          .range = v.range,
          .zero_too = v.zero_is_none || optional,
          .integer = v.whole,
          .value = LoadNumber(v, in.load, in, wheel)};
}

// The fields of a form at the places the table gives them; a place that no
// value of the table takes is left to the form (an empty field).
std::vector<FormField> TableFields(LoadFormId form, const LoadInput& in, int wheel, bool ring = false) {
  std::vector<FormField> f;
  for (const LoadValue& v : LoadValues()) {
    if (v.form != form) continue;
    if (f.size() <= size_t(v.place)) f.resize(size_t(v.place) + 1);
    f[size_t(v.place)] = FieldOf(v, in, wheel, ring);
  }
  return f;
}

// The value of the form's field at the place of `key`.
double& FieldValue(std::vector<FormField>& f, std::string_view key) { return f[size_t(LoadValueOf(key).place)].value; }

// Every value of the form stored back from its field.
void StoreTableFields(LoadFormId form, const std::vector<FormField>& f, LoadInput& in, int wheel) {
  for (const LoadValue& v : LoadValues())
    if (v.form == form) SetLoadNumber(v, in.load, in, wheel, f[size_t(v.place)].value);
}

void LoadForm(Console& con, const GearSet& g, LoadInput& in) {
  LoadData& l = in.load;
  for (;;) {
    std::vector<FormField> f = TableFields(LoadFormId::kLoad, in, 1);
    // The power counts only without a torque.
    if (l.T) FieldValue(f, "P") = 0;
    RunForm(con, g, "LASTDATEN: Belastung, Drehzahl und Lebensdauer", f, kHint);
    const double T = FieldValue(f, "T"), P = FieldValue(f, "P");
    if (T == 0 && P == 0) continue;  // no load given: the form again
    StoreTableFields(LoadFormId::kLoad, f, in, 1);
    if (T > 0) {
      l.T = T;
      l.P.reset();
    } else {
      l.T.reset();
      l.P = P;
    }
    return;
  }
}

// The tooth count of the stage's sun or ring that the pair does not hold,
// with the planet wheel `planet`, by the reference relation of a stage of
// unshifted wheels z_ring = -(z_sun + 2 z_planet): the ring of a sun-planet
// pair, the sun of a planet-ring pair.
int ThirdMemberTeeth(const GearSet& g, int planet) {
  const int other = 3 - planet;
  return -int(std::lround(g.z[other] + 2 * g.z[planet]));
}

void StageForm(Console& con, const GearSet& g, LoadInput& in) {
  LoadData& l = in.load;
  int planet = l.w[2].role == WheelRole::kPlanet ? 2 : 1;
  // The planet of an internal mesh is its external wheel 1.
  const EntryRange planet_range = g.kind < 0 ? EntryRange{1, 1, true, true, false} : load_values::kWheelNumber;
  if (g.kind < 0) planet = 1;
  const int proposed = ThirdMemberTeeth(g, planet);
  if (l.z_third == 0) l.z_third = proposed;
  std::vector<FormField> f = TableFields(LoadFormId::kStage, in, 1);
  // Place 1, the form's own: which wheel is the planet.
  f[1] = {.label = "Bei Planeten: der Planet ist Rad (1 oder 2)",
          .symbol = "",
          .unit = "-",
          .width = 1,
          .decimals = 0,
          .range = planet_range,
          .integer = true,
          .value = double(planet)};
  RunForm(con, g, "LASTDATEN: Art der Stufe", f, kHint);
  StoreTableFields(LoadFormId::kStage, f, in, 1);
  planet = int(f[1].value);
  // The proposal follows the planet chosen; a count typed stays.
  if (l.z_third == proposed) l.z_third = ThirdMemberTeeth(g, planet);
  if (l.planets <= 1) l.n_carrier = 0, l.fixed = FixedMember::kNone;
  // A fixed member gives the carrier speed; the third member's count is
  // kept only where a sun or ring stands still.
  if (l.fixed != FixedMember::kNone) l.n_carrier = 0;
  if (l.fixed != FixedMember::kSun && l.fixed != FixedMember::kRing) l.z_third = 0;
  for (int i = 1; i <= 2; ++i) {
    WheelRole role = WheelRole::kPlain;
    if (l.planets > 1) role = i == planet ? WheelRole::kPlanet : g.z[i] < 0 ? WheelRole::kRing : WheelRole::kSun;
    l.w[i].role = role;
  }
}

std::string QualityName(MaterialQuality q) {
  return std::string(LoadEnumName(LoadValueOf("material.quality"), int(q)));
}

// The table of materials; a number chooses a row (and then its quality),
// 0 keeps the values to be typed, an empty entry keeps the choice as it is.
void ChooseMaterial(Console& con, const GearSet& g, LoadInput& in, int i) {
  size_t count = 0;
  const MaterialEntry* table = MaterialTable(count);
  if (count == 0) return;
  ScreenHeader(con);
  con.Write(GeometryLine(g));
  con.GotoXY(1, 3);
  WriteText(con, "WERKSTOFF RAD " + FmtInt(i) + " nach ISO 6336-5, Festigkeiten in der Mitte des Härtebereichs");
  const size_t shown = std::min<size_t>(count, 28);
  const bool two_columns = shown > 14;
  for (size_t k = 0; k < shown; ++k) {
    const int col = two_columns && k >= 14 ? 41 : 1;
    con.GotoXY(col, 5 + int(k % 14));
    std::string entry = FmtInt(long(k + 1), 2) + " " + std::string(table[k].name);
    entry.resize(10, ' ');
    entry += Utf8ToCp437(table[k].text);
    entry.resize(two_columns ? 39 : 79, ' ');
    con.Write(entry);
  }
  con.GotoXY(1, 20);
  SeparatorLine(con);
  WriteText(con, "Bisher: " + (in.material[i].empty() ? std::string("eigene Werte")
                                                      : in.material[i] + " " + QualityName(in.quality[i])));
  con.GotoXY(1, 23);
  WriteText(con, "Nummer des Werkstoffs (0: Werte selbst eingeben)_______Nr.");
  Int choice = -1;
  for (;;) {
    const std::string text = InputField(con, 64, 23, 2);
    if (text.empty()) return;
    ConvertInt(text, choice);
    if (choice >= 0 && size_t(choice) <= shown) break;
  }
  if (choice == 0) {
    in.material[i].clear();
    return;
  }
  con.GotoXY(1, 25);
  WriteText(con, "Werkstoffqualität nach ISO 6336-5 (L=ML, Q=MQ, E=ME)? ");
  const char q = ReadChoice(con, "LQE");
  const MaterialQuality quality = q == 'L'   ? MaterialQuality::kML
                                  : q == 'E' ? MaterialQuality::kME
                                             : MaterialQuality::kMQ;
  if (auto m = MaterialByName(table[choice - 1].name, quality)) {
    in.load.w[i].material = *m;
    in.material[i] = std::string(table[choice - 1].name);
    in.quality[i] = quality;
  }
}

void WheelForm(Console& con, const GearSet& g, LoadInput& in, int i, size_t first = 0) {
  const Material m = in.load.w[i].material;
  std::vector<FormField> f = TableFields(LoadFormId::kWheel, in, i, g.z[i] < 0);
  const std::string source =
      in.material[i].empty() ? std::string("eigene Werte") : in.material[i] + " " + QualityName(in.quality[i]);
  RunForm(con, g, "RAD " + FmtInt(i) + ": Werkstoff (" + source + ") und Oberfläche", f, kHint, first);
  const bool typed = FieldValue(f, "material.sigma_Hlim") != m.sigma_Hlim ||
                     FieldValue(f, "material.sigma_Flim") != m.sigma_Flim || FieldValue(f, "material.E") != m.E ||
                     FieldValue(f, "material.nu") != m.nu;
  if (typed) in.material[i].clear();  // values of its own, in the group of the row chosen last
  StoreTableFields(LoadFormId::kWheel, f, in, i);
}

void CutterForm(Console& con, const GearSet& g, LoadInput& in, int i, size_t first = 0) {
  if (in.z0[i].value_or(0) == 0) {
    // No cutter stored (the load data of an external pair): a common one proposed.
    const LoadInput proposal = DefaultLoadInput(-1);
    in.z0[i] = proposal.z0[2];
    in.x0[i] = proposal.x0[2];
    in.rho_a0[i] = proposal.rho_a0[2];
  }
  std::vector<FormField> f = TableFields(LoadFormId::kCutter, in, i);
  RunForm(con, g, "RAD " + FmtInt(i) + " (HOHLRAD): Schneidrad, mit dem es gestoßen wird", f, kHint, first);
  StoreTableFields(LoadFormId::kCutter, f, in, i);
}

void LubricantForm(Console& con, const GearSet& g, LoadInput& in) {
  std::vector<FormField> f = TableFields(LoadFormId::kLubricant, in, 1);
  RunForm(con, g, "LASTDATEN: Schmierstoff und Mindestsicherheiten", f, kHint);
  StoreTableFields(LoadFormId::kLubricant, f, in, 1);
}

// The oil and the scuffing check. An oil temperature of 0 asks for no
// check, as the permissible temperatures of 0 give none: 0 leaves them out.
void ScuffingForm(Console& con, const GearSet& g, LoadInput& in) {
  std::vector<FormField> f = TableFields(LoadFormId::kScuffing, in, 1);
  RunForm(con, g, "LASTDATEN: Öl und Fresstragfähigkeit", f, kHint);
  StoreTableFields(LoadFormId::kScuffing, f, in, 1);
  ScuffingData& s = in.load.scuffing ? *in.load.scuffing : in.load.scuffing.emplace();
  for (std::optional<double>* t : {&s.theta_oil, &s.theta_intS, &s.theta_S})
    if (*t == 0.0) t->reset();
}

// The K-factors of the form, each with its value as computed; the form
// holds each at the place the table gives it.
struct KFactor {
  std::string_view key;
  std::optional<double> LoadData::*given;
  double LoadResult::*computed;

  size_t place() const { return size_t(LoadValueOf(key).place); }
};
const KFactor kKFactors[] = {
    {"K_V", &LoadData::K_V, &LoadResult::K_V},
    {"K_Hbeta", &LoadData::K_Hbeta, &LoadResult::K_Hbeta},
    {"K_Fbeta", &LoadData::K_Fbeta, &LoadResult::K_Fbeta},
    {"K_Halpha", &LoadData::K_Halpha, &LoadResult::K_Halpha},
    {"K_Falpha", &LoadData::K_Falpha, &LoadResult::K_Falpha},
};

// The values as computed (or given, marked "*").
void SetKValues(const LoadInput& in, const LoadResult& r, std::vector<FormField>& f) {
  for (const KFactor& k : kKFactors) {
    f[k.place()].value = r.*k.computed;
    f[k.place()].note = (in.load.*k.given) ? "*" : "";
  }
}

void ShowKValues(Console& con, const LoadInput& in, const LoadResult& r, std::vector<FormField>& f) {
  SetKValues(in, r, f);
  for (size_t k = 0; k < f.size(); ++k) ShowField(con, f[k], int(k));
}

}  // namespace

void EnterLoadData(Console& con, const GearSet& g, LoadInput& in) {
  LoadForm(con, g, in);
  StageForm(con, g, in);
  for (int i = 1; i <= 2; ++i) {
    ChooseMaterial(con, g, in, i);
    WheelForm(con, g, in, i);
    if (g.z[i] < 0) CutterForm(con, g, in, i);
  }
  LubricantForm(con, g, in);
  ScuffingForm(con, g, in);
}

void ReturnToLoadValue(Console& con, const GearSet& g, LoadInput& in, std::string_view key, int wheel) {
  const LoadValue& v = LoadValueOf(key);
  if (v.form == LoadFormId::kWheel) WheelForm(con, g, in, wheel, size_t(v.place));
  if (v.form == LoadFormId::kCutter) CutterForm(con, g, in, wheel, size_t(v.place));
}

bool GiveKFactors(Console& con, const GearSet& g, LoadInput& in, LoadResult& r,
                  const std::function<bool(LoadResult&)>& recompute) {
  std::vector<FormField> f = TableFields(LoadFormId::kKFactors, in, 1);
  SetKValues(in, r, f);
  const std::string hint = "Eingabe gibt den Faktor vor (markiert mit *), 0 berechnet ihn wieder.";
  DrawForm(con, g, "K-FAKTOREN, wie berechnet oder vorgegeben", f, hint);
  for (;;) {
    std::vector<double> before;
    for (const FormField& field : f) before.push_back(field.value);
    ReadFields(con, f);
    for (const KFactor& k : kKFactors) {
      const double typed = f[k.place()].value;
      if (typed == before[k.place()]) continue;  // kept as it stood
      auto& given = in.load.*k.given;
      if (typed == 0)
        given.reset();
      else
        given = typed;
    }
    if (!recompute(r)) return false;
    ShowKValues(con, in, r, f);
    if (AskCorrection(con, kFormCorrectionRow) == 'N') return true;
    con.GotoXY(1, kFormCorrectionRow);
    WriteText(con, hint);
  }
}

char WayBackMenu(Console& con, const std::string& kept_printout) {
  ScreenHeader(con);
  ShowKeptPrintout(con, kept_printout, 20);
  con.GotoXY(1, 10);
  WriteText(con, "1) Neue Lastdaten eingeben und die Tragfähigkeit neu berechnen");
  con.GotoXY(1, 11);
  WriteText(con, "│");
  con.GotoXY(1, 12);
  WriteText(con, "2) Zahnbreite b ändern und die Geometrie neu berechnen lassen");
  con.GotoXY(1, 13);
  WriteText(con, "│");
  con.GotoXY(1, 14);
  WriteText(con, "3) Ende der Tragfähigkeitsberechnung");
  con.GotoXY(1, 15);
  MenuPrompt(con);
  return ReadChoice(con, "123");
}

double EnterFaceWidth(Console& con, const GearSet& g) {
  std::vector<FormField> f = {
      {.label = "Zahnbreite (bei ungleicher Breite kleinerer Wert)",
       .symbol = "b",
       .unit = "mm",
       .width = 6,
       .decimals = 3,
       .range = BasicLimits(g.kind).b,
       .value = g.b},
  };
  RunForm(con, g, "NEUE ZAHNBREITE für die Geometrie", f, kHint);
  return f[0].value;
}

void ShowNotice(Console& con, const std::string& what, const std::string& detail, const std::string& note) {
  ScreenHeader(con);
  con.GotoXY(1, 10);
  WriteText(con, what);
  con.GotoXY(1, 12);
  WriteText(con, detail);
  if (!note.empty()) {
    con.GotoXY(1, 14);
    WriteText(con, note);
  }
  WaitForward(con);
}

}  // namespace kx
