#include "flow/start_menu.h"

#include <string>

#include "console/screen_pieces.h"
#include "numbers/format.h"
#include "results/report.h"

namespace kx {

namespace {

// One text row of the box: "║", the text right-aligned in a field ending at
// the given column, then "║" right-aligned so that it lands in column 80.
void BoxTextRow(Console& con, const std::string& text, int field, int rest) {
  const std::string bar = "\xBA";  // "║" in code page 437
  con.Write(bar + FmtText(text, field) + FmtText(bar, rest));
}

void BoxRow(Console& con, const char* left, const char* fill, const char* right) {
  std::string row = left;
  for (int i = 0; i < 78; ++i) row += fill;
  row += right;
  WriteText(con, row);
}

void TitleBox(Console& con) {
  con.ClrScr();
  InverseVideo(con);
  BoxRow(con, "╔", "═", "╗");
  BoxRow(con, "║", " ", "║");
  BoxTextRow(con, "*KALDEROX*", 44, 35);
  BoxRow(con, "║", " ", "║");
  BoxTextRow(con, "KALDEROXBERECHNUNG NACH DIN 3960 UND DIN 3990", 62, 17);
  BoxRow(con, "║", " ", "║");
  BoxTextRow(con, "    Stand 1985   ", 47, 32);
  BoxRow(con, "║", " ", "║");
  BoxTextRow(con, std::string(43, '*'), 61, 18);
  BoxRow(con, "║", " ", "║");
  BoxRow(con, "╚", "═", "╝");
  NormalVideo(con);
}

}  // namespace

void StartMenu(Console& con, GearSet& g) {
  TitleBox(con);
  con.LineEnd();
  con.LineEnd();
  WriteText(con, "1) Neustart des Programms, Berechnung der Geometrie- und Fertigungsdaten");
  con.LineEnd();
  WriteText(con, "│");
  con.LineEnd();
  WriteText(con, "2) Laden der zuletzt bearbeiteten Geometrie- und Fertigungsdaten");
  con.LineEnd();
  MenuPrompt(con);
  g.Mode = Int(ReadChoice(con, "12") - '0');
}

void AskLoadCapacity(Console& con, GearSet& g, const std::string& kept_printout) {
  ScreenHeader(con);
  con.GotoXY(1, 10);
  WriteText(con, "Berechnung der Tragfähigkeit mit den bisherigen Geometriedaten (J=Ja/N=Nein)?");
  ShowKeptPrintout(con, kept_printout, 12);
  g.Answer = ReadChoice(con, "JN");
  g.Mode = g.Answer == 'J' ? 2 : 0;
}

}  // namespace kx
