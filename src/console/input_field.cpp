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

void InputField(Console& con, GearSet& g, int x, int y, int width) {
  Edge(con, x, y - 1, width, 213, 184);
  Edge(con, x, y + 1, width, 212, 190);
  g.InBuf.clear();
  int n = 1;
  int key;
  do {
    con.GotoXY(x + n - 1, y);
    key = con.ReadKey();
    if (n <= width && key >= 32 && key <= 154) {
      con.screen().Put(std::uint8_t(key));
      g.InBuf += char(key);
      ++n;
    }
    if (n > 1 && key == kBackspace) {
      g.InBuf.pop_back();
      con.GotoXY(x, y);
      con.Write(g.InBuf);
      con.Write(" ");
      --n;
    }
  } while (key != kEnter);
  for (int row = y - 1; row <= y + 1; ++row) {
    con.GotoXY(x - 1, row);
    con.Write(std::string(size_t(width) + 2, ' '));
  }
}

}  // namespace kx
