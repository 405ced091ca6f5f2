#include "printout/printout_pdf.h"

#include <cairo-pdf.h>
#include <cairo.h>

#include <cstdio>
#include <memory>
#include <stdexcept>

#include "platform/cp437.h"
#include "printout/print_font.h"
#include "render/cairo_output.h"

namespace kx {

namespace {

void Check(cairo_status_t status) {
  if (status != CAIRO_STATUS_SUCCESS)
    throw std::runtime_error("Das PDF kann nicht erzeugt werden: " + CairoReason(status));
}

std::string Trimmed(std::string s) {
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

const PrintPage& FirstPage(const std::vector<Printout>& printouts) { return printouts.front().pages.front(); }

std::string Title(const std::vector<Printout>& printouts) {
  for (const PrintRow& row : FirstPage(printouts).rows)
    if (!row.cells.empty()) return Trimmed(RowText(row));
  return "";
}

// "Datum: 5.3.1986   Uhrzeit: 9:5" as ISO 8601, or "" when the first page
// has no such line.
std::string PrintingDate(const std::vector<Printout>& printouts) {
  for (const PrintRow& row : FirstPage(printouts).rows) {
    const std::string text = RowText(row);
    const size_t date = text.find("Datum: "), time = text.find("Uhrzeit: ");
    if (date == std::string::npos || time == std::string::npos) continue;
    int day, month, year, hour, minute;
    if (std::sscanf(text.c_str() + date, "Datum: %d.%d.%d", &day, &month, &year) != 3 ||
        std::sscanf(text.c_str() + time, "Uhrzeit: %d:%d", &hour, &minute) != 2)
      continue;
    if (day < 1 || day > 31 || month < 1 || month > 12 || year < 1 || year > 9999 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59)
      continue;
    char iso[32];
    std::snprintf(iso, sizeof iso, "%04d-%02d-%02dT%02d:%02d:00", year, month, day, hour, minute);
    return iso;
  }
  return "";
}

struct SurfaceDeleter {
  void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
struct ContextDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
};

// Cells of one width side by side: the monospaced advance equals the
// column pitch, so cairo's own glyph positions land on the columns and a
// text reader sees words and blanks as on paper.
void DrawRow(cairo_t* cr, const PrintRow& row, double baseline, double size) {
  size_t i = 0;
  int column = 0;
  while (i < row.cells.size()) {
    const bool wide = row.cells[i].wide;
    std::string run;
    const int first = column;
    for (; i < row.cells.size() && row.cells[i].wide == wide; ++i) {
      AppendUtf8(run, Cp437ToUnicode(row.cells[i].code));
      column += wide ? 2 : 1;
    }
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, wide ? 2 * size : size, size);
    cairo_set_font_matrix(cr, &m);
    cairo_move_to(cr, kLeftMargin + first * kColumnPitch, baseline);
    cairo_show_text(cr, run.c_str());
  }
}

}  // namespace

std::string PrintoutPdf(const std::vector<Printout>& printouts) {
  if (printouts.empty()) throw std::runtime_error("Kein Ausdruck vorhanden.");
  PrintFont font;
  std::string pdf;
  std::unique_ptr<cairo_surface_t, SurfaceDeleter> surface(
      cairo_pdf_surface_create_for_stream(AppendCairoBytes, &pdf, kSheetWidth, kSheetHeight));
  Check(cairo_surface_status(surface.get()));
  cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_TITLE, Title(printouts).c_str());
  if (const std::string date = PrintingDate(printouts); !date.empty())
    cairo_pdf_surface_set_metadata(surface.get(), CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
  {
    std::unique_ptr<cairo_t, ContextDeleter> cr(cairo_create(surface.get()));
    // Outline glyphs at their design advances: hinting would round the
    // advances and move the columns.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_set_font_options(cr.get(), options);
    cairo_font_options_destroy(options);
    cairo_set_font_face(cr.get(), font.face());
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    const double size = kColumnPitch / font.advance_per_em();
    for (const Printout& printout : printouts)
      for (const PrintPage& page : printout.pages) {
        for (size_t r = 0; r < page.rows.size(); ++r)
          DrawRow(cr.get(), page.rows[r], kTopMargin + r * kRowPitch + kBaseline, size);
        cairo_show_page(cr.get());
      }
    Check(cairo_status(cr.get()));
  }
  cairo_surface_finish(surface.get());
  Check(cairo_surface_status(surface.get()));
  return pdf;
}

}  // namespace kx
