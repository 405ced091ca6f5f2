// One case of kalderox-cli calc on arbitrary text: it is computed or gets
// a verdict, and either way its result is one well-formed line, the same
// as the JSON library's reading of the case gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "cli/case_run.h"
#include "cli/result_fields.h"
#include "cli/result_writer.h"
#include "cli/tolerance_table.h"
#include "utf8.h"

namespace {

bool Finite(const kx::GearSet& g) {
  for (const kx::ResultField* f : kx::ResultFields()) {
    if (f->kind != kx::ResultField::Kind::kReal && f->kind != kx::ResultField::Kind::kAngle) continue;
    if (f->per_wheel ? !std::isfinite((g.*f->wheel_real)[1]) || !std::isfinite((g.*f->wheel_real)[2])
                     : !std::isfinite(g.*f->pair_real))
      return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kx::ToleranceTable table = kx::BuiltInToleranceTable();
  static const auto reader_of_table = table.Reader();
  static kx::CaseReader reader;
  static kx::CaseRun run;
  std::string text(reinterpret_cast<const char*>(data), size);
  text.resize(size + kx::CasePadding());
  kx::RunCase(reader, std::string_view(text.data(), size), text.size(), 1, reader_of_table, run);
  const kx::CaseVerdict& v = run.verdict;
  if (v.ok) {
    if (!Finite(run.g)) std::abort();
  } else {
    // A verdict says where and why, briefly, whatever the input held.
    if (v.step.empty() || v.message.empty() || v.message.size() > 300 || !kx::fuzz::Utf8(v.message)) std::abort();
    if (v.step == "json") {
      if (v.line < 1 || v.column < 1 || size_t(v.column) > size + 1) std::abort();
    } else if (v.value.size() > 60) {  // the key, cut as the message cuts it (empty: the key "")
      std::abort();
    }
  }
  std::string out;
  kx::AppendJson(out, 1, v, run.g, kx::AllFields());
  kx::AppendCsv(out, 1, v, run.g, kx::AllFields());
  // Two lines (JSON and CSV), free of other control bytes, in UTF-8.
  size_t lines = 0;
  for (const char c : out) {
    if (c == '\n')
      ++lines;
    else if (static_cast<unsigned char>(c) < 0x20)
      std::abort();
  }
  if (lines != 2 || out.back() != '\n' || !kx::fuzz::Utf8(out)) std::abort();
  // The plain reading of a case gives what the JSON library's gives.
  static kx::CaseReader library(false);
  static kx::CaseRun reference;
  kx::RunCase(library, std::string_view(text.data(), size), text.size(), 1, reader_of_table, reference);
  std::string expect;
  kx::AppendJson(expect, 1, reference.verdict, reference.g, kx::AllFields());
  kx::AppendCsv(expect, 1, reference.verdict, reference.g, kx::AllFields());
  if (expect != out) std::abort();
  return 0;
}
