// A result as one line of JSON or one row of CSV: the case number, whether
// it was computed, the verdict when it was not, and the chosen values and
// the notes of the result pages when it was. Numbers in the shortest form
// that reads back to the same double (zero always as 0), texts in UTF-8.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "cli/case_verdict.h"
#include "cli/mesh_results.h"
#include "cli/result_fields.h"
#include "gear/dataset.h"
#include "gear/mesh_checks.h"
#include "gear/result_warning.h"

namespace kx {

// How values are written. An angle comes from radians: it is rounded to
// `angle_digits` significant digits before its shortest form, so that the
// conversion's noise does not show (15 degrees stays 15). `warnings`: the
// notes of the result pages (JSON "warnings", CSV column warnings).
// `german_csv`: CSV for a spreadsheet set to German (german_csv.h).
struct WriteStyle {
  int angle_digits = 15;
  bool warnings = true;
  bool german_csv = false;
};

// {"case":n,"ok":true,...values...} or {"case":n,"ok":false,"verdict":{...}},
// with a line end; the mesh checks, when given, after the values: those of
// `mesh_keys` (none without), and their warnings in the one list.
void AppendJson(std::string& out, long case_no, const CaseVerdict& v, const GearSet& g,
                const std::vector<const ResultField*>& fields, const WriteStyle& style = {},
                const MeshChecks* mesh = nullptr, const MeshKeys* mesh_keys = nullptr);

// The header row and a row; per-wheel fields give name1, name2. The mesh
// checks' columns of `mesh_columns` follow (empty where `mesh` is null),
// then the warnings' column.
std::string CsvHeader(const std::vector<const ResultField*>& fields, const WriteStyle& style = {},
                      const MeshKeys* mesh_columns = nullptr);
void AppendCsv(std::string& out, long case_no, const CaseVerdict& v, const GearSet& g,
               const std::vector<const ResultField*>& fields, const WriteStyle& style = {},
               const MeshChecks* mesh = nullptr, const MeshKeys* mesh_columns = nullptr);

// The pieces of a line that other results (those of load) write alike:
// a number in the shortest form (whole numbers below 10^4 and -0 as
// integers; finite), an integer, a text as a JSON string, a text as a CSV
// cell (quoted where it holds the separator, a quote or a line end; a text a
// spreadsheet would run as a formula, one beginning with =, +, -, @ that is
// not wholly a number, quoted with an apostrophe before it: "'=1+1").
void AppendNumber(std::string& out, double v);
void AppendInteger(std::string& out, long v);
void AppendJsonText(std::string& out, std::string_view utf8);
void AppendCsvText(std::string& out, std::string_view utf8, char separator = ',');

// The warnings of a result, the lists one after the other (a null list is
// none): ,"warnings":[{"key":...,"wheel":n,"text":...},...] with the wheel
// left out for the pair, and the CSV cell after a comma that holds their
// texts, "; " between them.
using WarningLists = std::initializer_list<const std::vector<ResultWarning>*>;
void AppendJsonWarnings(std::string& out, WarningLists lists);
void AppendCsvWarnings(std::string& out, WarningLists lists);

}  // namespace kx
