// The entry of `kalderox-cli draw`: a computed pair to a drawing file whose
// format follows the ending of its name: .svg and .pdf show the pair in
// mesh, .dxf the outline of one wheel; or the reason there is none. The
// file is replaced whole through the file layer: a failed drawing leaves
// the previous file as it was and no other behind.
#pragma once

#include <string>

#include "gear/dataset.h"
#include "gear/or_reason.h"
#include "platform/files.h"
#include "toothform/cut_data.h"
#include "toothform/outline.h"

namespace kx {

// The range of the chord tolerance in mm; a drawing also takes at most
// kMaxDrawToleranceModules (a tenth) of the module.
inline constexpr double kMinDrawTolerance = 1e-4, kMaxDrawTolerance = 1.0;
inline constexpr double kMaxDrawToleranceModules = 0.1;

struct DrawOptions {
  int wheel = 1;                         // the wheel of a DXF
  double tolerance = kDefaultTolerance;  // chord tolerance, mm
  Thickness thickness = Thickness::kNominal;
  // The outline alone (and a ring's rim): what laser and wire erosion cut,
  // without circles, centre lines, line of action or text.
  bool contour_only = false;
  // The ring's pinion-type cutter (z0 0: none, the arc fillet): the fillet
  // and the form circle it generates.
  RingCutter cutter;
};

Checked Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path, FileSystem& fs);
// The same on the real file system.
Checked Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path);

}  // namespace kx
