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

// The drawing in the format of the file's ending.
OrReason<std::string> BytesOf(const std::string& ending, const Scene& s) {
  if (ending == "svg") return RenderSvg(s);
  if (ending == "pdf") return RenderPdf(s);
  return DxfText(s);
}

}  // namespace

Checked Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path) {
  PosixFileSystem files;
  return Draw(g, o, out_path, files);
}

Checked Draw(const GearSet& g, const DrawOptions& o, const std::string& out_path, FileSystem& fs) {
  const std::string ending = Ending(out_path);
  if (ending != "svg" && ending != "pdf" && ending != "dxf")
    return Refusal{"Unbekanntes Zeichnungsformat: " + out_path + " (erlaubt: .svg, .pdf, .dxf)"};
  if (o.wheel != 1 && o.wheel != 2) return Refusal{"Rad " + std::to_string(o.wheel) + " gibt es nicht (1 oder 2)"};
  if (!(g.mn > 0) || g.z[1] == 0 || g.z[2] == 0) return Refusal{"Keine berechnete Verzahnung zum Zeichnen"};
  // Below a tenth of a micrometre the points only grow in number; far above
  // a tenth of the module the teeth lose their form.
  if (!(o.tolerance >= kMinDrawTolerance) || !(o.tolerance <= kMaxDrawTolerance)) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Sehnentoleranz außerhalb %g mm bis %g mm", kMinDrawTolerance, kMaxDrawTolerance);
    return Refusal{buf};
  }
  if (!(o.tolerance <= kMaxDrawToleranceModules * g.mn)) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "Sehnentoleranz %g mm größer als %g·mn = %g mm dieser Berechnung", o.tolerance,
                  kMaxDrawToleranceModules, kMaxDrawToleranceModules * g.mn);
    return Refusal{buf};
  }
  if (o.cutter.z0 > 0 && g.kind != -1) return Refusal{"Ein Schneidrad gilt nur für das Hohlrad eines Innenradpaars"};
  const RingCutter* cutter = o.cutter.z0 > 0 ? &o.cutter : nullptr;
  const OrReason<Scene> scene = ending == "dxf"
                                    ? WheelScene(g, o.wheel, o.thickness, o.tolerance, o.contour_only, cutter)
                                    : PairScene(g, o.thickness, o.tolerance, o.contour_only, cutter);
  if (!scene.ok()) return Refusal{scene.reason()};
  const OrReason<std::string> bytes = BytesOf(ending, *scene);
  if (!bytes.ok()) return Refusal{bytes.reason()};
  try {
    fs.ReplaceFile(out_path, *bytes);
  } catch (const AbnormalEnd& e) {
    return Refusal{"Zeichnung nicht geschrieben: " + e.Report().substr(e.Report().find(": ") + 2)};
  }
  return Passed();
}

}  // namespace kx
