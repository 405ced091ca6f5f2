// The 80 x 25 text screen as a plain value: a grid of cells (code page 437
// byte, text and background colour) and a cursor, with the semantics the
// screens rely on: writing in column 80 wraps to column 1 of the next row,
// a line end moves to column 1 of the next row, writing past the last row
// scrolls, clear-to-end-of-line and clear-screen use the current colours.
// Positions are (column, row) from (1, 1).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kx {

inline constexpr int kCols = 80;
inline constexpr int kRows = 25;

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  bool operator==(const Cell&) const = default;
};

class Screen {
 public:
  Screen();

  void GotoXY(int col, int row);
  void SetColors(int fg, int bg);
  void Put(std::uint8_t ch);           // one code page 437 character
  void Write(std::string_view cp437);  // characters in code page 437
  void LineEnd();                      // CR LF
  void ClrEol();
  void ClrScr();

  int col() const { return col_; }
  int row() const { return row_; }
  int fg() const { return fg_; }
  int bg() const { return bg_; }
  const Cell& at(int col, int row) const { return cells_[row - 1][col - 1]; }

  // Row contents as code page 437 bytes (80 of them) and as UTF-8 without
  // trailing blanks, for tests and the terminal.
  std::string RowBytes(int row) const;
  std::string RowText(int row) const;

 private:
  void NextRow();
  std::array<std::array<Cell, kCols>, kRows> cells_;
  int col_ = 1, row_ = 1;
  int fg_ = 7, bg_ = 0;
};

}  // namespace kx
