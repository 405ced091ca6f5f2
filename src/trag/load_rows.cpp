#include "trag/load_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <variant>

#include "loadcap/load_data_table.h"
#include "numbers/format.h"
#include "platform/cp437.h"

namespace kx {

namespace {

constexpr int kSymbolCol = 40;
constexpr int kPairEnd = 64;
constexpr int kWheelEnd[3] = {0, 56, 70};
constexpr int kUnitCol = 74;

using V = const LoadView&;

// Places `item` so that it ends in column `end`, or one blank after what
// stands when it would not fit.
void PlaceEnding(std::string& line, const std::string& item, int end) {
  const int start = end - int(item.size());
  if (int(line.size()) < start)
    line.resize(size_t(start), ' ');
  else
    line += ' ';
  line += item;
}

void PlaceFrom(std::string& line, const std::string& item, int col) {
  if (int(line.size()) < col - 1)
    line.resize(size_t(col - 1), ' ');
  else
    line += ' ';
  line += item;
}

bool Planets(V v) { return v.in.load.planets > 1; }

// A value of the load data as given (its row of the load data table names
// this page).
double Given(V v, std::string_view key, int wheel = 1) { return LoadNumber(LoadValueOf(key), v.in.load, v.in, wheel); }

// A value the method left without one is shown as "-", never as "nan".
std::string Number(double v, int decimals) { return std::isfinite(v) ? FmtFixed(v, 0, decimals) : "-"; }

// A torque capacity not found is a value the method left without one.
double Capacity(const std::optional<double>& T) { return T.value_or(std::nan("")); }

// The slot of a load value (only read).
LoadSlot SlotIn(V v, const LoadValue& value, int wheel) {
  LoadInput& in = const_cast<LoadInput&>(v.in);
  return SlotOf(value, in.load, in, wheel);
}

// A load value as the load data hold it (UTF-8): a value left out, or 0
// where 0 stands for none, is "-"; a cutter only for a ring.
std::string InputText(V v, const LoadValue& value, int wheel) {
  if (value.form == LoadFormId::kCutter && v.g.z[wheel] > 0) return "-";
  const LoadSlot s = SlotIn(v, value, wheel);
  if (auto p = std::get_if<std::optional<double>*>(&s); p && !(*p)->has_value()) return "-";
  if (auto p = std::get_if<std::string*>(&s)) return (*p)->empty() ? "eigene Werte" : **p;
  if (auto p = std::get_if<EnumRef>(&s)) return std::string(LoadEnumName(value, p->get(p->member)));
  const double number = LoadNumber(value, v.in.load, v.in, wheel);
  if (value.zero_is_none && number == 0) return "-";
  return Number(number, value.decimals);
}

std::string MaterialText(V v, int i) {
  const std::string& name = v.in.material[i];
  return name.empty() ? "eigene Werte" : name;
}

bool Ring(V v) { return v.g.kind < 0; }

// The scuffing check was asked (by the oil temperature); it was computed.
bool ScuffingAsked(V v) { return v.in.load.scuffing && v.in.load.scuffing->theta_oil; }
const ScuffingResult& Scuffing(V v) { return *v.r.scuffing; }
bool IntegralChecked(V v) { return Scuffing(v).theta_intS > 0; }
bool FlashChecked(V v) { return Scuffing(v).theta_S > 0; }

std::string RoleText(V v, int i) {
  switch (v.in.load.w[i].role) {
    case WheelRole::kSun: return "Sonne";
    case WheelRole::kPlanet: return "Planet";
    case WheelRole::kRing: return "Hohlrad";
    case WheelRole::kPlain: break;
  }
  return "-";
}

// Every value of the forms, the K-factors aside (the given ones are named
// under these rows and marked on page 1); symbol, unit and decimals as
// the load data table has them.
const std::vector<LoadRowGroup> kInputs = {
    {
        {.label = "Belastetes Rad", .symbol = "", .unit = "", .key = "wheel"},
        {.label = "Gegebenes Drehmoment", .symbol = "", .unit = "", .key = "T"},
        {.label = "Gegebene Leistung", .symbol = "", .unit = "", .key = "P"},
        {.label = "Drehzahl des belasteten Rades", .symbol = "", .unit = "", .key = "n"},
        {.label = "Anwendungsfaktor", .symbol = "", .unit = "", .key = "K_A"},
        {.label = "Geforderte Lebensdauer", .symbol = "", .unit = "", .key = "L_h"},
    },
    {
        {.label = "Zahl der Planeten", .symbol = "", .unit = "", .key = "planets"},
        {.label = "Rolle in der Stufe", .symbol = "", .unit = "", .text = RoleText, .shown = Planets},
        {.label = "Drehzahl des Stegs", .symbol = "", .unit = "", .shown = Planets, .key = "n_carrier"},
        {.label = "Festes Glied", .symbol = "", .unit = "", .shown = Planets, .key = "fixed"},
        {.label = "Zähnezahl Sonne/Hohlrad außerhalb", .symbol = "", .unit = "", .shown = Planets, .key = "z_third"},
        {.label = "Lastaufteilungsfaktor", .symbol = "", .unit = "", .shown = Planets, .key = "K_gamma"},
    },
    {
        {.label = "Werkstoff", .symbol = "", .unit = "", .key = "material.name"},
        {.label = "Werkstoffqualität", .symbol = "", .unit = "", .key = "material.quality"},
        {.label = "Werkstoffgruppe", .symbol = "", .unit = "", .key = "material.group"},
        {.label = "Dauerfestigkeit Flanke", .symbol = "", .unit = "", .key = "material.sigma_Hlim"},
        {.label = "Dauerfestigkeit Zahnfuß", .symbol = "", .unit = "", .key = "material.sigma_Flim"},
        {.label = "Elastizitätsmodul", .symbol = "", .unit = "", .key = "material.E"},
        {.label = "Querkontraktionszahl", .symbol = "", .unit = "", .key = "material.nu"},
        {.label = "Gemittelte Rauhtiefe der Flanke", .symbol = "", .unit = "", .key = "Rz_H"},
        {.label = "Gemittelte Rauhtiefe im Zahnfuß", .symbol = "", .unit = "", .key = "Rz_F"},
        {.label = "Verzahnungsqualität ISO 1328-1", .symbol = "", .unit = "", .key = "Q"},
        {.label = "Zahnkranz: Bohrung/Außendurchmesser", .symbol = "", .unit = "", .key = "rim"},
    },
    {
        {.label = "Schneidrad: Zähnezahl", .symbol = "", .unit = "", .shown = Ring, .key = "z0"},
        {.label = "          Profilverschiebungsfaktor", .symbol = "", .unit = "", .shown = Ring, .key = "x0"},
        {.label = "          Kopfrundungsradius / m-n", .symbol = "", .unit = "", .shown = Ring, .key = "rho_a0"},
    },
    {
        {.label = "Viskosität des Öls bei 40 °C", .symbol = "", .unit = "", .key = "nu40"},
        {.label = "Mindestsicherheit gegen Grübchen", .symbol = "", .unit = "", .key = "S_Hmin"},
        {.label = "Mindestsicherheit gegen Zahnbruch", .symbol = "", .unit = "", .key = "S_Fmin"},
    },
    {
        {.label = "Öltemperatur", .symbol = "", .unit = "", .shown = ScuffingAsked, .key = "theta_oil"},
        {.label = "Viskosität des Öls bei 100 °C", .symbol = "", .unit = "", .shown = ScuffingAsked, .key = "nu100"},
        {.label = "Schadenskraftstufe FZG A/8.3/90",
         .symbol = "",
         .unit = "",
         .shown = ScuffingAsked,
         .key = "FZG_stage"},
        {.label = "Zulässige Integraltemperatur",
         .symbol = "",
         .unit = "",
         .shown = ScuffingAsked,
         .key = "theta_intS"},
        {.label = "Fresstemperatur der Blitzmethode",
         .symbol = "",
         .unit = "",
         .shown = ScuffingAsked,
         .key = "theta_S"},
        {.label = "Mindestsicherheit Integraltemperatur",
         .symbol = "",
         .unit = "",
         .shown = ScuffingAsked,
         .key = "S_Smin"},
        {.label = "Mindestsicherheit Blitztemperatur",
         .symbol = "",
         .unit = "",
         .shown = ScuffingAsked,
         .key = "S_Bmin"},
    },
};

const std::vector<LoadRowGroup> kPage1 = {
    {
        {"Drehmoment am belasteten Rad", "T", "Nm", 2, [](V v) { return v.r.T; }},
        {"Leistung", "P", "kW", 3, [](V v) { return v.r.P; }},
        {"Drehzahl", "n", "1/min", 1, nullptr, [](V v, int i) { return v.r.w[i].n; }},
        {"Umfangskraft am Teilkreis", "F-t", "N", 1, [](V v) { return v.r.Ft; }},
        {"Umfangsgeschwindigkeit", "v", "m/s", 3, [](V v) { return v.r.v; }},
    },
    {
        {"Anwendungsfaktor", "K-A", "-", 4, [](V v) { return Given(v, "K_A"); }},
        {"Lastaufteilungsfaktor", "K-gamma", "-", 4, [](V v) { return Given(v, "K_gamma"); }, nullptr, nullptr,
         Planets},
        {"Dynamikfaktor", "K-V", "-", 4, [](V v) { return v.r.K_V; }, nullptr, nullptr, nullptr, "K_V"},
        {"Breitenfaktor Flanke", "K-Hbeta", "-", 4, [](V v) { return v.r.K_Hbeta; }, nullptr, nullptr, nullptr,
         "K_Hbeta"},
        {"Breitenfaktor Zahnfuß", "K-Fbeta", "-", 4, [](V v) { return v.r.K_Fbeta; }, nullptr, nullptr, nullptr,
         "K_Fbeta"},
        {"Stirnfaktor Flanke", "K-Halfa", "-", 4, [](V v) { return v.r.K_Halpha; }, nullptr, nullptr, nullptr,
         "K_Halpha"},
        {"Stirnfaktor Zahnfuß", "K-Falfa", "-", 4, [](V v) { return v.r.K_Falpha; }, nullptr, nullptr, nullptr,
         "K_Falpha"},
    },
    {
        {"Einzelfedersteifigkeit", "c'", "N/mm/µm", 3, [](V v) { return v.r.c_prime; }},
        {"Eingriffsfedersteifigkeit", "c-gamma", "N/mm/µm", 3, [](V v) { return v.r.c_gamma_alpha; }},
        {"Lebensdauer", "L-h", "h", 0, [](V v) { return Given(v, "L_h"); }},
        {"Lastwechselzahl", "N-L", "-", 0, nullptr, [](V v, int i) { return v.r.w[i].N_L; }},
    },
};

const std::vector<LoadRowGroup> kPage2 = {
    {
        {"Zonenfaktor", "Z-H", "-", 4, [](V v) { return v.r.Z_H; }},
        {"Elastizitätsfaktor", "Z-E", "N^.5/mm", 2, [](V v) { return v.r.Z_E; }},
        {"Überdeckungsfaktor", "Z-eps", "-", 4, [](V v) { return v.r.Z_eps; }},
        {"Schrägenfaktor", "Z-beta", "-", 4, [](V v) { return v.r.Z_beta; }},
        {"Einzeleingriffsfaktor", "Z-B/Z-D", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_BD; }},
        {"Nominelle Flankenpressung", "sigma-H0", "N/mm²", 1, [](V v) { return v.r.sigma_H0; }},
        {"Flankenpressung", "sigma-H", "N/mm²", 1, nullptr, [](V v, int i) { return v.r.w[i].sigma_H; }},
    },
    {
        {"Lebensdauerfaktor", "Z-NT", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_NT; }},
        {"Schmierstofffaktor", "Z-L", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_L; }},
        {"Geschwindigkeitsfaktor", "Z-V", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_V; }},
        {"Rauheitsfaktor", "Z-R", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_R; }},
        {"Werkstoffpaarungsfaktor", "Z-W", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_W; }},
        {"Größenfaktor", "Z-X", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Z_X; }},
    },
    {
        {"Dauerfestigkeit", "sigma-Hlim", "N/mm²", 1, nullptr,
         [](V v, int i) { return Given(v, "material.sigma_Hlim", i); }},
        {"Zulässige Flankenpressung", "sigma-HP", "N/mm²", 1, nullptr, [](V v, int i) { return v.r.w[i].sigma_HP; }},
        {"Sicherheit gegen Grübchenbildung", "S-H", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].S_H; }},
    },
};

