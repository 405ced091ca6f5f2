#include "trag/load_pages.h"

#include "console/screen_pieces.h"
#include "platform/cp437.h"
#include "results/report.h"
#include "trag/load_form.h"

namespace kx {

namespace {

const std::string kCrLf = "\r\n";
constexpr char kFormFeed = 12;

}  // namespace

void ShowLoadPage(Console& con, const LoadView& v, int page) {
  ScreenHeader(con);
  con.Write(GeometryLine(v.g));
  con.GotoXY(1, 3);
  con.Write(LoadColumnHead(LoadPageTitle(page)));
  con.GotoXY(1, 4);
  SeparatorLine(con);
  for (const LoadRowGroup& group : LoadPageGroups(page))
    for (const LoadRow& row : group)
      if (LoadRowShown(row, v)) {
        con.Write(FormatLoadRow(row, v));
        if (con.screen().col() != 1) con.LineEnd();  // a row of 80 characters has wrapped already
      }
  con.LineEnd();
  for (const std::string& note : LoadNotes(v, page)) {
    con.Write(note);
    if (con.screen().col() != 1) con.LineEnd();
  }
  for (const std::string& warning : LoadWarnings(v, page)) {
    con.Write(warning);
    if (con.screen().col() != 1) con.LineEnd();
  }
  SeparatorLine(con);
}

void ShowLoadPages(Console& con, const LoadView& v) {
  int page = 1;
  while (page <= LoadPageCount(v)) {
    ShowLoadPage(con, v, page);
    if (page == 1) {
      WaitForward(con);
      page = 2;
    } else {
      page = WaitBackForward(con) == 'W' ? page + 1 : 1;
    }
  }
}

std::string LoadReportBytes(const DateTime& now, const LoadView& v) {
  std::string out = ReportHeader(now, v.g.Comment);
  out += Utf8ToCp437("TRAGFÄHIGKEIT NACH ISO 6336, METHODE B") + kCrLf;
  out += GeometryLine(v.g) + kCrLf + kCrLf;
  // Every input first, so that the printout can be checked.
  for (int page = kLoadInputs; page <= LoadPageCount(v); ++page) {
    out += LoadColumnHead(LoadPageTitle(page)) + kCrLf;
    out += std::string(80, '-');
    for (const LoadRowGroup& group : LoadPageGroups(page)) {
      bool shown = false;
      for (const LoadRow& row : group)
        if (LoadRowShown(row, v)) out += FormatLoadRow(row, v) + kCrLf, shown = true;
      if (shown) out += kCrLf;  // a group none of whose rows apply takes no line
    }
    const std::vector<std::string> notes = LoadNotes(v, page);
    for (const std::string& note : notes) out += note + kCrLf;
    if (!notes.empty()) out += kCrLf;
  }
  for (const std::string& warning : LoadWarnings(v, kLoadPages)) out += warning + kCrLf;
  out += kFormFeed;
  return out;
}

std::string OfferLoadPrintout(Io& io, const LoadView& v) {
  ScreenHeader(io.con);
  io.con.GotoXY(22, 10);
  WriteText(io.con, "Ergebnisse ausdrucken (J=Ja/N=Nein)?");
  if (ReadChoice(io.con, "JN") != 'J') return "";
  WaitMessage(io.con);
  const Checked printed = io.printer.Print(LoadReportBytes(io.clock.Now(), v));
  if (printed.ok()) return io.printer.KeptIn();
  ShowPrintProblem(io.con, printed.reason());
  return "";
}

}  // namespace kx
