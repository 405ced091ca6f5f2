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

#include "gear/dataset.h"
#include "platform/clock.h"
#include "platform/io.h"

namespace kx {

// The result pages, then "Ergebnisse ausdrucken (J=Ja/N=Nein)?"; on J the
// comment dialog and the printout.
void PresentResults(Io& io, GearSet& g);
// EnterComment, the wait message, and the report handed to the printer. A
// printout that reached no printer (the spooler refused it, or it could be
// kept nowhere) is reported on the screen (confirmed with W), so that the
// calculation goes on to be saved.
void PrintReport(Io& io, GearSet& g);
// Shows a present comment and offers to replace it; asks for one when
// there is none. Leaves the result in g.Comment.
void EnterComment(Console& con, GearSet& g);

// The whole byte stream of the report; fills g.Day .. g.Min from the clock.
std::string ReportBytes(Clock& clock, GearSet& g);
// The pieces of the stream, appended to `out`.
void PrintHeader(std::string& out, Clock& clock, GearSet& g);
void PrintDashLine(std::string& out);
void PrintBody(std::string& out, const GearSet& g);
// g.Day, g.Month, g.Year (four digits) and g.Hour, g.Min from one reading
// of the clock, so that date and time belong together across midnight.
void GetDate(const DateTime& now, GearSet& g);
void GetTime(const DateTime& now, GearSet& g);

}  // namespace kx
