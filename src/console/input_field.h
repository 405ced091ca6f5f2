// The boxed one-line input field: double lines above and below the entry
// position, up to `width` characters (codes 32..154), backspace as the only
// editing key, Enter ends. The box and the text are erased afterwards; the
// text is left in g.InBuf.
#pragma once

#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

void InputField(Console& con, GearSet& g, int x, int y, int width);

}  // namespace kx