const std::vector<LoadRowGroup> kPage3 = {
    {
        {"Formfaktor", "Y-F", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_F; }},
        {"Spannungskorrekturfaktor", "Y-S", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_S; }},
        {"Schrägenfaktor", "Y-beta", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_beta; }},
        {"Zahnkranzfaktor", "Y-B", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_B; }},
        {"Hochverzahnungsfaktor", "Y-DT", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_DT; }},
        {"Nominelle Zahnfußspannung", "sigma-F0", "N/mm²", 1, nullptr, [](V v, int i) { return v.r.w[i].sigma_F0; }},
        {"Zahnfußspannung", "sigma-F", "N/mm²", 1, nullptr, [](V v, int i) { return v.r.w[i].sigma_F; }},
    },
    {
        {"Lebensdauerfaktor", "Y-NT", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_NT; }},
        {"Relative Stützziffer", "Y-delta", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_deltarelT; }},
        {"Relativer Oberflächenfaktor", "Y-R", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_RrelT; }},
        {"Größenfaktor", "Y-X", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_X; }},
        {"Wechselbiegefaktor", "Y-M", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].Y_M; }},
    },
    {
        {"Dauerfestigkeit", "sigma-Flim", "N/mm²", 1, nullptr,
         [](V v, int i) { return Given(v, "material.sigma_Flim", i); }},
        {"Zulässige Zahnfußspannung", "sigma-FP", "N/mm²", 1, nullptr, [](V v, int i) { return v.r.w[i].sigma_FP; }},
        {"Sicherheit gegen Zahnbruch", "S-F", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].S_F; }},
    },
};

