// Gear sets for the tests of the result pages, the report and Geo.Dat:
// plausible figures of an external spur pair, an internal pair and a
// helical pair, filled in directly (no calculation step involved). None of
// them raises a warning.
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "gear/numeric.h"
#include "platform/cp437.h"

namespace kx::testing {

inline GearSet ExternalSpurPair() {
  GearSet g;
  g.kind = 1;
  g.z[1] = 20, g.z[2] = 45;
  g.b = 30, g.mn = 2, g.mt = 2;
  g.alfa_n = Rad(20), g.alfa_t = Rad(20), g.alfa_wt = Rad(21.1234);
  g.beta = 0, g.beta_b = 0;
  g.a = 65.4321, g.ad = 65, g.k = -0.0123, g.sum_x = 0.2222;
  g.eps_alf = 1.6123, g.eps_bet = 0, g.eps_gam = 1.6123;
  g.zn[1] = 20, g.zn[2] = 45;
  g.x[1] = 0.15, g.x[2] = 0.0722;
  g.xmin[1] = -0.3529, g.xmin[2] = -1.8235;
  g.d[1] = 40, g.d[2] = 90;
  g.db[1] = 37.5877, g.db[2] = 84.5723;
  g.dw[1] = 40.2659, g.dw[2] = 90.5983;
  g.da[1] = 44.5508, g.da[2] = 94.2396;
  g.df[1] = 35.1, g.df[2] = 85.0888;
  g.h[1] = 4.7254, g.h[2] = 4.5754;
  g.san[1] = 1.3829, g.san[2] = 1.5327;
  g.efn[1] = 0, g.efn[2] = 0;
  g.ProfName[1] = "II", g.ProfName[2] = "III";
  g.ha0[1] = 2.5, g.ha0[2] = 2.8;
  g.hfP[1] = 2.5, g.hfP[2] = 2.5;
  g.c[1] = 0, g.c[2] = 0.15;
  g.TolNum[1] = 26, g.TolNum[2] = 27;
  g.TolLetters[1] = "e", g.TolLetters[2] = "cd";
  g.Asne[1] = 56, g.Asne[2] = 80;
  g.Tsn[1] = 50, g.Tsn[2] = 70;
  g.sn[1] = 3.3604, g.sn[2] = 3.2470;
  g.alfa_x[1] = Rad(22.1), g.alfa_x[2] = Rad(20.6);
  g.kmeas[1] = 3, g.kmeas[2] = 6;
  g.Wk[1] = 15.432, g.Wk[2] = 33.765;
  g.Wkmax[1] = 15.392, g.Wkmax[2] = 33.715;
  g.Wkmin[1] = 15.332, g.Wkmin[2] = 33.645;
  g.Wkv[1] = 0, g.Wkv[2] = 34.065;
  g.bmin[1] = 0, g.bmin[2] = 0;
  g.dM[1] = 3.5, g.dM[2] = 3.5;
  g.MdK[1] = 45.123, g.MdK[2] = 95.432;
  g.MdKmax[1] = 45.063, g.MdKmax[2] = 95.362;
  g.MdKmin[1] = 44.973, g.MdKmin[2] = 95.262;
  g.MdKv[1] = 0, g.MdKv[2] = 95.962;
  g.MdR[1] = 45.111, g.MdR[2] = 95.421;
  g.MdRmax[1] = 45.051, g.MdRmax[2] = 95.351;
  g.MdRmin[1] = 44.961, g.MdRmin[2] = 95.251;
  g.MdRv[1] = 0, g.MdRv[2] = 95.951;
  g.Comment = Utf8ToCp437("Vorgelege für Prüfstand 3");
  return g;
}

// Wheel 2 is the ring: its number of teeth, its diameters and the centre
// distances are negative. Its tip thickness and wheel 1's root space width
// are 0, which must raise no warning (those tests look at the sign of d).
inline GearSet InternalPair() {
  GearSet g = ExternalSpurPair();
  g.kind = -1;
  g.z[2] = -45;
  g.zn[2] = -45;
  g.a = -25.4321, g.ad = -25, g.sum_x = -0.1;
  g.alfa_wt = Rad(22.5678);
  g.x[1] = 0.15, g.x[2] = 0.25;
  g.xmin[2] = 0.9;  // no undercut test for the ring
  g.d[2] = -90, g.db[2] = -84.5723, g.dw[2] = -91.5552, g.da[2] = -86.3, g.df[2] = -95.1;
  g.san[2] = 0, g.efn[2] = 1.2346;
  g.Wk[2] = -33.765, g.MdK[2] = -85.432, g.MdR[2] = -85.421;
  return g;
}

inline GearSet HelicalPair() {
  GearSet g = ExternalSpurPair();
  g.beta = Rad(15), g.beta_b = Rad(14.0761);
  g.mt = 2.0706, g.alfa_t = Rad(20.6469);
  g.d[1] = 41.411, g.d[2] = 93.175;
  g.bmin[1] = 12, g.bmin[2] = 25;
  g.eps_bet = 1.2345, g.eps_gam = 2.8468;
  return g;
}

// The table rows of the external spur pair on pages 1, 2 and 3 (UTF-8).
inline const std::vector<std::string> kExternalPage1 = {
    "Zähnezahl                              z          20            45       -",
    "Zahnbreite                             b                 30.0000         mm",
    "Istübersetzung (z-2/z-1)               i                  2.2500         -",
    "Achsabstand                            a                 65.4321         mm",
    "Null-Achsabstand                       a-d               65.0000         mm",
    "Modul im Normalschnitt                 m-n                2.0000         mm",
    "Modul im Stirnschnitt                  m-t                2.0000         mm",
    "Durchmesser Teilkreis                  d          40.000        90.000   mm",
    "            Grundkreis                 d-b        37.588        84.572   mm",
    "            Wälzkreis                  d-w        40.266        90.598   mm",
    "            Kopfkreis                  d-a        44.551        94.240   mm",
    "            Fußkreis                   d-f        35.100        85.089   mm",
    "Zahnkopfstärke                         s-an        1.383         1.533   mm",
    "Zahnhöhe                               h           4.725         4.575   mm",
    "Kopfhöhenänderung                      k*m-n             -0.0246         mm",
};
inline const std::vector<std::string> kExternalPage2 = {
    "Normaleingriffswinkel am Teilkreis     alfa-n            20.0000         Grad",
    "Stirneingriffswinkel am Teilkreis      alfa-t            20.0000         Grad",
    "Betriebs-Stirneingriffswinkel          alfa-wt           21.1234         Grad",
    "Schrägungswinkel am Teilkreis          beta               0.0000         Grad",
    "                 am Grundkreis         beta-b             0.0000         Grad",
    "Summe der Profilverschiebungsfaktoren  Σx                 0.2222         -",
    "Profilverschiebungsfaktor              x           0.1500        0.0722  -",
    "Profilverschiebung                     x*m-n       0.3000        0.1444  mm",
    "Profilüberdeckung                      eps-alf            1.6123         -",
    "Sprungüberdeckung                      eps-bet            0.0000         -",
    "Gesamtüberdeckung                      eps-gam            1.6123         -",
    "Bezugsprofil Verzahnwerkzeug nach DIN 3972:         II           III",
    "Werkzeugkopfhöhe                       h-a0        2.500         2.800   mm",
    "Bearbeitungszugabe je Flanke           c           0.000         0.150   mm",
};
inline const std::vector<std::string> kExternalPage3 = {
    "Zahndickentoleranz nach DIN 3967:                 26  e         27 cd",
    "Meßzähnezahl/Meßlückenzahl             k           3             6       -",
    "Zahnweite     Nennmaß                  W-k        15.432        33.765   mm",
    "              Größtmaß                 W-kmax     15.392        33.715   mm",
    "              Kleinstmaß               W-kmin     15.332        33.645   mm",
    "              zum Vorfräsen            W-kv        0.000        34.065   mm",
    "Meßkugeldurchmesser                    d-M         3.500         3.500   mm",
    "Zweikugelmaß  Nennmaß                  M-dK       45.123        95.432   mm",
    "              Größtmaß                 M-dKmax    45.063        95.362   mm",
    "              Kleinstmaß               M-dKmin    44.973        95.262   mm",
    "              zum Vorfräsen            M-dKv       0.000        95.962   mm",
    "Zweirollenmaß Nennmaß                  M-dR       45.111        95.421   mm",
    "              Größtmaß                 M-dRmax    45.051        95.351   mm",
    "              Kleinstmaß               M-dRmin    44.961        95.251   mm",
    "              zum Vorfräsen            M-dRv       0.000        95.951   mm",
};

}  // namespace kx::testing
