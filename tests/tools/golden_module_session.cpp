// Plays typed sessions of the load-capacity module in the in-memory world
// and writes what they leave behind into a directory: the screens as the
// user saw them whenever a value was confirmed or a page turned, the
// printer's bytes, Trag.Dat and the state handed back. tests/golden/check.sh
// compares them with the kept copies.
//
// 1. A helical external pair, typed load data (a material from the table,
//    own roughness and grade, oil and safeties), every page, the printout,
//    then a new face width handed back to kalderox.
// 2. The return path: kalderox hands over again (Mode 3) and the module
//    computes with the stored Trag.Dat at once; every page, the printout
//    kept in Druck.prn as on a machine without a spooler (the closing menu
//    says so), the end.
// 3. An internal pair as a planetary stage with the ring's cutter, no
//    printout, the end.
#include <cstdio>
#include <fstream>
#include <string>

#include "files/state_file.h"
#include "files/trag_dat.h"
#include "platform/abnormal_end.h"
#include "support/computed_pairs.h"
#include "support/memory_io.h"
#include "support/module_run.h"
#include "trag/module.h"

namespace {

using namespace kx;
using namespace kx::testing;

const std::string kState = "/home/konstrukteur/getriebe/Kalderox.Zst";
const std::string kProgram = "/opt/kalderox/kalderox";

// The screens of a session: one before every key that ends an entry or
// answers a question (digits, the decimal point and the sign are typing).
class RecordingConsole : public MemoryConsole {
 public:
  explicit RecordingConsole(std::string* log) : log_(log) {}
  void Script(const std::string& keys) {
    script_ = keys;
    next_ = 0;
    Type(keys);
  }
  int ReadKey() override {
    const bool typing = next_ < script_.size() && std::string("0123456789.-").find(script_[next_]) != std::string::npos;
    if (!typing) Snapshot();
    ++next_;
    return MemoryConsole::ReadKey();
  }
  void Snapshot() {
    std::string text;
    for (int r = 1; r <= 25; ++r) text += screen().RowText(r) + "\n";
    if (text == last_) return;
    last_ = text;
    *log_ += "---- screen " + std::to_string(++count_) + "\n" + text;
  }

 private:
  std::string* log_;
  std::string script_, last_;
  size_t next_ = 0;
  int count_ = 0;
};

MemoryPrinter KeptInFile() {
  MemoryPrinter p;
  p.kept_in = "Druck.prn";
  return p;
}

struct Session {
  std::string screens;
  RecordingConsole con{&screens};
  FakeClock clock;
  MemoryPrinter printer = KeptInFile();
  MemoryFileSystem fs;
  FakeProcess proc;
  Io io{con, clock, printer, fs};
  bool abnormal = false;
  ModuleEnd end = ModuleEnd::Script;

  void Run(const std::string& keys) {
    con.Script(keys);
    try {
      end = RunModuleScript(io, proc, kState, kProgram);
    } catch (const AbnormalEnd& e) {
      std::fprintf(stderr, "golden_module_session: abnormal end: %s\n", e.what());
      abnormal = true;
    }
    con.Snapshot();
  }
};

bool Write(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  return bool(out.flush());
}

GearSet Pair(const PairCase& c) {
  std::string error;
  GearSet g = ComputedPair(c, error);
  if (!error.empty()) std::fprintf(stderr, "golden_module_session: %s\n", error.c_str());
  g.Mode = 2;
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: golden_module_session DIR\n");
    return 2;
  }
  const std::string dir = argv[1];
  bool ok = true;

  // 1. The typed session.
  const GearSet helical = Pair({"helical 23/71",
                                {.z1 = 23, .z2 = 71, .sum_x = 0.35, .beta = 12.5, .mn = 2.5, .b = 32},
                                Choices(3, 0, '1', '2')});
  Session typed;
  typed.clock.now = {24, 12, 1987, 9, 45};
  typed.fs.files[kState] = WriteState(helical);
  typed.Run(
      "\r320\r\r1800\r1.35\r15000\rN"  // load, speed, KA, life
      "\r\r\r\r\r\rN"                  // a single pair
      "3\rE"                           // wheel 1: the third material of the table, quality ME
      "\r\r\r\r\r\r\r\rN"
      "\r"  // wheel 2: the material as before, own roughness and grade
      "\r\r\r\r4\r12\r\r7\rN"
      "100\r\r1.6\rN"    // oil, minimum safeties
      "\r\r\r\r\r\r\rN"  // no scuffing check
      "\r\r\r\r\rN"      // the K-factors as computed
      "WWWW"             // the pages
      "J"                // the printout
      "2"                // a new face width ...
      "30\rN");          // ... handed back
  ok &= !typed.abnormal && typed.end == ModuleEnd::HandedBack && typed.printer.jobs.size() == 1 &&
        typed.fs.files.count(kLoadDataFile) && typed.fs.files.count(kState);

  // 2. The return path with the stored load data.
  Session back;
  back.clock.now = {24, 12, 1987, 10, 5};
  if (typed.fs.files.count(kLoadDataFile)) back.fs.files[kLoadDataFile] = typed.fs.files.at(kLoadDataFile);
  if (typed.fs.files.count(kState)) back.fs.files[kState] = typed.fs.files.at(kState);
  back.Run(
      "WWWW"
      "J"  // printed, kept in Druck.prn: the closing menu says so
      "3");
  ok &= back.end == ModuleEnd::Ended;

  // 3. A planetary stage on an internal pair.
  const GearSet internal =
      Pair({"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = -60, .sum_x = -0.2}, Choices(3, 0, '1', '2')});
  Session stage;
  stage.clock.now = {25, 12, 1987, 8, 0};
  stage.fs.files[kState] = WriteState(internal);
  stage.Run(
      "\r250\r\r1450\r1.25\r\rN"
      "3\r1\r-150\r1.15\r\r\rN"  // three planets, the planet is wheel 1, the carrier turns
      "\r\r\r\r\r\r\r\r\rN"
      "\r\r\r\r\r\r\r\r\rN"
      "\r\r\rN"  // the ring's cutter
      "\r\r\rN"
      "\r\r\r\r\r\r\rN"
      "\r\r\r\r\rN"
      "WWWW"
      "N"
      "3");
  ok &= stage.end == ModuleEnd::Ended && stage.fs.files.count(kLoadDataFile);

  if (!ok) {
    std::fprintf(stderr, "golden_module_session: a session did not end as scripted (%d %d %d)\n", int(typed.end),
                 int(back.end), int(stage.end));
    return 1;
  }
  const bool written = Write(dir + "/screens.txt", "==== typed session\n" + typed.screens + "==== return path\n" +
                                                       back.screens + "==== stage\n" + stage.screens) &&
                       Write(dir + "/Druck.prn", typed.printer.jobs[0]) &&
                       Write(dir + "/Trag.Dat", typed.fs.files.at(kLoadDataFile)) &&
                       Write(dir + "/Kalderox.Zst", typed.fs.files.at(kState)) &&
                       Write(dir + "/stage.Trag.Dat", stage.fs.files.at(kLoadDataFile));
  if (!written) {
    std::fprintf(stderr, "golden_module_session: cannot write into %s\n", dir.c_str());
    return 1;
  }
  return 0;
}
