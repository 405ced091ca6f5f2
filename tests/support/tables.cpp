#include "support/tables.h"

#include <cstdint>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "files/tol_dat.h"

namespace kx::testing {

const std::string& BuiltTolDat() {
  static const std::string bytes = [] {
    std::ifstream in(KX_TOLDAT, std::ios::binary);
    if (!in) throw std::runtime_error("the built Tol.Dat is missing: " KX_TOLDAT);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }();
  return bytes;
}

MemoryFileSystem TableFiles() {
  MemoryFileSystem fs;
  fs.files[kTolDatName] = BuiltTolDat();
  return fs;
}

std::function<Int(int)> TableRecords() {
  return [&t = BuiltTolDat()](int n) {
    const auto lo = static_cast<unsigned char>(t.at(2 * size_t(n))), hi = static_cast<unsigned char>(t.at(2 * size_t(n) + 1));
    return static_cast<Int>(static_cast<std::uint16_t>(lo | hi << 8));
  };
}

}  // namespace kx::testing
