// "Trag.Dat": the load data of the load-capacity module, kept beside
// Geo.Dat so that the next run proposes them and a return from the
// geometry computes with them again. A text file of `name=value` lines
// (LF) after the first line "KALDEROX-TRAG 2"; per-wheel values as
// name[1] and name[2]; numbers in decimal, an empty value for a factor
// that is computed rather than given. docs/load-data-file.md describes it.
#pragma once

#include <string>
#include <string_view>

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "loadcap/load_capacity.h"
#include "loadcap/load_data_table.h"
#include "platform/files.h"

namespace kx {

inline constexpr const char* kLoadDataFile = "Trag.Dat";
// A damaged Trag.Dat is kept under this name before a new one is saved.
inline constexpr const char* kKeptLoadDataFile = "Trag.Bak";
inline constexpr const char* kLoadDataHeader = "KALDEROX-TRAG 2";
// The first line of the files written before the scuffing check: they
// still load, with the check off.
inline constexpr const char* kLoadDataHeaderV1 = "KALDEROX-TRAG 1";
// A file of every line at its longest is far smaller; nothing larger is one.
inline constexpr size_t kLoadDataMaxBytes = 16384;

// What the module asks: the load data of the calculation, and per wheel
// what a gear set does not hold (the rim, a ring's pinion-type cutter, the
// name of the table material chosen). Its values are the rows of the load
// data table (loadcap/load_data_table.h) that name a Trag.Dat line.
struct LoadInput : LoadExtras {
  LoadData load;
  // The pair the load data were typed for (PairLine), "" where unknown:
  // factors given for one pair are not proposed for another.
  std::string pair;
};

// The pair as Trag.Dat names it: z1 z2 mn alfa_n beta b x1 x2, the reals
// in the shortest form that reads back exactly, separated by blanks.
std::string PairLine(const GearSet& g);

// The load data a module starts with before anything is stored: one pair,
// case-hardened steel of quality MQ on both wheels, the torque on wheel 1.
LoadInput DefaultLoadInput(int kind);

// The mesh of the gear set with the rims and the cutter of `in`.
MeshGeometry LoadMesh(const GearSet& g, const LoadInput& in);

std::string WriteLoadData(const LoadInput& in);
// Parses the file's text into `in` (a file of the first version leaves the
// scuffing check off; one without a pair line names no pair). A line may be missing (it keeps the
// value `in` had); any other fault (wrong first line, an unknown or
// repeated name, a value that does not parse or lies outside its range)
// says no with a short German description, and `in` is unchanged.
Checked ReadLoadData(std::string_view text, LoadInput& in);

// Saved as Geo.Dat is: a failure part-way leaves the previous file whole;
// a failure throws AbnormalEnd (EndKind::FileIo).
void SaveLoadData(FileSystem& fs, const LoadInput& in, const std::string& name = kLoadDataFile);

// The stored load data, if any, read over `in`: whether there were any (a
// missing file leaves `in` as it is). A file that cannot be read or is
// damaged says no with the German reason (the caller reports it and goes
// on with `in`): the load data are a convenience, never a reason to end.
// The text of a damaged file goes to `damaged` (when given), to be kept
// before a new file replaces it.
OrReason<bool> LoadLoadData(FileSystem& fs, LoadInput& in, const std::string& name = kLoadDataFile,
                            std::string* damaged = nullptr);

// The text of a damaged Trag.Dat saved as kKeptLoadDataFile, replacing an
// older copy; a failure throws AbnormalEnd (EndKind::FileIo).
void KeepDamagedLoadData(FileSystem& fs, std::string_view text);

// The reason of a failed file operation for the screen, e.g. "Fehler 13,
// Zugriff verweigert".
std::string FileErrorText(int error);

}  // namespace kx
