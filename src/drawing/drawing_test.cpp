// The drawing files, checked by outside readers: ezdxf reads the DXF back,
// rsvg-convert and pdftoppm render SVG and PDF (the PNGs stay in the build
// tree to be looked at), pdftotext reads the title block.
#include <sys/wait.h>

#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

#include "drawing/cairo_picture.h"
#include "drawing/draw.h"
#include "drawing/scene.h"
#include "platform/cp437.h"
#include "support/computed_pairs.h"

namespace kx {
namespace {

namespace fs = std::filesystem;
using testing::Choices;
using testing::PairCase;

const PairCase kExternal{
    "helical 19/47 12 deg", {.z1 = 19, .z2 = 47, .sum_x = 0.3, .beta = 12, .mn = 3, .b = 30}, Choices(3, 0, '1', '3')};
const PairCase kInternal{"internal 20/-60", {.kind = -1, .z1 = 20, .z2 = 60, .sum_x = -0.2}, Choices(3, 0, '1', '2')};
const PairCase kInternalHelical{"internal helical 24/-71 15 deg",
                                {.kind = -1, .z1 = 24, .z2 = 71, .sum_x = -0.2, .beta = 15, .mn = 2.5},
                                Choices(3, 0, '1', '2')};
// x1 = 0.5 below xmin = 0.68: the pinion is undercut.
const PairCase kUndercut{"spur 14/40, pinion undercut", {.z1 = 14, .z2 = 40, .sum_x = 0.6}, Choices(1, 0.5, '4', '1')};

GearSet Pair(const PairCase& pc) {
  std::string error;
  GearSet g = testing::ComputedPair(pc, error);
  EXPECT_EQ(error, "");
  g.Comment = Utf8ToCp437("Prüfstück Größe Ä");
  return g;
}

std::string OutDir() {
  fs::create_directories(KX_DRAWING_OUT);
  return KX_DRAWING_OUT;
}

// Exit status and standard output of a shell command.
std::pair<int, std::string> Shell(const std::string& cmd) {
  std::string out;
  FILE* p = popen((cmd + " 2>&1").c_str(), "r");
  if (!p) return {-1, ""};
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) out.append(buf.data(), n);
  const int st = pclose(p);
  return {WIFEXITED(st) ? WEXITSTATUS(st) : -1, out};
}

// key=value lines of the reader script.
std::map<std::string, double> Values(const std::string& text) {
  std::map<std::string, double> v;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const auto eq = line.find('=');
    if (eq != std::string::npos) v[line.substr(0, eq)] = std::atof(line.c_str() + eq + 1);
  }
  return v;
}

constexpr const char* kReadDxf = R"PY(
import sys, math, ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print('audit_errors=%d' % len(auditor.errors))
print('audit_fixes=%d' % len(auditor.fixes))
msp = doc.modelspace()
polys = msp.query('LWPOLYLINE')
print('polylines=%d' % len(polys))
print('insunits=%d' % doc.header.get('$INSUNITS', 0))
p = msp.query('LWPOLYLINE[layer=="KONTUR"]')[0]
print('contours=%d' % len(msp.query('LWPOLYLINE[layer=="KONTUR"]')))
print('closed=%d' % int(p.closed))
pts = [(x, y) for x, y, *_ in p.get_points()]
print('points=%d' % len(pts))
rs = [math.hypot(x, y) for x, y in pts]
print('r_max=%.9f' % max(rs))
print('r_min=%.9f' % min(rs))
print('width=%.9f' % (max(x for x, _ in pts) - min(x for x, _ in pts)))
rims = msp.query('LWPOLYLINE[layer=="AUSSENRAND"]')
print('rims=%d' % len(rims))
for r in rims:
    print('rim_closed=%d' % int(r.closed))
    # Two half circles of bulge 1: the vertices lie on a diameter.
    (x0, y0, *_), (x1, y1, *_) = r.get_points()
    print('rim_radius=%.9f' % (math.hypot(x1 - x0, y1 - y0) / 2))
for layer in ('TEILKREIS', 'GRUNDKREIS', 'KOPFKREIS', 'FUSSKREIS'):
    circles = msp.query('CIRCLE[layer=="%s"]' % layer)
    print('circles_%s=%d' % (layer, len(circles)))
    for c in circles:
        print('radius_%s=%.9f' % (layer, c.dxf.radius))
