// The boxed one-line input field: double lines above and below the entry
// position, up to `width` characters (codes 32..154), backspace as the only
// editing key, Enter ends. The box and the text are erased afterwards;
// returns the text (code page 437).
#pragma once

#include <string>

#include "platform/console.h"

namespace kx {

std::string InputField(Console& con, int x, int y, int width);

}  // namespace kx
