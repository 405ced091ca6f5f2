// `kalderox-cli load`: the load capacity of meshes (ISO 6336 method B) from
// JSON Lines, one result per mesh out, in input order. Each line gives the
// geometry (a `calc` case, the path of a Geo.Dat, or the mesh itself) and
// the load data, or a stage: `meshes` sharing the line's load data and Ft.
// docs/cli.md holds the reference of the keys. The lines go through the
// batch runner (batch_run.h: the stream rule, the threads, the order, the
// exit status; a line is refused when any of its meshes is).
#pragma once

#include <string>
#include <vector>

#include "cli/batch_run.h"
#include "cli/cli_io.h"
#include "gear/or_reason.h"

namespace kx {

struct LoadOptions : BatchOptions {
  // With load data (a Trag.Dat of the load-capacity module): `files` are
  // Geo.Dat files, each computed with these load data (none: ./Geo.Dat).
  std::string load_data;
};

int RunLoad(const LoadOptions& o, CliIo& io);

// Whether every name of a --fields list is a value of load's results; the
// reason names the first unknown one.
Checked KnownLoadFieldList(const std::string& list);

}  // namespace kx
