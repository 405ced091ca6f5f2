// What the scripted dialog tests share: the in-memory world, a clock that
// keeps the screen of every wait, the example pair, and the rows every
// screen has.
#pragma once

#include <string>
#include <vector>

#include "gear/dataset.h"
#include "platform/io.h"
#include "support/fake_clock.h"
#include "support/memory_console.h"
#include "support/memory_file_system.h"
#include "support/memory_printer.h"
#include "support/pairs.h"
#include "support/tables.h"

namespace kx::testing {

// The screen as it stood at each Sleep, rows 1..25 as text.
struct RecordingClock : FakeClock {
  explicit RecordingClock(Console& c) : con(c) {}
  Console& con;
  std::vector<std::vector<std::string>> screens;
  std::vector<int> sleeps;
  void Sleep(int ms) override {
    std::vector<std::string> rows(1);
    for (int r = 1; r <= kRows; ++r) rows.push_back(con.screen().RowText(r));
    screens.push_back(rows);
    sleeps.push_back(ms);
    FakeClock::Sleep(ms);
  }
};

struct DialogSession {
  MemoryConsole con;
  RecordingClock clock{con};
  MemoryPrinter printer;
  MemoryFileSystem fs = TableFiles();
  Io io{con, clock, printer, fs};
  GearSet g;

  std::string Row(int row) const { return con.screen().RowText(row); }
};

inline std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

inline const std::string kHeaderRow = "GETRIEBE-BERECHNUNGEN, KONTROLLE" + std::string(29, ' ') + "Programm *KALDEROX*";
inline const std::string kSeparatorRow = Repeat("─", 80);

}  // namespace kx::testing
