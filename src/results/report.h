// The results step and the printed report.
//
// The report is one byte stream for an 80-column ESC/P printer in code page
// 437: ESC "@", SO and the double-width title, the date and time of
// printing, the program label, the comment, then the rows of all three
// pages as one table (a group per block, an empty line after each), the
// warnings ordered by wheel, and FF. Every line ends with CR LF, except the
// dashed line under the column head, which fills its 80 columns.
#pragma once

#include <string>
#include <string_view>

#include "gear/dataset.h"
#include "platform/clock.h"
#include "platform/io.h"

namespace kx {

// The result pages, then "Ergebnisse ausdrucken (J=Ja/N=Nein)?"; on J the
// comment dialog (a present comment is shown and may be replaced), the wait
// message, and the report handed to the printer. A printout that reached
// no printer (the spooler refused it, or it could be kept nowhere) is
// reported on the screen (confirmed with W), so that the calculation goes
// on to be saved. Returns the file the printout was kept in for want of a
// spooler ("" when none), for the screen that follows to say so.
std::string PresentResults(Io& io, GearSet& g);

// The whole byte stream of the report; fills g.Day, g.Month, g.Year (four
// digits), g.Hour and g.Min from one reading of the clock, so that date and
// time belong together across midnight.
std::string ReportBytes(Clock& clock, GearSet& g);

// The head of a printout of this stream, as the report begins: ESC "@", SO
// and the double-width title, an empty line, date and time of `now` with
// the program label overprinted at the right end, an empty line, the
// comment (control bytes printed as blanks) and an empty line.
std::string ReportHeader(const DateTime& now, std::string_view comment);

// A printout that reached no printer: the reason (`problem`, UTF-8) on the
// screen, confirmed with W; returns the key.
char ShowPrintProblem(Console& con, const std::string& problem);

// The printout that went to `file` for want of a spooler, said in one line
// in `row` of the screen that follows it (a row that screen leaves empty),
// with no key to wait for; nothing when `file` is "". The cursor returns
// to where it stood.
void ShowKeptPrintout(Console& con, const std::string& file, int row);

}  // namespace kx
