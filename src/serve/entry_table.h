// What the page of the server builds its form and its result pages from,
// handed out as one JSON object, so that the page writes none of it again:
// the entry fields in the order of the screens with their labels, symbols
// and units as the screens show them and their limits for both kinds of
// pair (gear/entry_limits.h), the ways of the profile shift split, the
// reference profiles and the tolerances under their screens' titles, the
// rows of the three result pages (results/result_rows.h) with the value of
// calc's result that each field shows, the keys of the data set in
// that result (the mesh checks follow them), and the numbers of the load
// forms of the load-capacity module (loadcap/load_data_table.h).
#pragma once

#include <string>

namespace kx {

std::string EntryTableJson();

}  // namespace kx
