#include "console/input_field.h"

#include "console/screen_pieces.h"

namespace kx {

namespace {
void Edge(Console& con, int x, int y, int width, std::uint8_t left, std::uint8_t right) {
  con.GotoXY(x - 1, y);
  con.screen().Put(left);
  for (int i = 0; i < width; ++i) con.screen().Put(205);
  con.screen().Put(right);
}
}  // namespace

std::string InputField(Console& con, int x, int y, int width) {
  Edge(con, x, y - 1, width, 213, 184);
  Edge(con, x, y + 1, width, 212, 190);
  std::string text;
  int n = 1;
  int key;
  do {
    con.GotoXY(x + n - 1, y);
    key = con.ReadKey();
    if (n <= width && key >= 32 && key <= 154) {
      con.screen().Put(std::uint8_t(key));
      text += char(key);
      ++n;
    }
    if (n > 1 && key == kBackspace) {
      text.pop_back();
      con.GotoXY(x, y);
      con.Write(text);
      con.Write(" ");
      --n;
    }
  } while (key != kEnter);
  for (int row = y - 1; row <= y + 1; ++row) {
    con.GotoXY(x - 1, row);
    con.Write(std::string(size_t(width) + 2, ' '));
  }
  return text;
}

}  // namespace kx