const std::vector<LoadRowGroup> kPage4 = {
    {
        {"Werkstoff", "", "", 0, nullptr, nullptr, MaterialText},
    },
    {
        {"Sicherheit gegen Grübchenbildung", "S-H", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].S_H; }},
        {"Mindestsicherheit", "S-Hmin", "-", 3, [](V v) { return Given(v, "S_Hmin"); }},
        {"Sicherheit gegen Zahnbruch", "S-F", "-", 3, nullptr, [](V v, int i) { return v.r.w[i].S_F; }},
        {"Mindestsicherheit", "S-Fmin", "-", 3, [](V v) { return Given(v, "S_Fmin"); }},
    },
    {
        {"Übertragbares Drehmoment  Flanke", "T-H", "Nm", 2, nullptr,
         [](V v, int i) { return Capacity(v.r.w[i].T_H); }},
        {"                          Zahnfuß", "T-F", "Nm", 2, nullptr,
         [](V v, int i) { return Capacity(v.r.w[i].T_F); }},
        {"Übertragbares Drehmoment der Paarung", "T-max", "Nm", 2, [](V v) { return PairCapacity(v.r); }},
    },
};

// The scuffing check, where it was computed: the integral temperature
// (ISO/TS 6336-21) and the flash temperature along the path (ISO/TS 6336-20).
const std::vector<LoadRowGroup> kPage5 = {
    {
        {"Linienlast für Fressen", "w-Bt", "N/mm", 1, [](V v) { return Scuffing(v).w_Bt; }},
        {"Schrägenfaktor für Fressen", "K-Bgamma", "-", 3, [](V v) { return Scuffing(v).K_Bgamma; }, nullptr, nullptr,
         nullptr, "K_Bgamma"},
        {"Dynamische Viskosität bei Öltemperatur", "eta-Oel", "mPa s", 2, [](V v) { return Scuffing(v).eta; }},
        {"Mittlere Reibungszahl", "mu-mC", "-", 4, [](V v) { return Scuffing(v).mu_mC; }},
    },
    {
        {"Thermischer Flankenfaktor", "X-M", "", 2, [](V v) { return Scuffing(v).X_M; }},
        {"Geometriefaktor am Ritzelkopf", "X-BE", "-", 4, [](V v) { return Scuffing(v).X_BE; }},
        {"Kopfrücknahmefaktor", "X-Ca", "-", 3, [](V v) { return Scuffing(v).X_Ca; }, nullptr, nullptr, nullptr,
         "X_Ca"},
        {"Mittlere Blitztemperatur", "theta-flaint", "°C", 1, [](V v) { return Scuffing(v).theta_flaint; }},
        {"Massentemperatur", "theta-M", "°C", 1, [](V v) { return Scuffing(v).theta_M; }},
        {"Integraltemperatur", "theta-int", "°C", 1, [](V v) { return Scuffing(v).theta_int; }},
        {"Zulässige Integraltemperatur", "theta-intS", "°C", 1, [](V v) { return Scuffing(v).theta_intS; }, nullptr,
         nullptr, IntegralChecked},
        {"Sicherheit Integraltemperatur", "S-intS", "-", 3, [](V v) { return Scuffing(v).S_intS; }, nullptr, nullptr,
         IntegralChecked},
    },
    {
        {"Höchste Kontakttemperatur", "theta-Bmax", "°C", 1, [](V v) { return Scuffing(v).theta_Bmax; }},
        {"Fresstemperatur", "theta-S", "°C", 1, [](V v) { return Scuffing(v).theta_S; }, nullptr, nullptr,
         FlashChecked},
        {"Sicherheit Blitztemperatur", "S-B", "-", 3, [](V v) { return Scuffing(v).S_B; }, nullptr, nullptr,
         FlashChecked},
    },
};

}  // namespace

