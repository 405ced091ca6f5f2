// The cases of one input, found without parsing them: JSON Lines (every
// non-blank line one case) or, when the first case does not end on its
// line, a document of one or more JSON objects spread over lines.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace kx {

struct InputRecord {
  size_t offset = 0, length = 0;
  int line = 0;  // 1-based line of its first character
};

// One past the end of the first value of `text` (after blanks), its
// brackets closed, strings and escapes respected; npos when it never closes.
size_t FirstValueEnd(std::string_view text);

// Whether the first value of `text` (after blanks) ends on its first line.
bool FirstCaseEndsOnItsLine(std::string_view text);

// The non-blank lines of `text` that end with a line end (the rest, an
// incomplete last line, is left for the next chunk unless `last`);
// `consumed` gets the bytes taken, `line` counts on.
std::vector<InputRecord> SplitLines(std::string_view text, bool last, int& line, size_t& consumed);

// The top-level values of a whole document: from each '{' (or any other
// character that starts a value) to where its brackets close, strings and
// escapes respected; a value that never closes runs to the end.
std::vector<InputRecord> SplitValues(std::string_view text);

}  // namespace kx
