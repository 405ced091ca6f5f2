#include "support/screen_text.h"

#include <sstream>
#include <vector>

namespace kx::testing {

namespace {
std::vector<std::string> Rows(const std::string& text) {
  std::vector<std::string> rows;
  std::istringstream in(text);
  for (std::string row; std::getline(in, row);) rows.push_back(row);
  return rows;
}
}  // namespace

std::string ScreenText(const Screen& s) {
  std::string text, blank_rows;
  for (int r = 1; r <= kRows; ++r) {
    const std::string row = s.RowText(r);
    if (row.empty()) {
      blank_rows += "\n";
      continue;
    }
    text += blank_rows + row + "\n";
    blank_rows.clear();
  }
  return text;
}

::testing::AssertionResult ScreenIs(const Screen& s, const std::string& expected) {
  const std::string actual = ScreenText(s);
  if (actual == expected) return ::testing::AssertionSuccess();
  const std::vector<std::string> a = Rows(actual), e = Rows(expected);
  auto result = ::testing::AssertionFailure() << "screen differs:\n";
  for (size_t r = 0; r < std::max(a.size(), e.size()); ++r) {
    const std::string ar = r < a.size() ? a[r] : "", er = r < e.size() ? e[r] : "";
    result << (ar == er ? "   " : "!! ") << (r + 1 < 10 ? " " : "") << r + 1 << " |" << ar << "\n";
    if (ar != er) result << "   want |" << er << "\n";
  }
  return result;
}

::testing::AssertionResult ScreenIs(const Screen& s, const std::vector<std::string>& rows) {
  std::string text, blank_rows;
  for (const std::string& row : rows) {
    if (row.empty()) {
      blank_rows += "\n";
      continue;
    }
    text += blank_rows + row + "\n";
    blank_rows.clear();
  }
  return ScreenIs(s, text);
}

}  // namespace kx::testing
