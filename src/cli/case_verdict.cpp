#include "cli/case_verdict.h"

#include <utility>

namespace kx {

CaseVerdict JsonVerdict(int line, int column, std::string message) {
  CaseVerdict v;
  v.ok = false;
  v.step = "json";
  v.line = line;
  v.column = column;
  v.message = std::move(message);
  return v;
}

}  // namespace kx
