// What the scripted dialog tests share: the in-memory world, a clock that
// keeps the screen of every wait, the example pair, and the rows every
// screen has.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "gear/basic_geometry.h"
#include "gear/dataset.h"
#include "gear/numeric.h"
#include "platform/io.h"
#include "platform/memory_console.h"

namespace kx {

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
  MemoryFileSystem fs;
  Io io{con, clock, printer, fs};
  GearSet g;

  DialogSession() {
    std::ifstream in(KX_TOLDAT, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    fs.files["Tol.Dat"] = bytes.str();
  }
  std::string Row(int row) const { return con.screen().RowText(row); }
};

inline std::string Repeat(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

inline const std::string kHeaderRow = "GETRIEBE-BERECHNUNGEN, KONTROLLE" + std::string(29, ' ') + "Programm *KALDEROX*";
inline const std::string kSeparatorRow = Repeat("─", 80);

// A pair as the entry leaves it, checked by BasicGeometry.
inline void CheckedPair(GearSet& g, int kind, int z1, int z2, double sum_x, double alfa_n_deg = 20,
                        double beta_deg = 0, double mn = 2, double b = 20) {
  g.kind = Int(kind);
  g.z[1] = Int(z1);
  g.z[2] = Int(z2);
  g.b = b;
  g.mn = mn;
  g.alfa_n = Rad(alfa_n_deg);
  g.beta = Rad(beta_deg);
  g.a = 0;
  g.sum_x = sum_x;
  BasicGeometry(g);
}

// z = 20 and 40, mn = 2 mm, alfa_n = 20 deg, beta = 0, sum_x = 0.5.
inline void ExamplePair(GearSet& g) { CheckedPair(g, 1, 20, 40, 0.5); }

}  // namespace kx