int LoadPageCount(const LoadView& v) { return v.r.scuffing ? kScuffingPage : kLoadPages; }

const char* LoadPageTitle(int page) {
  switch (page) {
    case kLoadInputs: return "EINGABEDATEN";
    case 1: return "BELASTUNG UND FAKTOREN";
    case 2: return "GRÜBCHENTRAGFÄHIGKEIT";
    case 3: return "ZAHNFUSSTRAGFÄHIGKEIT";
    case kScuffingPage: return "FRESSTRAGFÄHIGKEIT";
    default: return "SICHERHEITEN, DREHMOMENTE";
  }
}

const std::vector<LoadRowGroup>& LoadPageGroups(int page) {
  switch (page) {
    case kLoadInputs: return kInputs;
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    case kScuffingPage: return kPage5;
    default: return kPage4;
  }
}

bool LoadRowShown(const LoadRow& row, const LoadView& v) { return !row.shown || row.shown(v); }

bool LoadRowGiven(const LoadRow& row, const LoadView& v) {
  if (!row.key || !(row.pair || row.wheel || row.text)) return false;
  const LoadSlot s = SlotIn(v, LoadValueOf(row.key), 1);
  auto p = std::get_if<std::optional<double>*>(&s);
  return p && (*p)->has_value();
}

