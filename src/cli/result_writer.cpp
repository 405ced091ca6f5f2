#include "cli/result_writer.h"

#include <charconv>
#include <cmath>

#include "gear/numeric.h"
#include "platform/cp437.h"

namespace kx {

namespace {

void Number(std::string& out, long v);

void Number(std::string& out, double v) {
  // A whole number below 10^4 reads the same in integer form, which is
  // much quicker to write (shortest form: 100000 would be "1e+05").
  if (v > -1e4 && v < 1e4 && double(long(v)) == v && !(v == 0 && std::signbit(v))) {
    Number(out, long(v));
    return;
  }
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}
void Number(std::string& out, long v) {
  char buf[24];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  out.append(buf, r.ptr);
}

void JsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (const char ch : utf8) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20) {
      static const char hex[] = "0123456789abcdef";
      out += "\\u00";
      out += hex[c >> 4];
      out += hex[c & 15];
    } else {
      out += ch;
    }
  }
  out += '"';
}

// Texts of the set are code page 437; plain ASCII needs no conversion.
std::string Utf8Of(const std::string& cp437) {
  for (const char c : cp437)
    if (static_cast<unsigned char>(c) >= 128) return Cp437ToUtf8(cp437);
  return cp437;
}

// One value of a field (wheel 1 or 2; 0 for a pair value) in JSON form.
void JsonValue(std::string& out, const ResultField& f, const GearSet& g, int i) {
  switch (f.kind) {
    case ResultField::Kind::kInt: Number(out, long(i ? (g.*f.wheel_int)[i] : g.*f.pair_int)); break;
    case ResultField::Kind::kReal: Number(out, i ? (g.*f.wheel_real)[i] : g.*f.pair_real); break;
    case ResultField::Kind::kAngle: Number(out, Deg(i ? (g.*f.wheel_real)[i] : g.*f.pair_real)); break;
    case ResultField::Kind::kText: JsonString(out, Utf8Of(i ? (g.*f.wheel_text)[i] : g.*f.pair_text)); break;
  }
}

void CsvText(std::string& out, std::string_view utf8) {
  if (utf8.find_first_of(",\"\r\n") == std::string_view::npos) {
    out += utf8;
    return;
  }
  out += '"';
  for (const char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void CsvValue(std::string& out, const ResultField& f, const GearSet& g, int i) {
  if (f.kind == ResultField::Kind::kText)
    CsvText(out, Utf8Of(i ? (g.*f.wheel_text)[i] : g.*f.pair_text));
  else
    JsonValue(out, f, g, i);
}

}  // namespace

void AppendJson(std::string& out, long case_no, const CaseVerdict& v, const GearSet& g,
                const std::vector<const ResultField*>& fields) {
  out += "{\"case\":";
  Number(out, case_no);
  if (!v.ok) {
    out += ",\"ok\":false,\"verdict\":{\"step\":";
    JsonString(out, v.step);
    if (!v.value.empty()) {
      out += ",\"value\":";
      JsonString(out, v.value);
    }
    if (v.err_stage >= 0) {
      out += ",\"ErrStage\":";
      Number(out, long(v.err_stage));
    }
    if (v.wheel) {
      out += ",\"wheel\":";
      Number(out, long(v.wheel));
    }
    if (v.line) {
      out += ",\"line\":";
      Number(out, long(v.line));
      out += ",\"column\":";
      Number(out, long(v.column));
    }
    out += ",\"message\":";
    JsonString(out, v.message);
    out += "}}\n";
    return;
  }
  out += ",\"ok\":true";
  for (const ResultField* f : fields) {
    out += ",\"";
    out += f->name;
    out += "\":";
    if (f->per_wheel) {
      out += '[';
      JsonValue(out, *f, g, 1);
      out += ',';
      JsonValue(out, *f, g, 2);
      out += ']';
    } else {
      JsonValue(out, *f, g, 0);
    }
  }
  out += "}\n";
}

std::string CsvHeader(const std::vector<const ResultField*>& fields) {
  std::string h = "case,ok,step,value,ErrStage,wheel,line,column,message";
  for (const ResultField* f : fields) {
    if (f->per_wheel) {
      for (const char* n : {"1", "2"}) ((h += ',') += f->name) += n;
    } else {
      (h += ',') += f->name;
    }
  }
  return h + "\n";
}

void AppendCsv(std::string& out, long case_no, const CaseVerdict& v, const GearSet& g,
               const std::vector<const ResultField*>& fields) {
  Number(out, case_no);
  out += v.ok ? ",1," : ",0,";
  CsvText(out, v.step);
  out += ',';
  CsvText(out, v.value);
  out += ',';
  if (v.err_stage >= 0) Number(out, long(v.err_stage));
  out += ',';
  if (v.wheel) Number(out, long(v.wheel));
  out += ',';
  if (v.line) Number(out, long(v.line));
  out += ',';
  if (v.line) Number(out, long(v.column));
  out += ',';
  CsvText(out, v.message);
  for (const ResultField* f : fields) {
    for (int i : {1, 2}) {
      if (!f->per_wheel && i == 2) break;
      out += ',';
      if (v.ok) CsvValue(out, *f, g, f->per_wheel ? i : 0);
    }
  }
  out += '\n';
}

}  // namespace kx
