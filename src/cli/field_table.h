// The one way a result line of the batch commands is laid out: the verdict
// of a refused result, and a table of named values, each a pair value or
// one per wheel, in JSON (,"name":v or ,"name":[v1,v2]) and in CSV (a
// column name, or name1 and name2). A field is anything with a `name` and
// a `per_wheel` (or a pointer to it), and maybe its lead text made
// beforehand (`json_key`, ,"name":); the caller writes the values.
#pragma once

#include <string>
#include <type_traits>

#include "cli/case_verdict.h"

namespace kx {

// ,"ok":false,"verdict":{"step":...,"message":...}} and the line end; the
// ErrStage only where the verdict has one.
void AppendJsonVerdict(std::string& out, const CaseVerdict& v);

// The verdict's CSV columns, each after a comma: ok,step,value,[ErrStage,]
// wheel,line,column,message (empty where the verdict has no such part).
std::string CsvVerdictHeader(bool err_stage);
void AppendCsvVerdict(std::string& out, const CaseVerdict& v, bool err_stage);

namespace field_table {

template <typename F>
const auto& Field(const F& f) {
  if constexpr (std::is_pointer_v<F>)
    return *f;
  else
    return f;
}

}  // namespace field_table

// `put(out, field, wheel)` appends one value (wheel 1 or 2, 0 for a pair
// value).
template <typename Fields, typename Put>
void AppendJsonFields(std::string& out, const Fields& fields, Put put) {
  for (const auto& each : fields) {
    const auto& f = field_table::Field(each);
    // A table that keeps its lead texts made saves three appends a value.
    if constexpr (requires { f.json_key; })
      out += f.json_key;
    else
      ((out += ",\"") += f.name) += "\":";
    if (f.per_wheel) {
      out += '[';
      put(out, f, 1);
      out += ',';
      put(out, f, 2);
      out += ']';
    } else {
      put(out, f, 0);
    }
  }
}

// The column names, each after a comma.
template <typename Fields>
void AppendCsvNames(std::string& out, const Fields& fields) {
  for (const auto& each : fields) {
    const auto& f = field_table::Field(each);
    if (f.per_wheel)
      for (const char* n : {"1", "2"}) ((out += ',') += f.name) += n;
    else
      (out += ',') += f.name;
  }
}

// The cells, each after a comma; empty ones without `values`.
template <typename Fields, typename Put>
void AppendCsvFields(std::string& out, const Fields& fields, bool values, Put put) {
  for (const auto& each : fields) {
    const auto& f = field_table::Field(each);
    for (int i = f.per_wheel ? 1 : 0; i <= (f.per_wheel ? 2 : 0); ++i) {
      out += ',';
      if (values) put(out, f, i);
    }
  }
}

}  // namespace kx
