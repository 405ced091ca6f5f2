// The scene as SVG (coordinates in mm, width and height in mm, so that it
// opens at true scale) and as PDF (a sheet: see LayOutSheet), both through
// cairo, as bytes for the caller to write, or the reason cairo gives.
#pragma once

#include <string>
#include <vector>

#include "drawing/scene.h"
#include "gear/or_reason.h"

namespace kx {

// A rectangle of the sheet in mm, y downwards from the top left corner.
struct Box {
  double x = 0, y = 0, w = 0, h = 0;
};

// The PDF sheet: A4 landscape (A3 when the title block needs it) in a
// frame; at the bottom the framed title block, whose last line gives the
// scales; above it the pair centred in its cell at the largest standard
// scale that fits (at most 10:1) and, for a pair, on the right the mesh zone
// enlarged as far as a standard scale lets it fill its square, its outlines
// thinner than the backlash there.
struct SheetLayout {
  double page_w = 0, page_h = 0;
  Box title, main, detail;
  std::vector<std::string> title_lines;
  double scale = 0;         // of the pair
  Vec2 origin;              // the page point of the drawing's origin (y up there)
  double detail_scale = 0;  // 0: no enlarged view
  Box zone_box;             // the enlarged zone on the page
  double detail_pen = 0;    // stroke of the outlines in it, mm
};
SheetLayout LayOutSheet(const Scene& s);

OrReason<std::string> RenderSvg(const Scene& s);
OrReason<std::string> RenderPdf(const Scene& s);

}  // namespace kx
