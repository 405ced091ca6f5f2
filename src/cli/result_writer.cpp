#include "cli/result_writer.h"

#include <charconv>
#include <cstdint>
#include <cstring>

#include "cli/field_table.h"
#include "cli/german_csv.h"
#include "cli/mesh_results.h"
#include "cli/number_text.h"
#include "gear/numeric.h"
#include "platform/cp437.h"
#include "results/result_rows.h"

namespace kx {

namespace {

// Writes straight into a buffer made long enough beforehand, and appends
// what it holds at the end: a result has some 200 small pieces, and
// appending each one costs more than the piece. The buffer is the thread's
// own and kept from result to result (making a string long enough would
// fill its room with zeros each time); a second writer on the same thread
// while one is at work writes into its string itself. What is written
// joins the string at Done, which may throw for want of memory, as a
// destructor must not.
class Out {
 public:
  Out(std::string& s, size_t most) : s_(s) {
    if (!scratch_.busy) {
      if (scratch_.buf.size() < most) scratch_.buf.resize(most);
      scratch_.busy = own_ = true;
      p_ = from_ = scratch_.buf.data();
    } else {
      const size_t base = s_.size();
      s_.resize(base + most);
      p_ = from_ = s_.data() + base;
    }
  }
  ~Out() {
    if (own_) scratch_.busy = false;
  }
  void Done() {
    if (own_)
      s_.append(from_, size_t(p_ - from_));
    else
      s_.resize(size_t(p_ - s_.data()));
  }
  Out(const Out&) = delete;
  Out& operator=(const Out&) = delete;
  void Put(char c) { *p_++ = c; }
  void Put(std::string_view t) {
    std::memcpy(p_, t.data(), t.size());
    p_ += t.size();
  }
  // Where the next byte goes, for a loop that writes through a pointer of
  // its own; MoveTo takes its end.
  char* Cursor() const { return p_; }
  void MoveTo(char* p) { p_ = p; }
  // Numbers take at most 32 bytes each (number_text.h).
  void Number(long v) { p_ = IntegerText(p_, v); }
  void Number(double v) { p_ = ShortestText(p_, v); }
  // An angle rounded to `digits` significant digits, so that the
  // conversion's noise does not show (15 degrees stays 15).
  void Angle(double v, int digits) { p_ = RoundedText(p_, v, digits); }
  // A text as a JSON string: at most 6 bytes for each of its bytes.
  void JsonString(std::string_view utf8) {
    Put('"');
    for (const char ch : utf8) {
      const auto c = static_cast<unsigned char>(ch);
      if (c == '"' || c == '\\') {
        Put('\\');
        Put(ch);
      } else if (c < 0x20) {
        static const char hex[] = "0123456789abcdef";
        Put("\\u00");
        Put(hex[c >> 4]);
        Put(hex[c & 15]);
      } else {
        Put(ch);
      }
    }
    Put('"');
  }
  // A text of the set (code page 437) as a JSON string; plain ASCII needs
  // no conversion.
  void SetText(const std::string& cp437) {
    for (const char c : cp437)
      if (static_cast<unsigned char>(c) >= 128) return JsonString(Cp437ToUtf8(cp437));
    JsonString(cp437);
  }

