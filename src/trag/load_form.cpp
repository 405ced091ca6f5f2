#include "trag/load_form.h"

#include <algorithm>
#include <cmath>

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "gear/numeric.h"
#include "loadcap/load_data_table.h"
#include "numbers/convert.h"
#include "numbers/format.h"
#include "platform/cp437.h"

namespace kx {

namespace {

constexpr int kSymbolCol = 55;
constexpr int kValueCol = 63;  // the value field, 9 characters
constexpr int kNoteCol = 73;
constexpr int kUnitCol = 76;
constexpr int kInputCol = 64;

int FieldRow(int index) { return kFormFirstRow + 2 * index; }

std::string Value(const FormField& f) {
  return f.integer ? FmtInt(std::lround(f.value), 9) : FmtFixed(f.value, 9, f.decimals);
}

}  // namespace

bool FieldAccepts(const FormField& f, double v) { return AcceptsGiven(f.range, f.zero_too, f.integer, v); }

std::string GeometryLine(const GearSet& g) {
  std::string s = "z " + FmtInt(g.z[1]) + "/" + FmtInt(g.z[2]) + "  m-n " + FmtFixed(g.mn, 0, 3) + "  alfa-n " +
                  FmtFixed(Deg(g.alfa_n), 0, 2) + "  beta " + FmtFixed(Deg(g.beta), 0, 2) + "  x " +
                  FmtFixed(g.x[1], 0, 3) + "/" + FmtFixed(g.x[2], 0, 3) + "  b " + FmtFixed(g.b, 0, 2) + "  a " +
                  FmtFixed(g.a, 0, 3);
  if (s.size() > 80) s.resize(80);
  return s;
}

void ShowField(Console& con, const FormField& f, int index) {
  const int row = FieldRow(index);
  con.GotoXY(kValueCol, row);
  con.Write(Value(f));
  con.GotoXY(kNoteCol, row);
  std::string note = Utf8ToCp437(f.note);
  note.resize(kUnitCol - kNoteCol, ' ');
  con.Write(note);
}

void DrawForm(Console& con, const GearSet& g, const std::string& title, const std::vector<FormField>& fields,
              const std::string& hint) {
  ScreenHeader(con);
  con.Write(GeometryLine(g));
  con.GotoXY(1, 3);
  WriteText(con, title);
  for (size_t k = 0; k < fields.size() && k < size_t(kFormMaxFields); ++k) {
    const FormField& f = fields[k];
    std::string line = Utf8ToCp437(f.label);
    const std::string symbol = Utf8ToCp437(f.symbol);
    // A symbol longer than its columns starts earlier, ending before the value.
    line.resize(std::min<size_t>(kSymbolCol - 1, std::max<size_t>(line.size(), kValueCol - 1 - symbol.size())), '_');
    line += symbol;
    line.resize(kUnitCol - 1, ' ');
    line += Utf8ToCp437(f.unit);
    con.GotoXY(1, FieldRow(int(k)));
    con.Write(line.substr(0, 80));
    ShowField(con, f, int(k));
  }
  con.GotoXY(1, 20);
  SeparatorLine(con);
  WriteText(con, hint);
}

void ReadFields(Console& con, std::vector<FormField>& fields, size_t first) {
  for (size_t k = first; k < fields.size() && k < size_t(kFormMaxFields); ++k) {
    FormField& f = fields[k];
    double v = f.value;
    // The box covers the value: it stands below while the field is read.
    con.GotoXY(kValueCol, FieldRow(int(k)));
    con.Write(std::string(kNoteCol - kValueCol, ' '));
    con.GotoXY(1, kFormShownValueRow);
    std::string shown = Value(f);
    shown.erase(0, shown.find_first_not_of(' '));
    WriteText(con, "Bisheriger Wert: " + shown + " " + f.unit);
    con.ClrEol();
    for (;;) {
      const std::string text = InputField(con, kInputCol, FieldRow(int(k)), f.width);
      v = f.value;  // an empty entry keeps the value shown
      if (f.integer) {
        Int i = Int(std::lround(std::fmax(kSmallestInt, std::fmin(kLargestInt, f.value))));
        ConvertInt(text, i);
        v = i;
      } else {
        ConvertReal(text, v);
      }
      if (FieldAccepts(f, v)) break;
    }
    f.value = v;
    ShowField(con, f, int(k));
  }
  con.GotoXY(1, kFormShownValueRow);
  con.ClrEol();
}

void RunForm(Console& con, const GearSet& g, const std::string& title, std::vector<FormField>& fields,
             const std::string& hint, size_t first) {
  DrawForm(con, g, title, fields, hint);
  for (;;) {
    ReadFields(con, fields, first);
    first = 0;
    if (AskCorrection(con, kFormCorrectionRow) == 'N') break;
    con.GotoXY(1, kFormCorrectionRow);  // the question took the hint's row
    WriteText(con, hint);
  }
}

}  // namespace kx
