#include "cli/input_records.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kx {
namespace {

struct Piece {
  std::string text;
  int line;
  bool too_long = false;
  bool operator==(const Piece&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Piece& p) {
  return os << p.line << ":" << (p.too_long ? "<too long>" : p.text);
}

// The records of `input` handed to the splitter `step` bytes at a time,
// as the reader of a pipe would.
std::vector<Piece> Split(const std::string& input, size_t step, size_t cap = kMaxCaseBytes, bool* gave_up = nullptr) {
  CaseSplitter splitter(cap);
  std::vector<Piece> out;
  std::string buf;
  size_t at = 0;
  for (bool last = false; !last;) {
    const size_t n = std::min(step, input.size() - at);
    buf += input.substr(at, n);
    at += n;
    last = n == 0;
    size_t consumed = 0;
    for (const InputRecord& r : splitter.Split(buf, last, consumed))
      out.push_back({r.too_long ? "" : buf.substr(r.offset, r.length), r.line, r.too_long});
    buf.erase(0, consumed);
    if (splitter.given_up()) break;
  }
  if (gave_up) *gave_up = splitter.given_up();
  return out;
}

// What counts as a case never depends on whether an earlier one parses: a
// broken value costs itself, and the next case begins at the next line
// that begins with '{'.
TEST(CaseSplitter, ABrokenValueCostsItselfAlone) {
  const std::string good = R"({"z":[1,2],"s":"a}b\"{"})";
  struct Row {
    std::string input;
    std::vector<Piece> expect;
  } rows[] = {
      // JSON Lines, blank lines between.
      {good + "\n\n  " + good + "\r\n", {{good, 1}, {good, 3}}},
      // A document: a case over lines, then one indented.
      {"{\n  \"z\": [1,\n 2]\n}\n  {\"a\":1}", {{"{\n  \"z\": [1,\n 2]\n}", 1}, {"{\"a\":1}", 5}}},
      // Several on one line.
      {good + " " + good + "\n", {{good, 1}, {good, 1}}},
      // Never closes: ends before the next line that begins with '{'.
      {"{\"kind\":\"A\", \"z\":[20,\n" + good, {{"{\"kind\":\"A\", \"z\":[20,", 1}, {good, 2}}},
      // A string that never ends.
      {"{\"a\":\"x\n" + good, {{"{\"a\":\"x", 1}, {good, 2}}},
      // One bracket too many, text after the case, no object at all: the
      // rest up to the next case belongs to the broken one.
      {"{\"z\":[1]]}\n\"x\"\n" + good, {{"{\"z\":[1]]}\n\"x\"", 1}, {good, 3}}},
      {"{\"a\":1} x\n" + good, {{"{\"a\":1} x", 1}, {good, 2}}},
      {"42\n[1,\n2]\n \t" + good, {{"42\n[1,\n2]", 1}, {good, 4}}},
      // An open case at the end of the input.
      {good + "\n{\"a\":", {{good, 1}, {"{\"a\":", 2}}},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Split(r.input, r.input.size()), r.expect) << r.input;
    // The same however the pieces fall.
    for (size_t step : {1, 2, 7}) EXPECT_EQ(Split(r.input, step), r.expect) << r.input << " in pieces of " << step;
  }
}

// A case longer than the cap is refused as one case, unread; the input
// goes on at the next case, unless no line end comes within the cap.
TEST(CaseSplitter, TheCapBoundsACaseAndALine) {
  const std::string good = R"({"a":1})";
  bool gave_up = false;
  const std::string long_line = "{\"a\":\"" + std::string(100, 'x') + "\"}";
  EXPECT_EQ(Split(long_line + "\n" + good + "\n", 5, 64, &gave_up), (std::vector<Piece>{{"", 1, true}, {good, 2}}));
  EXPECT_FALSE(gave_up);
  // A case over many short lines.
  std::string lines = "{\n";
  for (int n = 0; n < 40; ++n) lines += "\"a\":1,\n";
  EXPECT_EQ(Split(lines + "}\n" + good, 3, 64, &gave_up), (std::vector<Piece>{{"", 1, true}, {good, 43}}));
  EXPECT_FALSE(gave_up);
  // Bytes without a line end (/dev/zero): given up after twice the cap.
  EXPECT_EQ(Split(std::string(1000, '\0') + "\n" + good, 16, 64, &gave_up), (std::vector<Piece>{{"", 1, true}}));
  EXPECT_TRUE(gave_up);
}

// A long case is scanned many bytes at a time: wherever a quote, an escape,
// a bracket in a string or a line end falls within those bytes, the cases
// are what the brackets say.
TEST(CaseSplitter, LongCasesSplitAsTheirBracketsSay) {
  const std::string good = R"({"a":1})";
  for (size_t shift = 0; shift < 140; ++shift) {
    const std::string x(shift, 'x');
    // Escaped quotes and backslashes, brackets inside strings, a backslash
    // outside one, nesting: one value, then another on the same line.
    const std::string value = "{\"s\":\"" + x + "\\\"}]\\\\\",\"t\":[{\"u\":\"{[\"},[" + x + "\\]],\"v\":\"" + x +
                              "\\u005c\",\"w\":{\"y\":[[\"" + x + "]\"]]}}";
    const std::string over_lines = "{\"z\":[" + x + ",\n2,{\"q\":\"\\\\\"}],\n\"e\":\"" + x + "\"\n}";
    struct Row {
      std::string input;
      std::vector<Piece> expect;
    } rows[] = {
        {value + value + "\n" + good, {{value, 1}, {value, 1}, {good, 2}}},
        {over_lines + "\n" + value, {{over_lines, 1}, {value, 5}}},
        // A string broken by a line end, right after an escape or not.
        {"{\"s\":\"" + x + "\\\n" + good, {{"{\"s\":\"" + x + "\\", 1}, {good, 2}}},
        {"{\"s\":\"" + x + "\n" + value, {{"{\"s\":\"" + x, 1}, {value, 2}}},
        // Closes too early: the rest of the line belongs to the broken case.
        {"{\"s\":\"" + x + "\"}]}" + x + "\n" + good, {{"{\"s\":\"" + x + "\"}]}" + x, 1}, {good, 2}}},
    };
    for (const Row& r : rows) {
      EXPECT_EQ(Split(r.input, r.input.size()), r.expect) << r.input;
      for (size_t step : {1, 7, 64}) EXPECT_EQ(Split(r.input, step), r.expect) << r.input << " in pieces of " << step;
    }
    // A case at the cap, followed by the next: the same whole and byte by
    // byte; one byte more is too long, one less fits.
    const std::string at_cap = value + "\n" + value + "\n" + good;
    EXPECT_EQ(Split(at_cap, at_cap.size(), value.size()), Split(at_cap, 1, value.size())) << at_cap;
    EXPECT_EQ(Split(at_cap, at_cap.size(), value.size() - 1),
              (std::vector<Piece>{{"", 1, true}, {"", 2, true}, {good, 3}}));
    EXPECT_EQ(Split(at_cap, at_cap.size(), value.size() + 1), (std::vector<Piece>{{value, 1}, {value, 2}, {good, 3}}));
    // The cap falls anywhere within the scan of a long string.
    const std::string too_long = "{\"s\":\"" + std::string(150 + shift, 'x') + "\"}";
    EXPECT_EQ(Split(too_long + "\n" + good, too_long.size(), 100 + shift),
              (std::vector<Piece>{{"", 1, true}, {good, 2}}));
  }
}

}  // namespace
}  // namespace kx
