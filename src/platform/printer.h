// The printer: a byte sink that takes one whole printout at a time.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace kx {

class Printer {
 public:
  virtual ~Printer() = default;
  // Hands one complete printout (code page 437 with ESC/P controls) on.
  // Never throws: a printout that cannot reach a printer is kept elsewhere.
  virtual void Print(std::string_view job) = 0;
};

// The tests' printer: keeps every job.
class MemoryPrinter : public Printer {
 public:
  std::vector<std::string> jobs;
  void Print(std::string_view job) override { jobs.emplace_back(job); }
};

}  // namespace kx
