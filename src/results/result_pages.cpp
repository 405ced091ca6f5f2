#include "results/result_pages.h"

#include "console/screen_pieces.h"
#include "results/result_rows.h"

namespace kx {

namespace {

// Header, empty row 2, column head on row 3, separator on row 4, the rows
// from row 5 without gaps, an empty line, the warnings, a separator.
void DrawPage(Console& con, const GearSet& g, int page) {
  ScreenHeader(con);
  con.LineEnd();
  con.Write(ColumnHead());
  con.LineEnd();
  SeparatorLine(con);
  for (const RowGroup& group : PageGroups(page))
    for (const ResultRow& row : group)
      if (RowShown(row, g)) {
        con.Write(FormatRow(row, g));
        con.LineEnd();
      }
  con.LineEnd();
  for (const std::string& warning : PageWarnings(g, page)) {
    con.Write(warning);
    con.LineEnd();
  }
  SeparatorLine(con);
}

}  // namespace

void ResultPage1(Console& con, GearSet& g) {
  DrawPage(con, g, 1);
  g.Answer = WaitForward(con);
}

void ResultPage2(Console& con, GearSet& g) {
  DrawPage(con, g, 2);
  g.Answer = WaitBackForward(con);
}

void ResultPage3(Console& con, GearSet& g) {
  DrawPage(con, g, 3);
  g.Answer = WaitBackForward(con);
}

void ShowResultPages(Console& con, GearSet& g) {
  for (;;) {
    ResultPage1(con, g);
    ResultPage2(con, g);
    if (g.Answer != 'W') continue;
    ResultPage3(con, g);
    if (g.Answer == 'W') return;
  }
}

}  // namespace kx
