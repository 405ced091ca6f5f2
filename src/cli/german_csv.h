// CSV for a spreadsheet set to German: `;` between the cells and the
// decimal comma, the numbers otherwise as the plain CSV writes them, texts
// quoted as the one CSV text writer (result_writer.h) quotes them, `;`
// their separator.
#pragma once

#include <string>

namespace kx {

// The rows of plain CSV in `s` from `from` on, rewritten in place. A cell
// that the plain CSV left unquoted and that is a number takes the comma
// for its point; every other cell is a text, one quoted there quoted here.
void ToGermanCsv(std::string& s, size_t from = 0);

}  // namespace kx