 private:
  struct Scratch {
    std::string buf;
    bool busy = false;
  };
  static thread_local Scratch scratch_;
  std::string& s_;
  bool own_ = false;
  char* from_;
  char* p_;
};

thread_local Out::Scratch Out::scratch_;

// Texts of the set are code page 437; plain ASCII needs no conversion.
std::string Utf8Of(const std::string& cp437) {
  for (const char c : cp437)
    if (static_cast<unsigned char>(c) >= 128) return Cp437ToUtf8(cp437);
  return cp437;
}

// One value of a field (wheel 1 or 2; 0 for a pair value).
[[gnu::always_inline]] inline void JsonValue(Out& out, const ResultField& f, const GearSet& g, int i,
                                             const WriteStyle& style) {
  switch (f.kind) {
    case ResultField::Kind::kInt: out.Number(long(i ? (g.*f.wheel_int)[i] : g.*f.pair_int)); break;
    case ResultField::Kind::kReal: out.Number(i ? (g.*f.wheel_real)[i] : g.*f.pair_real); break;
    case ResultField::Kind::kAngle:
      out.Angle(Deg(i ? (g.*f.wheel_real)[i] : g.*f.pair_real), style.angle_digits);
      break;
    case ResultField::Kind::kText: out.SetText(i ? (g.*f.wheel_text)[i] : g.*f.pair_text); break;
    case ResultField::Kind::kChar: out.Number(long(static_cast<unsigned char>(g.*f.pair_char))); break;
  }
}

// The values of a list of fields in JSON, laid out once for the list: each
// value with the text that stands before it (`,"z":[`, `,` between a
// wheel's two values, `],"b":` after them) and its place in the set, so
// that a result is one pass over the values with a copy of a fixed size
// for each text. A list is written for every case of a run: the layout is
// kept (one for each thread) and made anew when the list changes.
class JsonPlan {
 public:
  enum class What : std::uint8_t { kNothing, kInt, kChar, kReal, kAngle, kText };
  struct Step {
    char lead[16];  // the text before the value, and room to copy it whole
    std::uint8_t lead_length;
    What what;
    std::uint32_t offset;      // of a number within the set
    const ResultField* field;  // of a text, with its wheel (0 for a pair value)
    int wheel;
  };

  static const JsonPlan& For(const std::vector<const ResultField*>& fields, const GearSet& g) {
    thread_local JsonPlan plan;
    if (!plan.made_ || plan.fields_ != fields) plan.Make(fields, g);
    return plan;
  }

  const std::vector<Step>& steps() const { return steps_; }
  std::string_view tail() const { return tail_; }
  // The room the values take: their texts, 32 bytes a number, and six for
  // each byte of a text (three of UTF-8 for a code page 437 byte, escaped
  // at most twice over).
  size_t Room(const GearSet& g) const {
    size_t n = room_;
    for (const Step* s : texts_) n += 18 * Text(*s, g).size();
    return n;
  }
  static const std::string& Text(const Step& s, const GearSet& g) {
    return s.wheel ? (g.*s.field->wheel_text)[s.wheel] : g.*s.field->pair_text;
  }

 private:
  void Make(const std::vector<const ResultField*>& fields, const GearSet& g) {
    fields_ = fields;
    steps_.clear();
    texts_.clear();
    room_ = 0;
    std::string lead;
    auto offset = [&g](const auto& member) {
      return std::uint32_t(reinterpret_cast<const char*>(&member) - reinterpret_cast<const char*>(&g));
    };
    auto add = [&](What what, std::uint32_t at, const ResultField* f, int wheel) {
      // A text too long for one copy goes before in pieces of its own.
      for (; lead.size() > 16; lead.erase(0, 16)) add_step(What::kNothing, lead.substr(0, 16), 0, nullptr, 0);
      add_step(what, lead, at, f, wheel);
      lead.clear();
    };
    for (const ResultField* f : fields) {
      ((lead += ",\"") += f->name) += "\":";
      for (int i = f->per_wheel ? 1 : 0; i <= (f->per_wheel ? 2 : 0); ++i) {
        if (i) lead += i == 1 ? '[' : ',';
        switch (f->kind) {
          case ResultField::Kind::kInt: add(What::kInt, offset(i ? (g.*f->wheel_int)[i] : g.*f->pair_int), f, i); break;
          case ResultField::Kind::kReal:
          case ResultField::Kind::kAngle:
            add(f->kind == ResultField::Kind::kReal ? What::kReal : What::kAngle,
                offset(i ? (g.*f->wheel_real)[i] : g.*f->pair_real), f, i);
            break;
          case ResultField::Kind::kChar: add(What::kChar, offset(g.*f->pair_char), f, i); break;
          case ResultField::Kind::kText: add(What::kText, 0, f, i); break;
        }
      }
      if (f->per_wheel) lead += ']';
    }
    tail_ = lead;
    for (const Step& s : steps_)
      if (s.what == What::kText) texts_.push_back(&s);
    made_ = true;
  }
  void add_step(What what, std::string_view lead, std::uint32_t at, const ResultField* f, int wheel) {
    Step s{};
    std::memcpy(s.lead, lead.data(), lead.size());
    s.lead_length = std::uint8_t(lead.size());
    s.what = what;
    s.offset = at;
    s.field = f;
    s.wheel = wheel;
    steps_.push_back(s);
    room_ += lead.size() + 32;
  }

