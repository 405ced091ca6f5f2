// `kalderox-cli calc`: cases in (JSON Lines or JSON objects), one result
// per case out, through the batch runner (batch_run.h: the stream rule,
// the threads, the order, the exit status; 2 also for a usage error).
#pragma once

#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/cli_io.h"
#include "gear/or_reason.h"

namespace kx {

struct CalcOptions : BatchOptions {
  std::string geo_dat;  // with one case: write its Geo.Dat here
  std::string tol_dat;  // read the table from this file instead of the built-in one
};

int RunCalc(const CalcOptions& o, CliIo& io);

// Whether every name of a --fields list is a value of the results (or
// "warnings"); the reason names the first unknown one.
Checked KnownFieldList(const std::string& list);

// `kalderox-cli show`: the calculation stored in a Geo.Dat file as the same
// JSON (or CSV). A damaged file: the report of the interactive load on
// standard error, exit status 2.
struct ShowOptions {
  std::string file = "Geo.Dat";
  bool csv = false;
  bool csv_de = false;  // CSV for a spreadsheet set to German (csv set too)
  std::string fields;
};

int RunShow(const ShowOptions& o, CliIo& io);

}  // namespace kx
