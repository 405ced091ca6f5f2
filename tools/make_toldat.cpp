// Writes Tol.Dat from the readable DIN 3967 table: 20 rows of 11 values in
// the order of the table file (letters a..g, then series 21..30), each a
// signed 16-bit little-endian record. Lines starting with '#' are comments;
// every other non-empty line is a row name followed by 11 numbers.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_toldat TABLE.txt Tol.Dat\n";
    return 2;
  }
  const std::vector<std::string> order = {"a",  "ab", "b",  "bc", "c",  "cd", "d",
                                          "e",  "f",  "g",  "21", "22", "23", "24",
                                          "25", "26", "27", "28", "29", "30"};
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "make_toldat: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::int16_t> records;
  std::string line;
  size_t row = 0;
  int lineno = 0;
  while (std::getline(in, line)) {
    ++lineno;
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    if (!(fields >> name)) continue;
    if (row >= order.size() || name != order[row]) {
      std::cerr << argv[1] << ":" << lineno << ": expected row "
                << (row < order.size() ? order[row] : "(none)") << ", found " << name << "\n";
      return 1;
    }
    for (int col = 0; col < 11; ++col) {
      long v;
      if (!(fields >> v) || v < 0 || v > 32767) {
        std::cerr << argv[1] << ":" << lineno << ": bad value in column " << col + 1 << "\n";
        return 1;
      }
      records.push_back(std::int16_t(v));
    }
    std::string extra;
    if (fields >> extra) {
      std::cerr << argv[1] << ":" << lineno << ": more than 11 values\n";
      return 1;
    }
    ++row;
  }
  if (row != order.size()) {
    std::cerr << argv[1] << ": " << row << " rows, expected " << order.size() << "\n";
    return 1;
  }
  std::string bytes;
  for (std::int16_t v : records) {
    auto u = std::uint16_t(v);
    bytes += char(u & 0xFF);
    bytes += char(u >> 8);
  }
  std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
  if (!out.flush()) {
    std::cerr << "make_toldat: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
