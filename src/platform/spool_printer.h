// The real printer: each printout goes to the system print spooler as a raw
// job (`lp -o raw`, the default destination), and when no spooler is
// installed or it refuses the job, it is appended to the printout file
// "Druck.prn" in the working directory. Nothing of the outside changes the
// command: it is a fixed argument list, run without a shell.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"

namespace kx {

inline constexpr const char* kPrintoutFile = "Druck.prn";

class SpoolPrinter : public Printer {
 public:
  // `spooler`: the program (looked up in PATH) and its arguments; it gets
  // the printout on its standard input. `printout_file`: where a printout
  // goes that the spooler did not take.
  explicit SpoolPrinter(std::vector<std::string> spooler = {"lp", "-o", "raw"},
                        std::string printout_file = kPrintoutFile);

  bool Print(std::string_view job, std::string& problem) override;

 private:
  // True when the spooler took the whole job and ended with status 0.
  bool Spool(std::string_view job);
  bool Append(std::string_view job, std::string& problem);

  std::vector<std::string> spooler_;
  std::string printout_file_;
};

}  // namespace kx
