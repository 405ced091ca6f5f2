// The report byte stream as paper shows it, and its UTF-8 text form.
//
// LayOut plays the stream as the 80-column dot-matrix printer does: code
// page 437 characters, CR back to column 1 (a lone CR overprints the same
// row; a blank leaves ink already there), LF to the next row, a character
// past column 80 wraps to the next row, SO prints the rest of the row at
// double width (each such cell takes two columns; the end of the row, DC4
// and ESC "@" end it), ESC and the byte after it drive the printer and
// print nothing, FF ends the printout. Each FF-separated part of the
// stream (a file the printouts are appended to) is one printout; a page
// that would run past kFormRows rows continues on a new page of the same
// printout.
//
// The text form has the same rows, one line each (UTF-8, LF, no trailing
// blanks), no control bytes but an FF before each printout after the first.
// A double-width cell stands there as its one character, so the title row
// reads as its 40 characters.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kx {

inline constexpr int kFormColumns = 80;
// A 12-inch form at 6 lines per inch.
inline constexpr int kFormRows = 72;

struct PrintCell {
  std::uint8_t code = ' ';  // code page 437
  bool wide = false;        // double width: two columns
};
// The cells from column 1 on, blanks included, up to the last inked cell.
struct PrintRow {
  std::vector<PrintCell> cells;
};
// Up to kFormRows rows; rows after the last inked one are dropped.
struct PrintPage {
  std::vector<PrintRow> rows;
};
struct Printout {
  std::vector<PrintPage> pages;
};

// Parts of the stream with no ink (e.g. an FF alone) give no printout.
std::vector<Printout> LayOut(std::string_view stream);

// A row's characters as UTF-8, one per cell.
std::string RowText(const PrintRow& row);
std::string PrintoutText(const std::vector<Printout>& printouts);
// PrintoutText(LayOut(stream)): the text form of a report or of Druck.prn.
std::string ReportText(std::string_view stream);

}  // namespace kx
