#include "drawing/title_block.h"

#include <cmath>
#include <cstdio>

#include "gear/numeric.h"
#include "gear/reference_profile.h"
#include "platform/cp437.h"

namespace kx {
namespace {

std::string Fmt(const char* f, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, f, v);
  return buf;
}

}  // namespace

const char* ThicknessName(Thickness t) {
  switch (t) {
    case Thickness::kMax: return "größte Zahndicke (xEmax)";
    case Thickness::kMin: return "kleinste Zahndicke (xEmin)";
    case Thickness::kPreCut: return "Vorfräsen (xEv)";
    case Thickness::kNominal: break;
  }
  return "Nennmaß (x)";
}

std::vector<std::string> TitleBlock(const GearSet& g, Thickness t, const RingCutter* cutter) {
  std::vector<std::string> out;
  out.push_back(std::string(g.kind < 0 ? "Innenradpaar" : "Außenradpaar") + "   z = " + std::to_string(g.z[1]) + " / " +
                std::to_string(g.z[2]) + "   mn = " + Fmt("%.4g", g.mn) + " mm   αn = " + Fmt("%.4g", Deg(g.alfa_n)) +
                "°   β = " + Fmt("%.4g", Deg(g.beta)) + "°");
  out.push_back("x = " + Fmt("%.5f", g.x[1]) + " / " + Fmt("%.5f", g.x[2]) + "   a = " + Fmt("%.4f", g.a) +
                " mm   αwt = " + Fmt("%.4f", Deg(g.alfa_wt)) + "°");
  out.push_back("Bezugsprofil " + g.ProfName[1] + " / " + g.ProfName[2] + "   Toleranz " + std::to_string(g.TolNum[1]) +
                " " + g.TolLetters[1] + " / " + std::to_string(g.TolNum[2]) + " " + g.TolLetters[2] +
                "   Asne = " + std::to_string(g.Asne[1]) + " / " + std::to_string(g.Asne[2]) +
                " µm   Tsn = " + std::to_string(g.Tsn[1]) + " / " + std::to_string(g.Tsn[2]) + " µm");
  const std::string rho = Fmt("%g", kToolTipRadius) + "·mn";
  std::string ring;
  if (g.kind < 0 && cutter && cutter->z0 > 0)
    ring = "   Hohlrad: gestoßen mit Schneidrad z0 = " + Fmt("%g", cutter->z0) + ", x0 = " + Fmt("%g", cutter->x0) +
           ", Kopfrundung " + Fmt("%g", cutter->rho_a0) + "·mn";
  else if (g.kind < 0)
    ring = "   Hohlrad: Fußrundung " + rho + " angenommen (kein Schneidrad bekannt)";
  out.push_back(std::string("Zahndicke: ") + ThicknessName(t) + "   Werkzeugkopfradius " + rho + ring);
  if (!g.Comment.empty()) out.push_back(Cp437ToUtf8(g.Comment));
  return out;
}

}  // namespace kx
