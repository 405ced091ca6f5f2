#include "dialogs/basic_data_dialog.h"

#include <cstdlib>
#include <string>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "dialogs/correction_dialog.h"
#include "gear/entry_limits.h"
#include "gear/numeric.h"
#include "numbers/convert.h"
#include "numbers/format.h"

namespace kx {

namespace {

constexpr int kFieldCol = 64;

void Convert(const std::string& text, Int& var) { ConvertInt(text, var); }
void Convert(const std::string& text, Real& var) { ConvertReal(text, var); }

// The scheme the eight readers share: the variable starts at 0, the field
// is asked again at the same place until `accept` (which may also adjust
// the value) takes it; the cursor is then where the value is shown.
template <typename T, typename Accept>
void ReadValue(Console& con, GearSet& g, int row, int width, T& var, Accept accept) {
  var = 0;
  do {
    g.InBuf = InputField(con, kFieldCol, row, width);
    Convert(g.InBuf, var);
  } while (!accept(var));
  con.GotoXY(kFormValueCol, row);
}

void ReadZ(Console& con, GearSet& g, int i, int row) {
  ReadValue(con, g, row, 4, g.z[i], [&](Int z) { return BasicLimits(g.kind).z.Accepts(z); });
  con.Write(FmtInt(g.z[i], 5));
}

void ShowReal(Console& con, Real v) { con.Write(FmtFixed(v, 9, 3)); }

void AskPairKind(Console& con, GearSet& g) {
  ScreenHeader(con);
  con.GotoXY(1, 10);
  WriteText(con, std::string("Möchten Sie ein ") + kExternalPairText + " (=A) oder ein " + kInternalPairText +
                     " (=I) berechnen? ");
  g.Answer = ReadChoice(con, "AI");
  g.kind = g.Answer == 'A' ? 1 : -1;
}

}  // namespace

void InputForm(Console& con) {
  ScreenHeader(con);
  con.GotoXY(1, 4);
  for (const char* label : kBasicFormLabels) {
    WriteText(con, label);
    if (con.screen().col() != 1) con.LineEnd();  // an 80-character label has wrapped already
    con.LineEnd();
  }
  con.GotoXY(1, 20);
  SeparatorLine(con);
  WriteText(con, "Bitte Werte einsetzen (entweder Achsabstand oder Profilverschiebungssumme)!");
  con.LineEnd();
}

void ReadZ1(Console& con, GearSet& g) { ReadZ(con, g, 1, kRowZ1); }
void ReadZ2(Console& con, GearSet& g) { ReadZ(con, g, 2, kRowZ2); }

void ReadB(Console& con, GearSet& g) {
  ReadValue(con, g, kRowB, 6, g.b, [&](Real b) { return BasicLimits(g.kind).b.Accepts(b); });
  ShowReal(con, g.b);
}

void ReadMn(Console& con, GearSet& g) {
  ReadValue(con, g, kRowMn, 6, g.mn, [&](Real mn) { return BasicLimits(g.kind).mn.Accepts(mn); });
  ShowReal(con, g.mn);
}

void ReadAlfaN(Console& con, GearSet& g) {
  ReadValue(con, g, kRowAlfaN, 8, g.alfa_n, [&](Real deg) { return BasicLimits(g.kind).alfa_n.Accepts(deg); });
  ShowReal(con, g.alfa_n);
  g.alfa_n = Rad(g.alfa_n);
}

void ReadBeta(Console& con, GearSet& g) {
  ReadValue(con, g, kRowBeta, 8, g.beta, [&](Real deg) { return BasicLimits(g.kind).beta.Accepts(deg); });
  ShowReal(con, g.beta);
  g.beta = Rad(g.beta);
}

void ReadA(Console& con, GearSet& g) {
  ReadValue(con, g, kRowA, 8, g.a, [&](Real& a) {
    a = SignedCentreDistance(g.kind, a);
    return BasicLimits(g.kind).a.Accepts(a);
  });
  if (g.a != 0) ShowReal(con, g.a);
}

void ReadSumX(Console& con, GearSet& g) {
  ReadValue(con, g, kRowSumX, 8, g.sum_x, [&](Real sx) { return BasicLimits(g.kind).sum_x.Accepts(sx); });
  ShowSumX(con, g);
}

void ShowSumX(Console& con, const GearSet& g) {
  con.GotoXY(kFormValueCol, kRowSumX);
  con.Write(FmtFixed(g.sum_x, 11, 5));
}

void ShowFormUnit(Console& con, int row) {
  // The unit is the label's last word; it starts in column 77, and the
  // row is blank after it.
  const std::string label = kBasicFormLabels[(row - kRowZ1) / 2];
  std::string unit = label.substr(label.rfind(' ') + 1);
  unit.resize(4, ' ');
  con.GotoXY(77, row);
  con.Write(unit);
}

void ShowBasicGeometry(Console& con, const GearSet& g, const BasicGeometryShown& shown) {
  con.GotoXY(kFormValueCol, kRowZ1);
  con.Write(FmtInt(g.z[1], 5));
  con.GotoXY(kFormValueCol, kRowZ2);
  con.Write(FmtInt(g.z[2], 5));
  if (shown.a) {
    con.GotoXY(kFormValueCol, kRowA);
    ShowReal(con, g.a);
  }
  if (shown.sum_x) ShowSumX(con, g);
}

void ReadBasicValues(Console& con, GearSet& g) {
  ReadZ1(con, g);
  ReadZ2(con, g);
  ReadB(con, g);
  ReadMn(con, g);
  ReadAlfaN(con, g);
  ReadBeta(con, g);
  ReadA(con, g);
  if (g.a == 0) ReadSumX(con, g);
}

void EnterBasicData(Console& con, GearSet& g) {
  AskPairKind(con, g);
  InputForm(con);
  ReadBasicValues(con, g);
  do {
    BasicGeometryShown shown;
    const bool feasible = BasicGeometry(g, &shown).ok();  // the verdict stays in g.ErrStage too
    ShowBasicGeometry(con, g, shown);
    if (!feasible) {
      RejectAndCorrect(con, g);
    } else {
      StoreCorrection(g, AskCorrection(con, 21));
      if (g.Redo == 1) RejectAndCorrect(con, g);
    }
  } while (!(g.ErrStage == 0 && g.Redo == 0));
}

}  // namespace kx
