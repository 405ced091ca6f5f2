#include "dialogs/rejection_dialog.h"

#include "console/screen_pieces.h"

namespace kx {

void ShowRejection(Io& io, std::string_view utf8) {
  io.con.GotoXY(1, 10);
  SeparatorLine(io.con);
  io.con.GotoXY(1, 12);
  WriteText(io.con, utf8);
  io.con.ClrEol();
  io.con.Present();  // the wait is no key wait, so the screen is shown first
  io.clock.Sleep(kRejectionMs);
}

}  // namespace kx
