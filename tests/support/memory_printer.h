// The tests' printer: keeps every job, or refuses all with `refusal`;
// `kept_in` plays the printout file of a machine without a spooler.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace kx::testing {

class MemoryPrinter : public Printer {
 public:
  std::vector<std::string> jobs;
  std::string refusal;
  std::string kept_in;
  bool Print(std::string_view job, std::string& problem) override {
    if (!refusal.empty()) {
      problem = refusal;
      return false;
    }
    jobs.emplace_back(job);
    return true;
  }
  std::string KeptIn() const override { return kept_in; }
};

}  // namespace kx::testing
