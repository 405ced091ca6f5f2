#include "cli/number_text.h"

#include <charconv>

namespace kx::number_text {

char* OtherShortest(char* p, double v) {
  // -0 is written 0: the sign of a zero is the rounding's, not the gear's.
  if (v == 0) {
    *p = '0';
    return p + 1;
  }
  return std::to_chars(p, p + 32, v).ptr;
}

char* OtherRounded(char* p, double v, int digits) {
  const double a = std::fabs(v);
  if (a >= 1e-3 && a < 1e4 && digits < 15) return std::to_chars(p, p + 32, v, std::chars_format::general, digits).ptr;
  // Rounded through the decimal form, then written as any value.
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  double back = v;
  std::from_chars(buf, r.ptr, back);
  return ShortestText(p, back);
}

char* OtherInteger(char* p, long v) { return std::to_chars(p, p + 24, v).ptr; }

}  // namespace kx::number_text