  bool made_ = false;
  std::vector<const ResultField*> fields_;
  std::vector<Step> steps_;
  std::vector<const Step*> texts_;
  std::string tail_;
  size_t room_ = 0;
};

// A number of the set from its place (the bytes of the member).
template <typename T>
T At(const GearSet& g, std::uint32_t offset) {
  T v;
  std::memcpy(&v, reinterpret_cast<const char*>(&g) + offset, sizeof v);
  return v;
}

void CsvValue(std::string& out, const ResultField& f, const GearSet& g, int i, const WriteStyle& style) {
  if (f.kind == ResultField::Kind::kText) {
    AppendCsvText(out, Utf8Of(i ? (g.*f.wheel_text)[i] : g.*f.pair_text));
  } else {
    Out o(out, 32);
    JsonValue(o, f, g, i, style);
    o.Done();
  }
}

// The room the warnings take in JSON: each has its key, wheel and text,
// escaped at most six bytes for one.
size_t WarningsRoom(const std::vector<ResultWarning>& warnings) {
  size_t n = 16;
  for (const ResultWarning& w : warnings) n += 48 + 6 * (w.key.size() + w.text.size());
  return n;
}

// ,"warnings":[...] of the lists one after the other (a null list is none).
void PutJsonWarnings(Out& out, WarningLists lists) {
  out.Put(",\"warnings\":[");
  bool first = true;
  for (const std::vector<ResultWarning>* list : lists) {
    if (!list) continue;
    for (const ResultWarning& w : *list) {
      out.Put(first ? "{\"key\":" : ",{\"key\":");
      first = false;
      out.JsonString(w.key);
      if (w.wheel) {
        out.Put(",\"wheel\":");
        out.Number(long(w.wheel));
      }
      out.Put(",\"text\":");
      out.JsonString(w.text);
      out.Put('}');
    }
  }
  out.Put(']');
}

}  // namespace

void AppendNumber(std::string& out, double v) {
  Out o(out, 32);
  o.Number(v);
  o.Done();
}

void AppendInteger(std::string& out, long v) {
  Out o(out, 32);
  o.Number(v);
  o.Done();
}

void AppendJsonText(std::string& out, std::string_view utf8) {
  Out o(out, 2 + 6 * utf8.size());
  o.JsonString(utf8);
  o.Done();
}

namespace {

// Whether a spreadsheet would run the cell as a formula: it begins with
// =, +, -, @ (or a tab or CR, which some strip first) and is not wholly a
// number ("-60" is a number to it, no formula).
bool LooksLikeFormula(std::string_view utf8) {
  if (utf8.empty() || std::string_view("=+-@\t\r").find(utf8[0]) == std::string_view::npos) return false;
  double v;
  const auto [end, ec] = std::from_chars(utf8.data(), utf8.data() + utf8.size(), v);
  return ec != std::errc() || end != utf8.data() + utf8.size();
}

}  // namespace

void AppendCsvText(std::string& out, std::string_view utf8, char separator) {
  const bool formula = LooksLikeFormula(utf8);
  const char quoted_for[] = {separator, '"', '\r', '\n'};
  if (!formula && utf8.find_first_of(std::string_view(quoted_for, sizeof quoted_for)) == std::string_view::npos) {
    out += utf8;
    return;
  }
  // A formula is quoted with an apostrophe before it, the usual defence:
  // the spreadsheet shows the text and runs nothing.
  out += formula ? "\"'" : "\"";
  for (const char c : utf8) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendJsonWarnings(std::string& s, WarningLists lists) {
  size_t room = 32;
  for (const std::vector<ResultWarning>* list : lists)
    if (list) room += WarningsRoom(*list);
  Out out(s, room);
  PutJsonWarnings(out, lists);
  out.Done();
}

void AppendCsvWarnings(std::string& out, WarningLists lists) {
  out += ',';
  std::string cell;
  for (const std::vector<ResultWarning>* list : lists)
    if (list)
      for (const ResultWarning& w : *list) (cell += cell.empty() ? "" : "; ") += w.text;
  AppendCsvText(out, cell);
}

void AppendJson(std::string& s, long case_no, const CaseVerdict& v, const GearSet& g,
                const std::vector<const ResultField*>& fields, const WriteStyle& style, const MeshChecks* mesh,
                const MeshKeys* mesh_keys) {
  if (!v.ok) {
    s += "{\"case\":";
    AppendInteger(s, case_no);
    AppendJsonVerdict(s, v);
    return;
  }
  std::vector<ResultWarning> notes;
  if (style.warnings) notes = ResultNotes(g);
  const std::string checks = mesh && mesh_keys ? MeshJson(*mesh, *mesh_keys) : std::string();
  const JsonPlan& plan = JsonPlan::For(fields, g);
  Out out(s, 256 + plan.Room(g) + WarningsRoom(notes) + checks.size() + (mesh ? WarningsRoom(mesh->warnings) : 0));
  out.Put("{\"case\":");
  out.Number(case_no);
  out.Put(",\"ok\":true");
  {
    // The values through a pointer of the loop's own: the writer's, being
    // reachable through the bytes written, would be stored and loaded
    // again around every byte.
    char* p = out.Cursor();
    for (const JsonPlan::Step& step : plan.steps()) {
      std::memcpy(p, step.lead, sizeof step.lead);
      p += step.lead_length;
      if (step.what == JsonPlan::What::kReal) {  // most values: no jump through the table
        p = ShortestText(p, At<double>(g, step.offset));
        continue;
      }
      switch (step.what) {
        case JsonPlan::What::kNothing: break;
        case JsonPlan::What::kInt: p = IntegerText(p, At<Int>(g, step.offset)); break;
        case JsonPlan::What::kChar: p = IntegerText(p, At<unsigned char>(g, step.offset)); break;
        case JsonPlan::What::kReal: p = ShortestText(p, At<double>(g, step.offset)); break;
        case JsonPlan::What::kAngle: p = RoundedText(p, Deg(At<double>(g, step.offset)), style.angle_digits); break;
        case JsonPlan::What::kText:
          out.MoveTo(p);
          out.SetText(JsonPlan::Text(step, g));
          p = out.Cursor();
          break;
      }
    }
    out.MoveTo(p);
  }
  out.Put(plan.tail());
  out.Put(checks);
  // The notes of the result pages, then those of the mesh checks: one list.
  if (style.warnings) {
    PutJsonWarnings(out, {&notes, mesh ? &mesh->warnings : nullptr});
  }
  out.Put("}\n");
  out.Done();
}

std::string CsvHeader(const std::vector<const ResultField*>& fields, const WriteStyle& style,
                      const MeshKeys* mesh_columns) {
  std::string h = "case" + CsvVerdictHeader(true);
  AppendCsvNames(h, fields);
  if (mesh_columns) h += MeshCsvHeader(*mesh_columns);
  if (style.warnings) h += ",warnings";
  h += '\n';
  if (style.german_csv) ToGermanCsv(h);
  return h;
}

void AppendCsv(std::string& out, long case_no, const CaseVerdict& v, const GearSet& g,
               const std::vector<const ResultField*>& fields, const WriteStyle& style, const MeshChecks* mesh,
               const MeshKeys* mesh_columns) {
  const size_t from = out.size();
  AppendInteger(out, case_no);
  AppendCsvVerdict(out, v, true);
  AppendCsvFields(out, fields, v.ok, [&](std::string& o, const ResultField& f, int i) { CsvValue(o, f, g, i, style); });
  if (mesh_columns) out += MeshCsv(v.ok ? mesh : nullptr, *mesh_columns);
  // The notes' texts in one cell, in the report's order and then the mesh
  // checks', "; " between them.
  if (style.warnings) {
    if (v.ok) {
      const std::vector<ResultWarning> notes = ResultNotes(g);
      AppendCsvWarnings(out, {&notes, mesh ? &mesh->warnings : nullptr});
    } else {
      AppendCsvWarnings(out, {});
    }
  }
  out += '\n';
  if (style.german_csv) ToGermanCsv(out, from);
}

}  // namespace kx