print('lines=%d' % len(msp.query('LINE')))
print('centre_lines=%d' % len(msp.query('LINE[layer=="MITTE"]')))
)PY";

// Reads a DXF back with ezdxf: the values the script prints, and that its
// audit neither finds nor mends anything.
std::map<std::string, double> ReadDxf(const std::string& path) {
  const std::string script = OutDir() + "/read_dxf.py";
  std::ofstream(script) << kReadDxf;
  const auto [rc, text] = Shell("/usr/bin/python3 " + script + " " + path);
  EXPECT_EQ(rc, 0) << text;
  auto v = Values(text);
  EXPECT_EQ(v["audit_errors"], 0) << path;
  EXPECT_EQ(v["audit_fixes"], 0) << path;
  return v;
}

TEST(DrawingFiles, DxfReadBackByEzdxf) {
  struct Case {
    const PairCase* pair;
    int wheel;
    Thickness thickness;
    bool contour_only;
  } cases[] = {
      {&kExternal, 1, Thickness::kNominal, false}, {&kExternal, 2, Thickness::kNominal, false},
      {&kExternal, 2, Thickness::kPreCut, false},  {&kExternal, 1, Thickness::kMin, false},
      {&kInternal, 2, Thickness::kNominal, false}, {&kInternal, 2, Thickness::kMax, false},
      {&kInternal, 1, Thickness::kNominal, true},  {&kInternal, 2, Thickness::kMin, true},
  };
  for (const Case& c : cases) {
    const GearSet g = Pair(*c.pair);
    const bool ring = g.z[c.wheel] < 0;
    const std::string name = "wheel" + std::to_string(c.wheel) + (g.kind < 0 ? "_internal" : "") + "_" +
                             std::to_string(int(c.thickness)) + (c.contour_only ? "_contour" : "");
    SCOPED_TRACE(std::string(c.pair->name) + ", " + name);
    const std::string out = OutDir() + "/" + name + ".dxf";
    DrawOptions o;
    o.wheel = c.wheel;
    o.thickness = c.thickness;
    o.contour_only = c.contour_only;
    const Checked drawn = Draw(g, o, out);
    ASSERT_TRUE(drawn.ok()) << drawn.reason();
    EXPECT_FALSE(fs::exists(out + ".tmp"));
    auto v = ReadDxf(out);
    EXPECT_EQ(v["insunits"], 4);
    EXPECT_EQ(v["contours"], 1);
    EXPECT_EQ(v["closed"], 1);
    // A ring's rim closes its material 2 mn outside the root of its teeth,
    // as a polyline of its own; an external wheel has none.
    EXPECT_EQ(v["polylines"], ring ? 2 : 1);
    EXPECT_EQ(v["rims"], ring ? 1 : 0);
    const double root = ring ? v["r_max"] : v["r_min"];  // the root of the outline drawn
    if (ring) {
      EXPECT_EQ(v["rim_closed"], 1);
      EXPECT_NEAR(v["rim_radius"], root + 2 * g.mn, 1e-6);
    }
    // Extents: the tips on the tip circle (a ring's tips inside); every
    // chord within the default tolerance.
    const double ra = std::fabs(g.da[c.wheel]) / 2;
    if (!ring) {
      EXPECT_NEAR(v["r_max"], ra, 1e-6);
      EXPECT_LE(v["width"], 2 * ra + 1e-6);
      EXPECT_GE(v["width"], 2 * ra * std::cos(kPi / std::abs(g.z[c.wheel])) - 1e-6);
    } else {
      EXPECT_NEAR(v["r_min"], ra, 1e-6);
    }
    EXPECT_LT(v["points"], 200 * std::abs(g.z[c.wheel]));
    if (c.contour_only) {
      EXPECT_EQ(v["lines"], 0);
      for (const char* layer : {"TEILKREIS", "GRUNDKREIS", "KOPFKREIS", "FUSSKREIS"})
        EXPECT_EQ(v[std::string("circles_") + layer], 0) << layer;
      continue;
    }
    for (const char* layer : {"TEILKREIS", "GRUNDKREIS", "KOPFKREIS", "FUSSKREIS"})
      EXPECT_EQ(v[std::string("circles_") + layer], 1) << layer;
    // The root circle is the drawn variant's (thickness, pre-machining
    // addition), which the outline touches; the tip circle da.
    EXPECT_NEAR(v["radius_FUSSKREIS"], root, 1e-6);
    EXPECT_NEAR(v["radius_KOPFKREIS"], ra, 1e-6);
    EXPECT_EQ(v["centre_lines"], 2);
  }
}

