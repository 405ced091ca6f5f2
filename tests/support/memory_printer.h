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
  Checked Print(std::string_view job) override {
    if (!refusal.empty()) return Refusal{refusal};
    jobs.emplace_back(job);
    return Passed();
  }
  std::string KeptIn() const override { return kept_in; }
};

}  // namespace kx::testing
