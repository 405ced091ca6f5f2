// The typeface of the PDF printout: DejaVu Sans Mono (Debian's
// fonts-dejavu-core), found through fontconfig or at its Debian path. It is
// taken only when it has a glyph for every printable code page 437
// character, so that no umlaut, Σ or box character of a report is lost.
#pragma once

#include <cairo.h>

#include <string>

namespace kx {

class PrintFont {
 public:
  // Throws std::runtime_error with a German message when no such font is
  // installed or it lacks a character.
  PrintFont();
  ~PrintFont();
  PrintFont(const PrintFont&) = delete;
  PrintFont& operator=(const PrintFont&) = delete;

  cairo_font_face_t* face() const { return face_; }
  const std::string& file() const { return file_; }
  // The advance of every glyph, as a fraction of the font size.
  double advance_per_em() const { return advance_per_em_; }

 private:
  cairo_font_face_t* face_ = nullptr;
  std::string file_;
  double advance_per_em_ = 0;
};

}  // namespace kx