// The line of action runs through the whole contact path of either kind of
// pair: A, C and E lie on the drawn segment, C between A and E, and the
// path is eps_alf base pitches long.
TEST(DrawingScene, LineOfActionHoldsTheWholeContactPath) {
  for (const PairCase* pc : {&kExternal, &kInternal, &kInternalHelical}) {
    SCOPED_TRACE(pc->name);
    const GearSet g = Pair(*pc);
    const auto s = PairScene(g, Thickness::kNominal, kDefaultTolerance, false);
    ASSERT_TRUE(s.ok()) << s.reason();
    const SceneLine* line = nullptr;
    for (const SceneLine& l : s->lines)
      if (l.kind == LineKind::kLineOfAction) line = &l;
    ASSERT_NE(line, nullptr);
    std::map<std::string, double> along;  // position on the segment, 0 to 1
    for (const SceneMark& m : s->marks) {
      const Vec2 d = line->b - line->a, p = m.at - line->a;
      const double t = p.Dot(d) / d.Dot(d);
      EXPECT_NEAR((p - d * t).Norm(), 0, 1e-9) << m.name << " off the line";
      EXPECT_GE(t, -1e-12) << m.name;  // an end of the path may be an end of the line
      EXPECT_LE(t, 1 + 1e-12) << m.name;
      along[m.name] = t;
    }
    ASSERT_EQ(along.size(), 3u);
    EXPECT_LT(std::min(along["A"], along["E"]), along["C"]);
    EXPECT_GT(std::max(along["A"], along["E"]), along["C"]);
    const double length = std::fabs(along["A"] - along["E"]) * (line->b - line->a).Norm();
    EXPECT_NEAR(length / (kPi * g.mt * std::cos(g.alfa_t)), g.eps_alf, 1e-9);
    const Vec2 c = {g.dw[1] / 2, 0};
    for (const SceneMark& m : s->marks) {
      if (m.name == "C") {
        EXPECT_NEAR((m.at - c).Norm(), 0, 1e-9);
      }
    }
  }
}