std::string FormatLoadRow(const LoadRow& row, const LoadView& v) {
  // A row of an input takes symbol and unit from the table.
  const LoadValue* input = row.key && !(row.pair || row.wheel || row.text) ? &LoadValueOf(row.key) : nullptr;
  const std::string symbol = input && !*row.symbol ? std::string(input->symbol) : row.symbol;
  std::string unit = input && !*row.unit ? std::string(input->unit) : row.unit;
  if (input) {
    // A name has no unit.
    const LoadSlot s = SlotIn(v, *input, 1);
    if (std::holds_alternative<std::string*>(s) || std::holds_alternative<EnumRef>(s)) unit.clear();
  }
  std::string line = Utf8ToCp437(row.label);
  if (!symbol.empty()) PlaceFrom(line, Utf8ToCp437(symbol), kSymbolCol);
  const std::string mark = LoadRowGiven(row, v) ? "*" : "";
  if (input && !input->per_wheel) {
    PlaceEnding(line, Utf8ToCp437(InputText(v, *input, 1)), kPairEnd);
  } else if (row.pair) {
    PlaceEnding(line, Number(row.pair(v), row.decimals), kPairEnd);
    line += mark;
  } else {
    for (int i = 1; i <= 2; ++i) {
      const std::string item = input      ? Utf8ToCp437(InputText(v, *input, i))
                               : row.text ? Utf8ToCp437(row.text(v, i))
                                          : Number(row.wheel(v, i), row.decimals);
      PlaceEnding(line, item, kWheelEnd[i]);
    }
  }
  if (!unit.empty()) PlaceFrom(line, Utf8ToCp437(unit), kUnitCol);
  return line;
}

