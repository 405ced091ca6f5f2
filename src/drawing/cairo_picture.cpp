#include "drawing/cairo_picture.h"

#include <cairo-pdf.h>
#include <cairo-svg.h>
#include <cairo.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>

#include "gear/numeric.h"
#include "platform/abnormal_end.h"
#include "render/cairo_output.h"

namespace kx {
namespace {

constexpr double kMargin = 8;      // mm
constexpr double kTextHeight = 3;  // mm on paper
constexpr double kLineGap = 1.6;   // line pitch in text heights
constexpr double kPtPerMm = 72 / 25.4;
constexpr double kPen = 0.25;  // mm on paper, the outlines of the sheet
// The standard scales of technical drawings, largest first; the pair is
// drawn at most 10:1, the mesh zone as large as it fits.
constexpr double kScales[] = {100, 50, 20, 10, 5, 2, 1, 0.5, 0.2, 0.1, 0.05, 0.02, 0.01, 0.005, 0.002, 0.001};
constexpr double kLargestMainScale = 10;

void SelectFont(cairo_t* cr, double size) {
  cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
  cairo_set_font_size(cr, size);
}

// Width of the widest title line at text height 1.
double TitleWidth(const Scene& s) {
  cairo_surface_t* probe = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
  cairo_t* cr = cairo_create(probe);
  SelectFont(cr, 1);
  double w = 0;
  for (const std::string& line : s.title) {
    cairo_text_extents_t e;
    cairo_text_extents(cr, line.c_str(), &e);
    w = std::max(w, e.x_advance);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(probe);
  return w;
}

void SetStyle(cairo_t* cr, LineKind k, double pen) {
  static const double dash_dot[] = {8, 1.5, 1, 1.5};
  static const double dashed[] = {3, 1.5};
  cairo_set_dash(cr, nullptr, 0, 0);
  cairo_set_line_width(cr, pen * 0.5);
  switch (k) {
    case LineKind::kReference: {
      double d[4];
      for (int i = 0; i < 4; ++i) d[i] = dash_dot[i] * pen * 2;
      cairo_set_dash(cr, d, 4, 0);
      cairo_set_source_rgb(cr, 0.1, 0.1, 0.1);
      break;
    }
    case LineKind::kWorkingPitch: {
      double d[4];
      for (int i = 0; i < 4; ++i) d[i] = dash_dot[i] * pen * 2;
      cairo_set_dash(cr, d, 4, 0);
      cairo_set_source_rgb(cr, 0.0, 0.3, 0.8);
      break;
    }
    case LineKind::kBase: {
      double d[2] = {dashed[0] * pen * 2, dashed[1] * pen * 2};
      cairo_set_dash(cr, d, 2, 0);
      cairo_set_source_rgb(cr, 0.0, 0.55, 0.2);
      break;
    }
    case LineKind::kTip:
    case LineKind::kRoot: cairo_set_source_rgb(cr, 0.55, 0.55, 0.55); break;
    case LineKind::kLineOfAction:
      cairo_set_line_width(cr, pen * 0.8);
      cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
      break;
    case LineKind::kCentre: cairo_set_source_rgb(cr, 0, 0, 0); break;
    case LineKind::kForm:
      cairo_set_line_width(cr, pen * 0.8);
      cairo_set_source_rgb(cr, 0.9, 0.45, 0.0);
      break;
  }
}

// Draws the scene with drawing point (x, y) at page (ox + k x, oy - k y);
// pen is the line width unit in page units, outline_pen the stroke of the
// tooth outlines.
void Render(cairo_t* cr, const Scene& s, double k, double ox, double oy, double pen, double outline_pen,
            bool names = true) {
  auto page = [&](Vec2 p) { return Vec2{ox + k * p.x, oy - k * p.y}; };
  static const double kFill[2][3] = {{0.80, 0.87, 0.95}, {0.97, 0.88, 0.76}};
  for (std::size_t w = 0; w < s.outlines.size(); ++w) {
    const Polyline& o = s.outlines[w];
    cairo_new_path(cr);
    for (std::size_t j = 0; j < o.size(); ++j) {
      const Vec2 p = page(o[j]);
      j == 0 ? cairo_move_to(cr, p.x, p.y) : cairo_line_to(cr, p.x, p.y);
    }
    cairo_close_path(cr);
    if (w < s.rims.size() && s.rims[w].radius > 0) {
      const Vec2 c = page(s.rims[w].centre);
      cairo_new_sub_path(cr);
      cairo_arc(cr, c.x, c.y, k * s.rims[w].radius, 0, 2 * kPi);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    } else {
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    cairo_set_source_rgb(cr, kFill[w % 2][0], kFill[w % 2][1], kFill[w % 2][2]);
    cairo_fill_preserve(cr);
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, outline_pen);
    cairo_stroke(cr);
  }
  for (const SceneCircle& c : s.circles) {
    SetStyle(cr, c.kind, pen);
    const Vec2 p = page(c.centre);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, k * c.radius, 0, 2 * kPi);
    cairo_stroke(cr);
  }
  for (const SceneLine& l : s.lines) {
    SetStyle(cr, l.kind, pen);
    const Vec2 a = page(l.a), b = page(l.b);
    cairo_move_to(cr, a.x, a.y);
    cairo_line_to(cr, b.x, b.y);
    cairo_stroke(cr);
  }
  cairo_set_dash(cr, nullptr, 0, 0);
  SelectFont(cr, 10 * pen);
  for (const SceneMark& m : s.marks) {
    const Vec2 p = page(m.at);
    cairo_set_source_rgb(cr, 0.85, 0.1, 0.1);
    cairo_new_path(cr);
    cairo_arc(cr, p.x, p.y, 2.5 * pen, 0, 2 * kPi);
    cairo_fill(cr);
    if (!names) continue;
    // The names stand on the pinion's side of the line, clear of the dot.
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_move_to(cr, p.x - 10 * pen, p.y - 3 * pen);
    cairo_show_text(cr, m.name.c_str());
  }
}

void RenderTitle(cairo_t* cr, const std::vector<std::string>& lines, double x, double y, double h) {
  cairo_set_source_rgb(cr, 0, 0, 0);
  SelectFont(cr, h);
  for (const std::string& line : lines) {
    y += h * kLineGap;
    cairo_move_to(cr, x, y);
    cairo_show_text(cr, line.c_str());
  }
}

// The bytes the surface wrote into `bytes`, once it is finished.
OrReason<std::string> Finish(cairo_surface_t* surface, cairo_t* cr, std::string& bytes) {
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t st = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (st != CAIRO_STATUS_SUCCESS) return Refusal{"Zeichnung nicht erzeugt (" + CairoReason(st) + ")"};
  return std::move(bytes);
}

std::string ScaleName(double scale) {
  char label[32];
  if (scale >= 1)
    std::snprintf(label, sizeof label, "%g:1", scale);
  else
    std::snprintf(label, sizeof label, "1:%g", 1 / scale);
  return label;
}

}  // namespace

OrReason<std::string> RenderSvg(const Scene& s) {
  const double w_draw = s.hi.x - s.lo.x, h_draw = s.hi.y - s.lo.y;
  const bool text = !s.contour_only;
  const double title_h = text ? s.title.size() * kTextHeight * kLineGap + kTextHeight : 0;
  const double width = std::max(w_draw, text ? TitleWidth(s) * kTextHeight : 0) + 2 * kMargin;
  const double height = h_draw + title_h + 2 * kMargin;
  std::string bytes;
  // With mm as the document unit, cairo writes width and height in mm and
  // a viewBox of the same numbers: one user unit is one millimetre.
  cairo_surface_t* surface = cairo_svg_surface_create_for_stream(AppendCairoBytes, &bytes, width, height);
  cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_MM);
  cairo_t* cr = cairo_create(surface);
  const double pen = std::clamp(std::max(w_draw, h_draw) / 600, 0.05, 0.35);
  Render(cr, s, 1, kMargin - s.lo.x, kMargin + s.hi.y, pen, pen);
  if (text) RenderTitle(cr, s.title, kMargin, kMargin + h_draw + kTextHeight, kTextHeight);
  return Finish(surface, cr, bytes);
}