// The sheet: the pair centred in its cell above the title block at the
// largest standard scale that fits, the mesh zone enlarged beside it with
// about three teeth of each wheel, and at the thickness limits its outlines
// thinner than the backlash at that scale.
TEST(DrawingSheet, PairAtTheLargestStandardScaleAndTheMeshZoneEnlarged) {
  const double standard[] = {0.1, 0.2, 0.5, 1, 2, 5, 10, 20, 50, 100};
  auto next_larger = [&](double sc) {
    for (double s : standard)
      if (s > sc * 1.0001) return s;
    return 1e9;
  };
  for (const PairCase* pc : {&kExternal, &kInternal, &kUndercut}) {
    for (Thickness t : {Thickness::kNominal, Thickness::kMax, Thickness::kMin}) {
      SCOPED_TRACE(std::string(pc->name) + ", thickness " + std::to_string(int(t)));
      const GearSet g = Pair(*pc);
      const auto s = PairScene(g, t, kDefaultTolerance, false);
      ASSERT_TRUE(s.ok()) << s.reason();
      const SheetLayout l = LayOutSheet(*s);
      const double w = s->hi.x - s->lo.x, h = s->hi.y - s->lo.y;
      // Inside the sheet: the title block at the bottom, the pair and the
      // zone above it, side by side.
      EXPECT_LE(l.main.y + l.main.h, l.title.y + 1e-9);
      EXPECT_LE(l.main.x + l.main.w, l.detail.x + 1e-9);
      EXPECT_LE(l.detail.x + l.detail.w, l.page_w);
      EXPECT_LE(l.title.y + l.title.h, l.page_h);
      // The pair fits its cell and is centred in it; at the next larger
      // scale it would not fit, 6 mm clear all round, beside a zone of a
      // quarter of the width.
      const Vec2 lo{l.origin.x + l.scale * s->lo.x, l.origin.y - l.scale * s->hi.y};
      EXPECT_GE(lo.x, l.main.x);
      EXPECT_GE(lo.y, l.main.y);
      EXPECT_NEAR(lo.x - l.main.x, l.main.x + l.main.w - (lo.x + w * l.scale), 1e-9);
      EXPECT_NEAR(lo.y - l.main.y, l.main.y + l.main.h - (lo.y + h * l.scale), 1e-9);
      const double big = next_larger(l.scale);
      EXPECT_TRUE(w * big + 12 > 0.75 * (l.page_w - 16) || h * big + 12 > l.main.h) << "scale " << l.scale;
      // The zone: a square of about three pitches, as large as a standard
      // scale lets it be in its cell.
      const double pitch = 2 * kPi * (g.dw[1] / 2) / g.z[1];
      EXPECT_NEAR(2 * s->zone_half / pitch, 3, 1e-9);
      EXPECT_LE(l.zone_box.w, l.detail.w);
      EXPECT_GT(l.zone_box.w * next_larger(l.detail_scale) / l.detail_scale, l.detail.w - 12);
      if (t == Thickness::kNominal) {
        EXPECT_NEAR(s->backlash, 0, 1e-6);
        EXPECT_EQ(l.detail_pen, 0.25);  // as in the pair
      } else {
        EXPECT_GT(s->backlash, 0.02);
        EXPECT_LT(l.detail_pen, s->backlash * l.detail_scale / 2);
      }
    }
  }
}

TEST(DrawingFiles, SvgAndPdfRenderAndCarryTheTitleBlock) {
  for (const PairCase* pc : {&kExternal, &kInternal}) {
    SCOPED_TRACE(pc->name);
    const GearSet g = Pair(*pc);
    const std::string base = OutDir() + (g.kind < 0 ? "/internal" : "/external");
    for (const std::string ending : {".svg", ".pdf"}) {
      const Checked drawn = Draw(g, DrawOptions{}, base + ending);
      ASSERT_TRUE(drawn.ok()) << drawn.reason();
    }

    // True scale: width and height in mm, the viewBox in the same numbers.
    std::ifstream svg(base + ".svg");
    const std::string head((std::istreambuf_iterator<char>(svg)), std::istreambuf_iterator<char>());
    double w = 0, h = 0, vx = -1, vy = -1, vw = 0, vh = 0;
    const auto at = head.find("<svg");
    ASSERT_NE(at, std::string::npos);
    ASSERT_EQ(std::sscanf(head.c_str() + head.find("width=\"", at), "width=\"%lfmm\"", &w), 1);
    ASSERT_EQ(std::sscanf(head.c_str() + head.find("height=\"", at), "height=\"%lfmm\"", &h), 1);
    ASSERT_EQ(
        std::sscanf(head.c_str() + head.find("viewBox=\"", at), "viewBox=\"%lf %lf %lf %lf\"", &vx, &vy, &vw, &vh), 4);
    EXPECT_EQ(vx, 0);
    EXPECT_EQ(vy, 0);
    EXPECT_NEAR(vw, w, 1e-3);
    EXPECT_NEAR(vh, h, 1e-3);
    // The pair with its circles fits: at least the two tip circles across.
    EXPECT_GT(w, std::fabs(g.a) + g.da[1] / 2);

    auto [rc, out] = Shell("rsvg-convert -w 900 " + base + ".svg -o " + base + "_svg.png");
    EXPECT_EQ(rc, 0) << out;
    std::tie(rc, out) = Shell("pdftoppm -png -r 60 -singlefile " + base + ".pdf " + base + "_pdf");
    EXPECT_EQ(rc, 0) << out;
    for (const char* png : {"_svg.png", "_pdf.png"}) EXPECT_GT(fs::file_size(base + png), 5000u) << png;

    std::tie(rc, out) = Shell("pdftotext -layout " + base + ".pdf -");
    ASSERT_EQ(rc, 0) << out;
    EXPECT_NE(out.find("Prüfstück Größe Ä"), std::string::npos) << out;
    EXPECT_NE(out.find("Maßstab"), std::string::npos);
    EXPECT_NE(out.find("z = " + std::to_string(g.z[1]) + " / " + std::to_string(g.z[2])), std::string::npos);
    if (g.kind < 0) {
      EXPECT_NE(out.find("Fußrundung 0.2·mn angenommen"), std::string::npos);
    }
    EXPECT_NE(out.find("Eingriffszone"), std::string::npos);
    std::tie(rc, out) = Shell("pdffonts " + base + ".pdf");
    EXPECT_NE(out.find("yes"), std::string::npos) << "font embedded: " << out;
  }
}

