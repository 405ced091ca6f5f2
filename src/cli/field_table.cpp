#include "cli/field_table.h"

#include "cli/result_writer.h"

namespace kx {

void AppendJsonVerdict(std::string& s, const CaseVerdict& v) {
  s += ",\"ok\":false,\"verdict\":{\"step\":";
  AppendJsonText(s, v.step);
  if (!v.value.empty()) {
    s += ",\"value\":";
    AppendJsonText(s, v.value);
  }
  if (v.err_stage >= 0) {
    s += ",\"ErrStage\":";
    AppendInteger(s, v.err_stage);
  }
  if (v.wheel) {
    s += ",\"wheel\":";
    AppendInteger(s, v.wheel);
  }
  if (v.line) {
    s += ",\"line\":";
    AppendInteger(s, v.line);
    s += ",\"column\":";
    AppendInteger(s, v.column);
  }
  s += ",\"message\":";
  AppendJsonText(s, v.message);
  s += "}}\n";
}

std::string CsvVerdictHeader(bool err_stage) {
  return err_stage ? ",ok,step,value,ErrStage,wheel,line,column,message" : ",ok,step,value,wheel,line,column,message";
}

void AppendCsvVerdict(std::string& s, const CaseVerdict& v, bool err_stage) {
  s += v.ok ? ",1," : ",0,";
  AppendCsvText(s, v.step);
  s += ',';
  AppendCsvText(s, v.value);
  if (err_stage) {
    s += ',';
    if (v.err_stage >= 0) AppendInteger(s, v.err_stage);
  }
  s += ',';
  if (v.wheel) AppendInteger(s, v.wheel);
  s += ',';
  if (v.line) AppendInteger(s, v.line);
  s += ',';
  if (v.line) AppendInteger(s, v.column);
  s += ',';
  AppendCsvText(s, v.message);
}

}  // namespace kx
