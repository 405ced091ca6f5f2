#include <cstdio>
#include <string>

#include "loadcap/factors.h"
#include "loadcap/method_steps.h"

namespace kx {

namespace {

// The ranges the formulas hold for: YS (ISO 6336-3, method B) for the notch
// parameter 1 <= qs < 8, YRrelT (ISO 6336-3) up to RzF = 40 µm (below 1 µm
// the standard gives its constant).
constexpr double kQsMin = 1, kQsBelow = 8;
constexpr double kRzFMax = 40;

// A value as the result pages write it: fixed, with `decimals` places.
std::string Fixed(double v, int decimals) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  return buf;
}

std::string Wheel(int i) { return std::to_string(i); }

}  // namespace

void AddLoadNotes(const LoadData& L, LoadResult& r) {
  auto note = [&r](const char* key, int wheel, std::string text) {
    r.warnings.push_back({key, wheel, std::move(text)});
  };
  for (int i = 1; i <= 2; ++i) {
    const WheelResult& w = r.w[i];
    if (w.S_H < L.S_Hmin)
      note("S_H", i, "S-H an Rad " + Wheel(i) + " = " + Fixed(w.S_H, 3) + " < S-Hmin = " + Fixed(L.S_Hmin, 3) + " !");
    if (w.S_F < L.S_Fmin)
      note("S_F", i, "S-F an Rad " + Wheel(i) + " = " + Fixed(w.S_F, 3) + " < S-Fmin = " + Fixed(L.S_Fmin, 3) + " !");
  }
  // The range of N is the mesh's also where KV is given.
  if (KVOfN(r.N, r.N_S, r.B_p, r.B_f, r.B_k, r.C_v).range == KVRange::kMainResonance)
    note("K_V", 0, "Drehzahl im Hauptresonanzbereich (N = " + Fixed(r.N, 3) + "): Betrieb in der Resonanz vermeiden");
  if (r.K_Hbeta_branch == KHbetaBranch::kRoot)
    note("K_Hbeta", 0,
         "K-Hbeta = " + Fixed(r.K_Hbeta, 3) +
             " auf dem Wurzelast (über 2): das Tragbild liegt nicht auf der ganzen Breite");
  for (int i = 1; i <= 2; ++i) {
    const double qs = r.w[i].q_s;
    if (!(qs >= kQsMin && qs < kQsBelow))
      note("q_s", i,
           "Kerbparameter q-s an Rad " + Wheel(i) + " = " + Fixed(qs, 3) + " außerhalb " + Fixed(kQsMin, 0) +
               " <= q-s < " + Fixed(kQsBelow, 0) + " der Formel von Y-S");
    const double Rz = L.w[i].Rz_F;
    if (Rz > kRzFMax)
      note("Rz_F", i,
           "Rauheit Rz-F an Rad " + Wheel(i) + " = " + Fixed(Rz, 1) + " µm über " + Fixed(kRzFMax, 0) +
               " µm der Formel von Y-RrelT");
  }
}

void AddCapacityNote(const CapacityOutcome& c, CapacitySafety safety, int i, LoadResult& r) {
  const bool contact = safety == CapacitySafety::kContact;
  const std::string S = contact ? "S-H" : "S-F";
  std::string why;
  switch (c.miss) {
    case CapacityMiss::kNone: return;
    case CapacityMiss::kAboveAlways: why = S + " bleibt bei jedem Moment über " + S + "min"; break;
    case CapacityMiss::kBelowAlways: why = S + " bleibt bei jedem Moment unter " + S + "min"; break;
    case CapacityMiss::kJump: why = S + " springt bei T = " + Fixed(c.at, 2) + " Nm über " + S + "min hinweg"; break;
    case CapacityMiss::kNoValue: why = "die Methode hat auf dem Weg keinen Wert"; break;
  }
  r.warnings.push_back(
      {contact ? "T_H" : "T_F", i, "Kein übertragbares Moment für " + S + "min an Rad " + Wheel(i) + ": " + why});
}

}  // namespace kx
