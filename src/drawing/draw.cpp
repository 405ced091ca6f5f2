#include "drawing/draw.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "drawing/cairo_picture.h"
#include "drawing/dxf_file.h"
#include "drawing/scene.h"
#include "platform/abnormal_end.h"

namespace kx {
namespace {

std::string Ending(const std::string& path) {
  const auto dot = path.rfind('.');
  const auto slash = path.rfind('/');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string e = path.substr(dot + 1);
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return e;
}

}  // namespace

int Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path, std::string& error) {
  PosixFileSystem files;
  return Draw(g, o, out_path, files, error);
}

int Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path, FileSystem& fs, std::string& error) {
  const std::string ending = Ending(out_path);
  if (ending != "svg" && ending != "pdf" && ending != "dxf") {
    error = "Unbekanntes Zeichnungsformat: " + out_path + " (erlaubt: .svg, .pdf, .dxf)";
    return 1;
  }
  if (o.wheel != 1 && o.wheel != 2) {
    error = "Rad " + std::to_string(o.wheel) + " gibt es nicht (1 oder 2)";
    return 1;
  }
  if (!(g.mn > 0) || g.z[1] == 0 || g.z[2] == 0) {
    error = "Keine berechnete Verzahnung zum Zeichnen";
    return 1;
  }
  // Below a tenth of a micrometre the points only grow in number; far above
  // a tenth of the module the teeth lose their form.
  if (!(o.tolerance >= kMinDrawTolerance) || !(o.tolerance <= kMaxDrawTolerance)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Sehnentoleranz außerhalb %g mm bis %g mm", kMinDrawTolerance, kMaxDrawTolerance);
    error = buf;
    return 1;
  }
  if (!(o.tolerance <= kMaxDrawToleranceModules * g.mn)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Sehnentoleranz %g mm größer als %g·mn = %g mm dieser Berechnung", o.tolerance,
                  kMaxDrawToleranceModules, kMaxDrawToleranceModules * g.mn);
    error = buf;
    return 1;
  }
  const auto scene = ending == "dxf" ? WheelScene(g, o.wheel, o.thickness, o.tolerance, o.contour_only, error)
                                     : PairScene(g, o.thickness, o.tolerance, o.contour_only, error);
  if (!scene) return 1;
  std::string bytes;
  if (ending == "svg" && !RenderSvg(*scene, bytes, error)) return 1;
  if (ending == "pdf" && !RenderPdf(*scene, bytes, error)) return 1;
  if (ending == "dxf") bytes = DxfText(*scene);
  try {
    fs.ReplaceFile(out_path, bytes);
  } catch (const AbnormalEnd& e) {
    error = "Zeichnung nicht geschrieben: " + e.Report().substr(e.Report().find(": ") + 2);
    return 1;
  }
  return 0;
}

}  // namespace kx
