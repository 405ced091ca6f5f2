// The mesh checks of a result (backlash, usable involute, sliding, the
// interferences of an internal pair) as the command line writes them:
// their keys after the values of the data set, and the warnings.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "gear/dataset.h"
#include "gear/mesh_checks.h"
#include "toothform/cutter_generation.h"

namespace kx {

// The centre distance allowances of a case: none (the nominal centre
// distance), typed in micrometres, or a DIN 3964 field such as "js7".
struct CentreDistanceInput {
  std::string field;
  bool typed = false;
  double Aae = 0, Aai = 0;
  // And the ring's pinion-type cutter (z0 0: none, the arc fillet).
  RingCutter cutter;
};

// The checks of the computed (or loaded) pair g. Where the tooth form
// cannot be generated, the involute is taken to run to the base circle,
// and a warning says so; a field without a value for |a| gives the nominal
// centre distance, with a warning.
MeshChecks MeshChecksFor(const GearSet& g, const CentreDistanceInput& in);

// One value of the checks, by its key (jt_max, dFf, ...); a list of them
// is what a result writes, every one in the order below or those a
// --fields list names.
struct MeshValue;
using MeshKeys = std::vector<const MeshValue*>;
const MeshKeys& AllMeshValues();
// The value under `name`; null where the checks have none.
const MeshValue* MeshValueNamed(std::string_view name);

// ,"jt_max":... (null for a value that does not exist); the warnings go
// into the result's one list (result_writer.h).
std::string MeshJson(const MeshChecks& m, const MeshKeys& keys = AllMeshValues());
// The CSV columns after the data set's: a leading comma each.
std::string MeshCsvHeader(const MeshKeys& keys = AllMeshValues());
std::string MeshCsv(const MeshChecks* m, const MeshKeys& keys = AllMeshValues());

}  // namespace kx
