// The printer: a byte sink that takes one whole printout at a time.
#pragma once

#include <string>
#include <string_view>

#include "gear/or_reason.h"

namespace kx {

class Printer {
 public:
  virtual ~Printer() = default;
  // Hands one complete printout (code page 437 with ESC/P controls) on.
  // Never throws: a printout that cannot reach a printer is kept elsewhere.
  // Says no when the user must be told that it reached no printer
  // (refused, or kept nowhere), with a one-line German report for the
  // screen: why, and where the printout is, if anywhere.
  virtual Checked Print(std::string_view job) = 0;
  // The file that the last printout Print took was kept in instead of a
  // printer, with no spooler installed ("" when a printer got it), so
  // that the screen can say where it is.
  virtual std::string KeptIn() const { return ""; }
};

}  // namespace kx
