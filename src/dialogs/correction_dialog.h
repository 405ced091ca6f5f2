// The one dialog by which the user changes the basic data: the reason of a
// rejection in row 21, a marker ">" running down the eight rows of the form
// until any key stops it, the old value in row 23, and the chosen value read
// again with its reader. The key that stops the marker is not taken: it
// becomes the first key of the reader's field.
#pragma once

#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

// Keyboard polls the marker dwells on one row.
inline constexpr long kMarkerPolls = 10001;

void RejectAndCorrect(Console& con, GearSet& g);

}  // namespace kx
