#include "trag/load_rows.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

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

std::string MaterialText(V v, int i) {
  const std::string& name = v.in.material[i];
  return name.empty() ? "eigene Werte" : name;
}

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
        {"Dynamikfaktor", "K-V", "-", 4, [](V v) { return v.r.K_V; }},
        {"Breitenfaktor Flanke", "K-Hbeta", "-", 4, [](V v) { return v.r.K_Hbeta; }},
        {"Breitenfaktor Zahnfuß", "K-Fbeta", "-", 4, [](V v) { return v.r.K_Fbeta; }},
        {"Stirnfaktor Flanke", "K-Halfa", "-", 4, [](V v) { return v.r.K_Halpha; }},
        {"Stirnfaktor Zahnfuß", "K-Falfa", "-", 4, [](V v) { return v.r.K_Falpha; }},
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
        {"Elastizitätsfaktor", "Z-E", "√N/mm", 2, [](V v) { return v.r.Z_E; }},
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

}  // namespace

const char* LoadPageTitle(int page) {
  switch (page) {
    case 1: return "BELASTUNG UND FAKTOREN";
    case 2: return "GRÜBCHENTRAGFÄHIGKEIT";
    case 3: return "ZAHNFUSSTRAGFÄHIGKEIT";
    default: return "SICHERHEITEN, DREHMOMENTE";
  }
}

const std::vector<LoadRowGroup>& LoadPageGroups(int page) {
  switch (page) {
    case 1: return kPage1;
    case 2: return kPage2;
    case 3: return kPage3;
    default: return kPage4;
  }
}

bool LoadRowShown(const LoadRow& row, const LoadView& v) { return !row.shown || row.shown(v); }

std::string FormatLoadRow(const LoadRow& row, const LoadView& v) {
  std::string line = Utf8ToCp437(row.label);
  if (*row.symbol) PlaceFrom(line, Utf8ToCp437(row.symbol), kSymbolCol);
  if (row.pair) {
    PlaceEnding(line, Number(row.pair(v), row.decimals), kPairEnd);
  } else {
    for (int i = 1; i <= 2; ++i) {
      const std::string item = row.text ? Utf8ToCp437(row.text(v, i)) : Number(row.wheel(v, i), row.decimals);
      PlaceEnding(line, item, kWheelEnd[i]);
    }
  }
  if (*row.unit) PlaceFrom(line, Utf8ToCp437(row.unit), kUnitCol);
  return line;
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
  const std::vector<ResultWarning> notes = LoadNotes(v.r);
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
