#include "results/report.h"

#include "console/input_field.h"
#include "console/screen_pieces.h"
#include "numbers/format.h"
#include "results/result_pages.h"
#include "results/result_rows.h"

namespace kx {

namespace {

constexpr char kEsc = 27, kShiftOut = 14, kCr = 13, kFormFeed = 12;
const std::string kCrLf = "\r\n";

void EnterComment(Console& con, GearSet& g) {
  if (!g.Comment.empty()) {
    ScreenHeader(con);
    con.GotoXY(1, 10);
    WriteText(con, "Ihr Kommentar für den Ausdruck:");
    con.GotoXY(1, 12);
    con.Write(g.Comment);
    con.GotoXY(1, 13);
    SeparatorLine(con);
    StoreCorrection(g, AskCorrection(con, 15));
    if (g.Redo == 1) g.Comment.clear();
  }
  if (g.Comment.empty()) {
    ScreenHeader(con);
    con.GotoXY(1, 10);
    WriteText(con, "Hier haben Sie Gelegenheit, den Ausdruck mit einem Kommentar (max. " +
                       std::to_string(kCommentTyped) + " Zeichen)");
    con.GotoXY(1, 11);
    WriteText(con, "zu versehen:");
    g.InBuf = InputField(con, 2, 13, kCommentTyped);
    g.Comment = g.InBuf;
  }
}

// Returns the file the printout was kept in for want of a spooler.
std::string PrintReport(Io& io, GearSet& g) {
  EnterComment(io.con, g);
  WaitMessage(io.con);
  const Checked printed = io.printer.Print(ReportBytes(io.clock, g));
  if (printed.ok()) return io.printer.KeptIn();
  g.Answer = ShowPrintProblem(io.con, printed.reason());
  return "";
}

void GetDate(const DateTime& now, GearSet& g) {
  g.Day = Int(now.day);
  g.Month = Int(now.month);
  g.Year = Int(now.year);
}

void GetTime(const DateTime& now, GearSet& g) {
  g.Hour = Int(now.hour);
  g.Min = Int(now.minute);
}

void PrintHeader(std::string& out, Clock& clock, GearSet& g) {
  DateTime now = clock.Now();
  GetDate(now, g);
  GetTime(now, g);
  out += ReportHeader({g.Day, g.Month, g.Year, g.Hour, g.Min}, g.Comment);
}

void PrintDashLine(std::string& out) { out += std::string(80, '-'); }

void PrintBody(std::string& out, const GearSet& g) {
  out += ColumnHead() + kCrLf;
  PrintDashLine(out);
  for (int page = 1; page <= kResultPages; ++page)
    for (const RowGroup& group : PageGroups(page)) {
      for (const ResultRow& row : group)
        if (RowShown(row, g)) out += FormatRow(row, g) + kCrLf;
      out += kCrLf;
    }
  for (const std::string& warning : ReportWarnings(g)) out += warning + kCrLf;
}

}  // namespace

std::string ReportHeader(const DateTime& now, std::string_view comment) {
  std::string out;
  out += kEsc;
  out += '@';
  out += kShiftOut;
  // 40 characters, which at double width fill the 80-column line.
  out += "GETRIEBE-BERECHNUNGEN" + std::string(19, ' ') + kCrLf;
  out += kCrLf;
  out += "Datum: " + FmtInt(now.day) + "." + FmtInt(now.month) + "." + FmtInt(now.year);
  out += FmtText("Uhrzeit: ", 12) + FmtInt(now.hour) + ":" + FmtInt(now.minute);
  // The lone CR brings the head back so that the label lands in columns
  // 62..80 of the same line.
  out += kCr;
  out += FmtText("Programm *KALDEROX*", 80) + kCrLf;
  out += kCrLf;
  // The comment may come from a file or a module: a control byte in it
  // would drive the printer (reset, page eject, line end) instead of being
  // printed, so it goes out as a blank. Typed comments hold none.
  for (char ch : comment) out += static_cast<unsigned char>(ch) < 32 ? ' ' : ch;
  out += kCrLf;
  out += kCrLf;
  return out;
}

// The printout reached no printer: say so, and where it is kept if
// anywhere, before the program goes on, rather than fail without a word.
char ShowPrintProblem(Console& con, const std::string& problem) {
  ScreenHeader(con);
  con.GotoXY(1, 10);
  WriteText(con, "Der Ausdruck ist nicht möglich:");
  con.GotoXY(1, 12);
  WriteText(con, problem);
  return WaitForward(con);
}

void ShowKeptPrintout(Console& con, const std::string& file, int row) {
  if (file.empty()) return;
  const int col = con.screen().col(), at = con.screen().row();
  con.GotoXY(1, row);
  // Code page 437 has no en dash.
  WriteText(con, "Ausdruck in " + file + " gespeichert - lesbar mit kalderox-cli print " + file);
  con.GotoXY(col, at);
}

std::string ReportBytes(Clock& clock, GearSet& g) {
  std::string out;
  PrintHeader(out, clock, g);
  PrintBody(out, g);
  out += kFormFeed;
  return out;
}

std::string PresentResults(Io& io, GearSet& g) {
  ShowResultPages(io.con, g);
  ScreenHeader(io.con);
  io.con.GotoXY(22, 10);
  WriteText(io.con, "Ergebnisse ausdrucken (J=Ja/N=Nein)?");
  g.Answer = ReadChoice(io.con, "JN");
  if (g.Answer != 'J') return "";
  return PrintReport(io, g);
}

}  // namespace kx
