#include "results/result_rows.h"

#include <cmath>

#include "gear/mesh_checks.h"  // kTipThicknessMin
#include "gear/numeric.h"
#include "numbers/format.h"
#include "platform/cp437.h"

namespace kx {

namespace {

// Field makers, so that the tables below read like the row definitions:
// a variable of the table with its wheel (none for a pair value), or a
// getter of a value computed for the row.
Field Lit(const char* utf8, int width = 0) {
  Field f;
  f.literal = utf8;
  f.width = width;
  return f;
}
Field Shown(Field::Kind kind, const Variable* var, int wheel, int width, int decimals = 0) {
  Field f;
  f.kind = kind;
  f.var = var;
  f.wheel = wheel;
  f.width = width;
  f.decimals = decimals;
  return f;
}
Field Num(const Variable* var, int wheel, int width) { return Shown(Field::Kind::Integer, var, wheel, width); }
Field Fix(const Variable* var, int width, int decimals) { return Shown(Field::Kind::Fixed, var, 0, width, decimals); }
Field Fix(const Variable* var, int wheel, int width, int decimals) {
  return Shown(Field::Kind::Fixed, var, wheel, width, decimals);
}
Field Fix(double (*get)(const GearSet&), int width, int decimals) {
  Field f = Shown(Field::Kind::Fixed, nullptr, 0, width, decimals);
  f.fixed = get;
  return f;
}
Field Txt(const Variable* var, int wheel, int width) { return Shown(Field::Kind::Text, var, wheel, width); }

using G = GearSet;

// Page 1: numbers of teeth, dimensions of the pair, diameters, tooth heights.
const std::vector<RowGroup> kPage1 = {
    {
        {RowFor::All, {Lit("Zähnezahl"), Lit("z", 31), Num(Var("z"), 1, 12), Num(Var("z"), 2, 14), Lit("-", 8)}},
        {RowFor::All, {Lit("Zahnbreite"), Lit("b", 30), Fix(Var("b"), 24, 4), Lit("mm", 11)}},
        {RowFor::All,
         {Lit("Istübersetzung (z-2/z-1)"), Lit("i", 16),
          Fix([](const G& g) { return double(g.z[2]) / double(g.z[1]); }, 24, 4), Lit("-", 10)}},
        {RowFor::All, {Lit("Achsabstand"), Lit("a", 29), Fix(Var("a"), 24, 4), Lit("mm", 11)}},
        {RowFor::All, {Lit("Null-Achsabstand"), Lit("a-d", 26), Fix(Var("ad"), 22, 4), Lit("mm", 11)}},
        {RowFor::All, {Lit("Modul im Normalschnitt"), Lit("m-n", 20), Fix(Var("mn"), 22, 4), Lit("mm", 11)}},
        {RowFor::All, {Lit("Modul im Stirnschnitt"), Lit("m-t", 21), Fix(Var("mt"), 22, 4), Lit("mm", 11)}},
    },
    {
        {RowFor::All,
         {Lit("Durchmesser Teilkreis"), Lit("d", 19), Fix(Var("d"), 1, 16, 3), Fix(Var("d"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Grundkreis", 22), Lit("d-b", 20), Fix(Var("db"), 1, 14, 3), Fix(Var("db"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Wälzkreis", 21), Lit("d-w", 21), Fix(Var("dw"), 1, 14, 3), Fix(Var("dw"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Kopfkreis", 21), Lit("d-a", 21), Fix(Var("da"), 1, 14, 3), Fix(Var("da"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Fußkreis", 20), Lit("d-f", 22), Fix(Var("df"), 1, 14, 3), Fix(Var("df"), 2, 14, 3), Lit("mm", 5)}},
    },
    {
        {RowFor::External,
         {Lit("Zahnkopfstärke"), Lit("s-an", 29), Fix(Var("san"), 1, 13, 3), Fix(Var("san"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::Internal,
         {Lit("Zahnkopfstärke"), Lit("s-an", 29), Fix(Var("san"), 1, 13, 3), Lit("-", 10), Lit("mm", 9)}},
        {RowFor::Internal,
         {Lit("Fußlückenweite"), Lit("e-fn", 29), Lit("-", 9), Fix(Var("efn"), 2, 18, 3), Lit("mm", 5)}},
        {RowFor::All, {Lit("Zahnhöhe"), Lit("h", 32), Fix(Var("h"), 1, 16, 3), Fix(Var("h"), 2, 14, 3), Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Kopfhöhenänderung"), Lit("k*m-n", 27), Fix([](const G& g) { return g.k * g.mn; }, 20, 4),
          Lit("mm", 11)}},
    },
};

// Page 2: angles, profile shift, contact ratios, tool profile.
const std::vector<RowGroup> kPage2 = {
    {
        {RowFor::All,
         {Lit("Normaleingriffswinkel am Teilkreis"), Lit("alfa-n", 11), Fix(Var("alfa_n"), 19, 4), Lit("Grad", 13)}},
        {RowFor::All,
         {Lit("Stirneingriffswinkel am Teilkreis"), Lit("alfa-t", 12), Fix(Var("alfa_t"), 19, 4), Lit("Grad", 13)}},
        {RowFor::All,
         {Lit("Betriebs-Stirneingriffswinkel"), Lit("alfa-wt", 17), Fix(Var("alfa_wt"), 18, 4), Lit("Grad", 13)}},
        {RowFor::All,
         {Lit("Schrägungswinkel am Teilkreis"), Lit("beta", 14), Fix(Var("beta"), 21, 4), Lit("Grad", 13)}},
        {RowFor::All, {Lit("am Grundkreis", 30), Lit("beta-b", 15), Fix(Var("beta_b"), 19, 4), Lit("Grad", 13)}},
    },
    {
        {RowFor::All,
         {Lit("Summe der Profilverschiebungsfaktoren"), Lit("Σx", 4), Fix(Var("sum_x"), 23, 4), Lit("-", 10)}},
        {RowFor::All,
         {Lit("Profilverschiebungsfaktor"), Lit("x", 15), Fix(Var("x"), 1, 17, 4), Fix(Var("x"), 2, 14, 4),
          Lit("-", 3)}},
        {RowFor::All,
         {Lit("Profilverschiebung"), Lit("x*m-n", 26), Fix([](const G& g) { return g.x[1] * g.mn; }, 13, 4),
          Fix([](const G& g) { return g.x[2] * g.mn; }, 14, 4), Lit("mm", 4)}},
        {RowFor::All, {Lit("Profilüberdeckung"), Lit("eps-alf", 29), Fix(Var("eps_alf"), 18, 4), Lit("-", 10)}},
        {RowFor::All, {Lit("Sprungüberdeckung"), Lit("eps-bet", 29), Fix(Var("eps_bet"), 18, 4), Lit("-", 10)}},
        {RowFor::All, {Lit("Gesamtüberdeckung"), Lit("eps-gam", 29), Fix(Var("eps_gam"), 18, 4), Lit("-", 10)}},
    },
    {
        {RowFor::All,
         {Lit("Bezugsprofil Verzahnwerkzeug nach DIN 3972:"), Txt(Var("ProfName"), 1, 11),
          Txt(Var("ProfName"), 2, 14)}},
    },
    {
        {RowFor::All,
         {Lit("Werkzeugkopfhöhe"), Lit("h-a0", 27), Fix(Var("ha0"), 1, 13, 3), Fix(Var("ha0"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Bearbeitungszugabe je Flanke"), Lit("c", 12), Fix(Var("c"), 1, 16, 3), Fix(Var("c"), 2, 14, 3),
          Lit("mm", 5)}},
    },
};

// Page 3: tolerances and test dimensions.
const std::vector<RowGroup> kPage3 = {
    {
        {RowFor::All,
         {Lit("Zahndickentoleranz nach DIN 3967:"), Num(Var("TolNum"), 1, 19), Txt(Var("TolLetters"), 1, 3),
          Num(Var("TolNum"), 2, 11), Txt(Var("TolLetters"), 2, 3)}},
    },
    {
        {RowFor::All,
         {Lit("Meßzähnezahl/Meßlückenzahl"), Lit("k", 14), Num(Var("kmeas"), 1, 12), Num(Var("kmeas"), 2, 14),
          Lit("-", 8)}},
        {RowFor::All,
         {Lit("Zahnweite     Nennmaß"), Lit("W-k", 21), Fix(Var("Wk"), 1, 14, 3), Fix(Var("Wk"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Größtmaß", 22), Lit("W-kmax", 23), Fix(Var("Wkmax"), 1, 11, 3), Fix(Var("Wkmax"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Kleinstmaß", 24), Lit("W-kmin", 21), Fix(Var("Wkmin"), 1, 11, 3), Fix(Var("Wkmin"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("zum Vorfräsen", 27), Lit("W-kv", 16), Fix(Var("Wkv"), 1, 13, 3), Fix(Var("Wkv"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::Helical,
         {Lit("Mindestbreite für Zahnweitenmessung"), Lit("b-min", 9), Num(Var("bmin"), 1, 8), Num(Var("bmin"), 2, 14),
          Lit("mm", 9)}},
    },
    {
        {RowFor::All,
         {Lit("Meßkugeldurchmesser"), Lit("d-M", 23), Fix(Var("dM"), 1, 14, 3), Fix(Var("dM"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Zweikugelmaß  Nennmaß"), Lit("M-dK", 22), Fix(Var("MdK"), 1, 13, 3), Fix(Var("MdK"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Größtmaß", 22), Lit("M-dKmax", 24), Fix(Var("MdKmax"), 1, 10, 3), Fix(Var("MdKmax"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Kleinstmaß", 24), Lit("M-dKmin", 22), Fix(Var("MdKmin"), 1, 10, 3), Fix(Var("MdKmin"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("zum Vorfräsen", 27), Lit("M-dKv", 17), Fix(Var("MdKv"), 1, 12, 3), Fix(Var("MdKv"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Zweirollenmaß Nennmaß"), Lit("M-dR", 22), Fix(Var("MdR"), 1, 13, 3), Fix(Var("MdR"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Größtmaß", 22), Lit("M-dRmax", 24), Fix(Var("MdRmax"), 1, 10, 3), Fix(Var("MdRmax"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("Kleinstmaß", 24), Lit("M-dRmin", 22), Fix(Var("MdRmin"), 1, 10, 3), Fix(Var("MdRmin"), 2, 14, 3),
          Lit("mm", 5)}},
        {RowFor::All,
         {Lit("zum Vorfräsen", 27), Lit("M-dRv", 17), Fix(Var("MdRv"), 1, 12, 3), Fix(Var("MdRv"), 2, 14, 3),
          Lit("mm", 5)}},
    },
};

// The warnings. A pair warning has no wheel; a wheel warning is asked for
// wheel 1 and wheel 2. The tip and root tests look at the sign of d: the
// tip thickness matters for an external wheel, the root space width for
// the internal gear.
struct Warning {
  const char* key;  // the value of the data set the warning is about
  int page;
  bool per_wheel;
  bool (*applies)(const GearSet& g, int i);
  std::string (*text)(const GearSet& g, int i);
};

std::string Digit(int i) { return std::string(1, char('0' + i)); }

const Warning kWarnings[] = {
    {"eps_alf", 2, false, [](const G& g, int) { return g.eps_alf < 1.1; },
     [](const G& g, int) { return "eps-alf = " + FmtFixed(g.eps_alf, 0, 4) + " < 1.1 !"; }},
    {"san", 1, true, [](const G& g, int i) { return g.san[i] < kTipThicknessMin * g.mn && g.d[i] > 0; },
     [](const G&, int i) { return "s-an an Rad " + Digit(i) + " < " + TipThicknessMinText('.') + " * m-n !"; }},
    {"efn", 1, true, [](const G& g, int i) { return g.efn[i] < kTipThicknessMin * g.mn && g.d[i] < 0; },
     [](const G&, int i) { return "e-fn an Rad " + Digit(i) + " < " + TipThicknessMinText('.') + " * m-n !"; }},
    {"x", 2, true, [](const G& g, int i) { return g.xmin[i] > g.x[i] && g.d[i] > 0; },
     [](const G& g, int i) {
       return "An Rad " + Digit(i) + " entsteht Unterschnitt, da x-" + Digit(i) +
              " kleiner als x-min = " + FmtFixed(g.xmin[i], 0, 4) + " ist!";
     }},
    {"Tsn", 3, true, [](const G& g, int i) { return std::fabs(g.d[i]) > 10000; },
     [](const G&, int i) {
       return Utf8ToCp437("Berechnung der Zahndickentoleranz an Rad " + Digit(i) + " nicht möglich!");
     }},
};

// Pair warnings first, then wheel 1's and wheel 2's, of the pages in
// [first, last].
std::vector<std::string> Warnings(const GearSet& g, int first, int last) {
  std::vector<std::string> out;
  for (const Warning& w : kWarnings)
    if (!w.per_wheel && w.page >= first && w.page <= last && w.applies(g, 0)) out.push_back(w.text(g, 0));
  for (int i = 1; i <= 2; ++i)
    for (const Warning& w : kWarnings)
      if (w.per_wheel && w.page >= first && w.page <= last && w.applies(g, i)) out.push_back(w.text(g, i));
  return out;
}

// The value a field shows of its variable; an angle in degrees.
long IntegerShown(const Variable& v, int wheel, const GearSet& g) {
  return v.per_wheel ? (g.*v.wheel_int)[wheel] : g.*v.pair_int;
}
double RealShown(const Variable& v, int wheel, const GearSet& g) {
  const Real r = v.per_wheel ? (g.*v.wheel_real)[wheel] : g.*v.pair_real;
  return v.kind == VarKind::kAngle ? Deg(r) : r;
}
const std::string& TextShown(const Variable& v, int wheel, const GearSet& g) {
  return v.per_wheel ? (g.*v.wheel_text)[wheel] : g.*v.pair_text;
}

}  // namespace

const std::vector<RowGroup>& PageGroups(int page) {
  static const std::vector<RowGroup>* const pages[kResultPages] = {&kPage1, &kPage2, &kPage3};
  return *pages[page - 1];
}

bool RowShown(const ResultRow& row, const GearSet& g) {
  switch (row.when) {
    case RowFor::All: return true;
    case RowFor::External: return g.kind != -1;
    case RowFor::Internal: return g.kind == -1;
    case RowFor::Helical: return g.beta > 0;
  }
  return true;
}

std::string FormatRow(const ResultRow& row, const GearSet& g) {
  std::string out;
  for (const Field& f : row.fields) {
    switch (f.kind) {
      case Field::Kind::Literal: out += FmtText(Utf8ToCp437(f.literal), f.width); break;
      case Field::Kind::Integer: out += FmtInt(IntegerShown(*f.var, f.wheel, g), f.width); break;
      case Field::Kind::Fixed:
        out += FmtFixed(f.var ? RealShown(*f.var, f.wheel, g) : f.fixed(g), f.width, f.decimals);
        break;
      case Field::Kind::Text: out += FmtText(TextShown(*f.var, f.wheel, g), f.width); break;
    }
  }
  return out;
}

std::string ColumnHead() { return "GEOMETRIE:" + FmtText("RAD 1", 45) + FmtText("RAD 2", 14); }

std::vector<std::string> PageWarnings(const GearSet& g, int page) { return Warnings(g, page, page); }

std::vector<std::string> ReportWarnings(const GearSet& g) { return Warnings(g, 1, kResultPages); }

std::vector<ResultWarning> ResultNotes(const GearSet& g) {
  std::vector<ResultWarning> out;
  for (const Warning& w : kWarnings)
    if (!w.per_wheel && w.applies(g, 0)) out.push_back({w.key, 0, Cp437ToUtf8(w.text(g, 0))});
  for (int i = 1; i <= 2; ++i)
    for (const Warning& w : kWarnings)
      if (w.per_wheel && w.applies(g, i)) out.push_back({w.key, i, Cp437ToUtf8(w.text(g, i))});
  return out;
}

}  // namespace kx