std::vector<std::string> LoadNotes(const LoadView& v, int page) {
  std::vector<std::string> out;
  bool marked = false;
  for (const LoadRowGroup& group : LoadPageGroups(page))
    for (const LoadRow& row : group) marked |= LoadRowShown(row, v) && LoadRowGiven(row, v);
  if (marked) out.push_back("* vorgegebener Wert, nicht berechnet");
  if (page == kLoadInputs) {
    std::string given;
    for (const LoadValue& value : LoadValues()) {
      if (value.form != LoadFormId::kKFactors) continue;
      const LoadSlot s = SlotIn(v, value, 1);
      auto p = std::get_if<std::optional<double>*>(&s);
      if (p && (*p)->has_value()) given += (given.empty() ? "" : ", ") + std::string(value.symbol);
    }
    out.push_back(Utf8ToCp437("Vorgegebene K-Faktoren: " +
                              (given.empty() ? std::string("keine, alle berechnet") : given + " (übrige berechnet)")));
  }
  if (page == 4) out.push_back("T-H, T-F, T-max: Drehmomente am belasteten Rad " + FmtInt(v.in.load.torque_wheel));
  return out;
}

std::string LoadColumnHead(const char* title) {
  std::string line = Utf8ToCp437(title) + ":";
  PlaceEnding(line, "RAD 1", 55);
  PlaceEnding(line, "RAD 2", 69);
  return line;
}

std::vector<std::string> LoadWarnings(const LoadView& v, int page) {
  // The method's notes on the safeties, by wheel, in the pages' numbers.
  std::vector<std::string> out;
  const std::vector<ResultWarning> notes = LoadResultWarnings(v.r);
  for (int i = 1; i <= 2; ++i)
    for (const ResultWarning& note : notes) {
      if (note.wheel != i) continue;
      const std::string wheel = FmtInt(i);
      const WheelResult& w = v.r.w[i];
      if ((page == 2 || page == 4) && note.key == "S_H")
        out.push_back("S-H an Rad " + wheel + " = " + Number(w.S_H, 3) + " < S-Hmin = " + Number(v.in.load.S_Hmin, 3) +
                      " !");
      if ((page == 3 || page == 4) && note.key == "S_F")
        out.push_back("S-F an Rad " + wheel + " = " + Number(w.S_F, 3) + " < S-Fmin = " + Number(v.in.load.S_Fmin, 3) +
                      " !");
    }
  return out;
}

double PairCapacity(const LoadResult& r) {
  // The least of the four; one not found may be the least, so none then.
  double least = std::numeric_limits<double>::infinity();
  for (int i = 1; i <= 2; ++i)
    for (const std::optional<double>& t : {r.w[i].T_H, r.w[i].T_F}) {
      if (!t) return Capacity(t);
      least = std::min(least, *t);
    }
  return least;
}

}  // namespace kx
