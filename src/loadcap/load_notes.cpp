#include <charconv>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "loadcap/factors.h"
#include "loadcap/load_capacity.h"

namespace kx {

namespace {

// The ranges the formulas hold for: YS (ISO 6336-3, method B) for the notch
// parameter 1 <= qs < 8, YRrelT (ISO 6336-3) up to RzF = 40 µm (below 1 µm
// the standard gives its constant).
constexpr double kQsMin = 1, kQsBelow = 8;
constexpr double kRzFMax = 40;

// A value as the result pages write it: fixed, with `decimals` places
// (rounded as printf rounds).
struct Fixed {
  double v;
  int decimals;
};

void Append(std::string& t, std::string_view part) { t += part; }
void Append(std::string& t, int wheel) { t += char('0' + wheel); }
void Append(std::string& t, Fixed f) {
  char buf[64];
  const std::to_chars_result r = std::to_chars(buf, buf + sizeof buf, f.v, std::chars_format::fixed, f.decimals);
  if (r.ec == std::errc())
    t.append(buf, r.ptr);
  else
    t += '-';  // beyond any value a note names
}

// A note's text from its parts, in one piece of memory.
template <typename... Parts>
std::string Text(const Parts&... parts) {
  std::string t;
  t.reserve(112);
  (Append(t, parts), ...);
  return t;
}

// The note of a capacity not found.
ResultWarning CapacityNote(bool contact, int i, CapacityMiss miss, double jump) {
  const std::string_view S = contact ? "S-H" : "S-F";
  std::string why;
  switch (miss) {
    case CapacityMiss::kNone: break;
    case CapacityMiss::kAboveAlways: why = Text(S, " bleibt bei jedem Moment über ", S, "min"); break;
    case CapacityMiss::kBelowAlways: why = Text(S, " bleibt bei jedem Moment unter ", S, "min"); break;
    case CapacityMiss::kJump: why = Text(S, " springt bei T = ", Fixed{jump, 2}, " Nm über ", S, "min hinweg"); break;
    case CapacityMiss::kNoValue: why = "die Methode hat auf dem Weg keinen Wert"; break;
  }
  return {contact ? "T_H" : "T_F", i, Text("Kein übertragbares Moment für ", S, "min an Rad ", i, ": ", why)};
}

}  // namespace

std::vector<ResultWarning> LoadResultWarnings(const LoadResult& r) {
  std::vector<ResultWarning> out;
  auto note = [&out](const char* key, int wheel, std::string text) { out.push_back({key, wheel, std::move(text)}); };
  for (int i = 1; i <= 2; ++i) {
    const WheelResult& w = r.w[i];
    if (w.S_H < r.S_Hmin)
      note("S_H", i, Text("S-H an Rad ", i, " = ", Fixed{w.S_H, 3}, " < S-Hmin = ", Fixed{r.S_Hmin, 3}, " !"));
    if (w.S_F < r.S_Fmin)
      note("S_F", i, Text("S-F an Rad ", i, " = ", Fixed{w.S_F, 3}, " < S-Fmin = ", Fixed{r.S_Fmin, 3}, " !"));
  }
  // The range of N is the mesh's also where KV is given.
  if (KVOfN(r.N, r.N_S, r.B_p, r.B_f, r.B_k, r.C_v).range == KVRange::kMainResonance)
    note("K_V", 0,
         Text("Drehzahl im Hauptresonanzbereich (N = ", Fixed{r.N, 3}, "): Betrieb in der Resonanz vermeiden"));
  if (r.K_Hbeta_branch == KHbetaBranch::kRoot)
    note("K_Hbeta", 0,
         Text("K-Hbeta = ", Fixed{r.K_Hbeta, 3},
              " auf dem Wurzelast (über 2): das Tragbild liegt nicht auf der ganzen Breite"));
  for (int i = 1; i <= 2; ++i) {
    const double qs = r.w[i].q_s;
    if (!(qs >= kQsMin && qs < kQsBelow))
      note("q_s", i,
           Text("Kerbparameter q-s an Rad ", i, " = ", Fixed{qs, 3}, " außerhalb ", Fixed{kQsMin, 0}, " <= q-s < ",
                Fixed{kQsBelow, 0}, " der Formel von Y-S"));
    const double Rz = r.w[i].Rz_F;
    if (Rz > kRzFMax)
      note("Rz_F", i,
           Text("Rauheit Rz-F an Rad ", i, " = ", Fixed{Rz, 1}, " µm über ", Fixed{kRzFMax, 0},
                " µm der Formel von Y-RrelT"));
  }
  for (const bool contact : {true, false})
    for (int i = 1; i <= 2; ++i) {
      const WheelResult& w = r.w[i];
      if (!(contact ? w.T_H : w.T_F))
        out.push_back(CapacityNote(contact, i, contact ? w.T_H_miss : w.T_F_miss, contact ? w.T_H_jump : w.T_F_jump));
    }
  // The scuffing safeties, each where its permissible temperature is known.
  if (const std::optional<ScuffingResult>& s = r.scuffing) {
    if (s->theta_intS > 0 && s->S_intS < s->S_Smin)
      note("S_intS", 0, Text("S-intS = ", Fixed{s->S_intS, 3}, " < S-Smin = ", Fixed{s->S_Smin, 3}, " !"));
    if (s->theta_S > 0 && s->S_B < s->S_Bmin)
      note("S_B", 0, Text("S-B = ", Fixed{s->S_B, 3}, " < S-Bmin = ", Fixed{s->S_Bmin, 3}, " !"));
  }
  return out;
}

}  // namespace kx
