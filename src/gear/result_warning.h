// A finding about a result that the result itself does not show: the notes
// of the result pages and those of the mesh checks, as the command line
// lists them. A fixed key (the value it is about, or the finding's name),
// the wheel it concerns (0 for the pair) and the German text (UTF-8).
#pragma once

#include <string>

namespace kx {

struct ResultWarning {
  std::string key;
  int wheel = 0;
  std::string text;
};

}  // namespace kx
