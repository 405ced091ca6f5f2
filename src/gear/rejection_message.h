// The program's short rejection: a separator in row 10, the ">>> ..." line
// in row 12, shown for 2 seconds. The hand-entered profile shift uses it,
// and so does every step that meets accepted data without a solution before
// it leads the user back to the profile shift menu.
#pragma once

#include <string_view>

#include "gear/dataset.h"
#include "platform/io.h"

namespace kx {

inline constexpr int kRejectionMs = 2000;

void ShowRejection(Io& io, std::string_view utf8);

// The rejections of the steps after the split, which send the user back to
// the profile shift menu.
void RejectTestDimensions(Io& io, int wheel);
void RejectDiameters(Io& io, const GearSet& g, int wheel);
void RejectContactRatio(Io& io);

}  // namespace kx
