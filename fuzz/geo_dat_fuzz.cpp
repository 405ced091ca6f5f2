// LoadGeoData on arbitrary file text. A damaged file may end the program
// (AbnormalEnd); anything it accepts must show and print as numbers.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <string>

#include "files/geo_dat.h"
#include "platform/abnormal_end.h"
#include "support/memory_console.h"
#include "results/report.h"
#include "results/result_pages.h"

namespace {

// "nan" or "inf" in any case (the spellings printf and iostreams use), or
// the "?" that the number formatting puts in place of either.
bool HasNonNumber(const std::string& s) {
  if (s.find('?') != std::string::npos) return true;
  for (size_t i = 0; i + 3 <= s.size(); ++i) {
    std::string w;
    for (size_t j = 0; j < 3; ++j) w += char(std::tolower(static_cast<unsigned char>(s[i + j])));
    if (w == "nan" || w == "inf") return true;
  }
  return false;
}

void Fail(const char* where, const std::string& text) {
  std::fprintf(stderr, "non-number in %s:\n%s\n", where, text.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  kx::MemoryConsole con;
  kx::FakeClock clock;
  clock.now = {5, 3, 1986, 9, 5};
  kx::testing::MemoryPrinter printer;
  kx::MemoryFileSystem fs;
  kx::Io io{con, clock, printer, fs};
  fs.files[kx::kGeoDatName] = std::string(reinterpret_cast<const char*>(data), size);
  kx::GearSet g;
  try {
    kx::LoadGeoData(io, g);
  } catch (const kx::AbnormalEnd&) {
    return 0;
  }
  // The texts of the file (comment, profile names, tolerance letters) are
  // shown as they stand and may spell anything; only numbers are checked.
  g.Comment = "x";
  for (int i = 1; i <= 2; ++i) g.ProfName[i] = g.TolLetters[i] = "x";
  using PageFn = void (*)(kx::Console&, kx::GearSet&);
  const PageFn pages[] = {kx::ResultPage1, kx::ResultPage2, kx::ResultPage3};
  for (PageFn page : pages) {
    con.Type("w");
    page(con, g);
    for (int row = 1; row <= 25; ++row) {
      std::string text = con.screen().RowText(row);
      if (HasNonNumber(text)) Fail("a result page", text);
    }
  }
  std::string report = kx::ReportBytes(clock, g);
  if (HasNonNumber(report)) Fail("the report", report);
  return 0;
}
