#include "gear/rejection_message.h"

#include <string>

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

void RejectTestDimensions(Io& io, int wheel) {
  ShowRejection(io, ">>> Prüfmaße an Rad " + std::to_string(wheel) + " nicht berechenbar, x-1 bzw. x-2 ändern!");
}

void RejectDiameters(Io& io, const GearSet& g, int wheel) {
  // The tip circle of an external wheel, the root circle of a ring.
  ShowRejection(io, std::string(g.d[wheel] > 0 ? ">>> Kopfkreis" : ">>> Fußkreis") + " an Rad " +
                        std::to_string(wheel) + " innerhalb des Grundkreises, x-1 bzw. x-2 ändern!");
}

void RejectContactRatio(Io& io) {
  ShowRejection(io, ">>> Kopfkreis innerhalb des Grundkreises, x-1 bzw. x-2 ändern!");
}

}  // namespace kx
