// The program's short rejection: a separator in row 10, the ">>> ..." line
// in row 12, shown for 2 seconds. The hand-entered profile shift uses it,
// and so does every later step that meets accepted data without a solution
// before it leads the user back to where the value can be changed.
#pragma once

#include <string_view>

#include "platform/io.h"

namespace kx {

inline constexpr int kRejectionMs = 2000;

void ShowRejection(Io& io, std::string_view utf8);

}  // namespace kx
