// The result pages of the load-capacity module and its printout, in the
// frame of the geometry's pages: header row, the mesh in one line (row 2),
// the column head of the page (row 3), a separator, the rows, an empty
// line, the notes, the warnings, a separator, and the paging prompt in row 25 (W on
// page 1; Z or W on the others, Z back to page 1).
#pragma once

#include <string>

#include "platform/clock.h"
#include "platform/io.h"
#include "trag/load_rows.h"

namespace kx {

void ShowLoadPage(Console& con, const LoadView& v, int page);
// Pages 1 to LoadPageCount; returns after W on the last.
void ShowLoadPages(Console& con, const LoadView& v);

// The printout in the report stream of the geometry (its head with the
// comment of the set, then the rows of every input and every row of the
// pages, an empty line after each group, the notes of each, the warnings
// by wheel, FF).
std::string LoadReportBytes(const DateTime& now, const LoadView& v);

// "Ergebnisse ausdrucken (J=Ja/N=Nein)?"; on J the wait message and the
// printout handed to the printer (a printout that reached no printer is
// reported). Returns the file the printout was kept in for want of a
// spooler ("" when none), for the screen that follows to say so.
std::string OfferLoadPrintout(Io& io, const LoadView& v);

}  // namespace kx
