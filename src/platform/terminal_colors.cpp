#include "platform/terminal_colors.h"

namespace kx {

namespace {

// DOS base colour -> curses colour number (COLOR_BLACK .. COLOR_WHITE).
constexpr short kCursesBase[8] = {
    0,  // black      -> COLOR_BLACK
    4,  // blue       -> COLOR_BLUE
    2,  // green      -> COLOR_GREEN
    6,  // cyan       -> COLOR_CYAN
    1,  // red        -> COLOR_RED
    5,  // magenta    -> COLOR_MAGENTA
    3,  // brown      -> COLOR_YELLOW
    7,  // light grey -> COLOR_WHITE
};

}  // namespace

TerminalStyle StyleForDosColors(int dos_fg, int dos_bg, int colors) {
  TerminalStyle st;
  const bool bright_fg = (dos_fg & 8) != 0;
  const bool bright_bg = (dos_bg & 8) != 0;
  if (colors < 8) {
    st.bold = bright_fg;
    st.reverse = (dos_bg & 7) != 0 || bright_bg;
    return st;
  }
  st.fg = kCursesBase[dos_fg & 7];
  st.bg = kCursesBase[dos_bg & 7];
  if (colors >= 16) {
    if (bright_fg) st.fg += 8;
    if (bright_bg) st.bg += 8;
  } else {
    st.bold = bright_fg;
  }
  return st;
}

}  // namespace kx