SheetLayout LayOutSheet(const Scene& s) {
  SheetLayout l;
  const bool zone = s.zone_half > 0;
  l.title_lines = s.title;
  l.title_lines.push_back("");  // the scales, below
  const double text_w = TitleWidth(s) * kTextHeight;
  // A4 landscape, A3 when the title block needs it.
  l.page_w = 297, l.page_h = 210;
  if (text_w + 2 * kMargin + 2 * kTextHeight > l.page_w) l.page_w = 420, l.page_h = 297;
  const double inner_w = l.page_w - 2 * kMargin, inner_h = l.page_h - 2 * kMargin;
  const double title_h = l.title_lines.size() * kTextHeight * kLineGap + kTextHeight;
  l.title = {kMargin, l.page_h - kMargin - title_h, inner_w, title_h};
  const double area_h = inner_h - title_h;
  const double pad = 2 * kTextHeight;  // room for a caption and the frame
  // The pair at the largest scale that leaves the mesh zone a square of at
  // least a quarter of the width; the zone takes what the pair leaves.
  const double min_side = zone ? std::min(area_h, 0.25 * inner_w) : 0;
  const double w_draw = s.hi.x - s.lo.x, h_draw = s.hi.y - s.lo.y;
  l.scale = kScales[std::size(kScales) - 1];
  for (double sc : kScales) {
    if (sc <= kLargestMainScale && w_draw * sc + 2 * pad <= inner_w - min_side && h_draw * sc + 2 * pad <= area_h) {
      l.scale = sc;
      break;
    }
  }
  const double side = zone ? std::clamp(inner_w - (w_draw * l.scale + 2 * pad), min_side, area_h) : 0;
  l.main = {kMargin, kMargin, inner_w - side, area_h};
  if (zone) l.detail = {kMargin + inner_w - side, kMargin, side, area_h};
  // Centred in its cell.
  l.origin = {l.main.x + (l.main.w - w_draw * l.scale) / 2 - s.lo.x * l.scale,
              l.main.y + (l.main.h - h_draw * l.scale) / 2 + s.hi.y * l.scale};
  std::string scales = "Maßstab " + ScaleName(l.scale);
  if (zone) {
    const double room = side - 2 * pad;
    l.detail_scale = kScales[std::size(kScales) - 1];
    for (double sc : kScales) {
      if (2 * s.zone_half * sc <= room) {
        l.detail_scale = sc;
        break;
      }
    }
    const double w = 2 * s.zone_half * l.detail_scale;
    l.zone_box = {l.detail.x + (l.detail.w - w) / 2, l.detail.y + (l.detail.h - w) / 2, w, w};
    // The gap of the backlash stays open between the strokes of both flanks.
    l.detail_pen = kPen;
    // (At the nominal thickness the backlash is 0 up to rounding.)
    if (s.backlash > 1e-4) l.detail_pen = std::clamp(0.4 * s.backlash * l.detail_scale, 0.01, kPen);
    scales += "   Eingriffszone (rechts) " + ScaleName(l.detail_scale);
  }
  l.title_lines.back() = scales;
  return l;
}