// Every kind of sheet rendered, to be looked at in the build tree
// (drawings/sheet_*.png): external and internal, spur and helical, a
// pinion with undercut, at the nominal and the smallest thickness.
TEST(DrawingFiles, EverySheetRenders) {
  for (const PairCase* pc : {&kExternal, &kInternal, &kInternalHelical, &kUndercut}) {
    for (Thickness t : {Thickness::kNominal, Thickness::kMin}) {
      SCOPED_TRACE(std::string(pc->name) + ", thickness " + std::to_string(int(t)));
      const GearSet g = Pair(*pc);
      std::string name = pc->name;
      for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      const std::string base = OutDir() + "/sheet_" + name + (t == Thickness::kMin ? "_min" : "");
      DrawOptions o;
      o.thickness = t;
      const Checked drawn = Draw(g, o, base + ".pdf");
      ASSERT_TRUE(drawn.ok()) << drawn.reason();
      const auto [rc, out] = Shell("pdftoppm -png -r 100 -singlefile " + base + ".pdf " + base);
      EXPECT_EQ(rc, 0) << out;
      EXPECT_GT(fs::file_size(base + ".png"), 20000u);
    }
  }
}

TEST(DrawingEntry, RefusesWhatItCannotDrawAndLeavesNoFile) {
  const GearSet g = Pair(kExternal);  // profile I on wheel 1: no allowance
  const std::string dir = OutDir();
  struct Case {
    std::string path;
    DrawOptions o;
    const char* says;
  };
  DrawOptions wheel3, precut, coarse, fine;
  wheel3.wheel = 3;
  precut.thickness = Thickness::kPreCut;
  coarse.tolerance = 1;
  fine.tolerance = 0;
  const Case cases[] = {
      {dir + "/x.png", {}, "Zeichnungsformat"},
      {dir + "/x", {}, "Zeichnungsformat"},
      {dir + "/x.dxf", wheel3, "Rad 3"},
      {dir + "/x.dxf", precut, "Bearbeitungszugabe"},
      {dir + "/x.svg", coarse, "Sehnentoleranz"},
      {dir + "/x.svg", fine, "Sehnentoleranz"},
      {dir + "/fehlt/x.dxf", {}, "nicht geschrieben"},
      {dir + "/fehlt/x.svg", {}, "nicht geschrieben"},
      {dir + "/fehlt/x.pdf", {}, "nicht geschrieben"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    fs::remove(c.path);
    const Checked drawn = Draw(g, c.o, c.path);
    ASSERT_FALSE(drawn.ok());
    EXPECT_NE(drawn.reason().find(c.says), std::string::npos) << drawn.reason();
    EXPECT_FALSE(fs::exists(c.path));
    EXPECT_FALSE(fs::exists(c.path + ".tmp"));
  }
  // Wheel 2 has profile III: its pre-cut outline exists.
  DrawOptions pre2;
  pre2.wheel = 2;
  pre2.thickness = Thickness::kPreCut;
  const Checked drawn = Draw(g, pre2, dir + "/wheel2_precut.dxf");
  EXPECT_TRUE(drawn.ok()) << drawn.reason();
  ReadDxf(dir + "/wheel2_precut.dxf");
  // A data set without a calculation (a cold start) is refused, not drawn.
  EXPECT_FALSE(Draw(GearSet{}, DrawOptions{}, dir + "/empty.svg").ok());
  EXPECT_FALSE(fs::exists(dir + "/empty.svg"));
}

}  // namespace
}  // namespace kx
