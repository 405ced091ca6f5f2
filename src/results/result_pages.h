// The three result pages and the pager. Each page is drawn completely from
// the data set and ends by waiting in its paging prompt; the accepted key is
// left in g.Answer (W after page 1, Z or W after pages 2 and 3).
#pragma once

#include "gear/dataset.h"
#include "platform/console.h"

namespace kx {

void ResultPage1(Console& con, GearSet& g);
void ResultPage2(Console& con, GearSet& g);
void ResultPage3(Console& con, GearSet& g);

// Pages 1, 2, 3 with W forward; Z on page 2 or page 3 goes back to page 1.
// Returns after W on page 3.
void ShowResultPages(Console& con, GearSet& g);

}  // namespace kx