OrReason<std::string> RenderPdf(const Scene& s) {
  const SheetLayout l = LayOutSheet(s);
  std::string bytes;
  cairo_surface_t* surface =
      cairo_pdf_surface_create_for_stream(AppendCairoBytes, &bytes, l.page_w * kPtPerMm, l.page_h * kPtPerMm);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kPtPerMm, kPtPerMm);  // page units: mm
  auto frame = [cr](const Box& b, double width) {
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_set_line_width(cr, width);
    cairo_rectangle(cr, b.x, b.y, b.w, b.h);
    cairo_stroke(cr);
  };
  // At the pair's scale A, C and E lie too close for their names.
  Render(cr, s, l.scale, l.origin.x, l.origin.y, kPen, kPen, l.detail_scale == 0);
  if (l.detail_scale > 0) {
    // Where the zone lies in the pair, and the zone itself, clipped to its
    // square.
    const double k = l.scale, half = s.zone_half;
    frame({l.origin.x + k * (s.zone_centre.x - half), l.origin.y - k * (s.zone_centre.y + half), 2 * k * half,
           2 * k * half},
          0.2);
    cairo_save(cr);
    cairo_rectangle(cr, l.zone_box.x, l.zone_box.y, l.zone_box.w, l.zone_box.h);
    cairo_clip(cr);
    const double kd = l.detail_scale;
    Render(cr, s, kd, l.zone_box.x + l.zone_box.w / 2 - kd * s.zone_centre.x,
           l.zone_box.y + l.zone_box.h / 2 + kd * s.zone_centre.y, kPen, l.detail_pen);
    cairo_restore(cr);
    frame(l.zone_box, 0.35);
    cairo_set_source_rgb(cr, 0, 0, 0);
    SelectFont(cr, kTextHeight);
    cairo_move_to(cr, l.zone_box.x, l.zone_box.y - kTextHeight / 2);
    cairo_show_text(cr, ("Eingriffszone " + ScaleName(kd)).c_str());
  }
  frame({kMargin, kMargin, l.page_w - 2 * kMargin, l.page_h - 2 * kMargin}, 0.5);
  frame(l.title, 0.5);
  RenderTitle(cr, l.title_lines, l.title.x + kTextHeight, l.title.y, kTextHeight);
  return Finish(surface, cr, bytes);
}

}  // namespace kx
