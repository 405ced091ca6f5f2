// The real printer: each printout goes to the system print spooler (the
// default destination), in the form the user chose; when no spooler is
// installed or it refuses the job, the printout's own byte stream is
// appended to the printout file "Druck.prn" in the working directory. A
// refused job is reported with the spooler's reason and where the printout
// is kept. Nothing of the outside changes the command: it is a fixed
// argument list, run without a shell.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printer.h"
#include "platform/spooler_job.h"

namespace kx {

inline constexpr const char* kPrintoutFile = "Druck.prn";
// "1": the spooler gets the printer's byte stream raw (a dot-matrix printer
// that understands ESC/P); otherwise it gets the readable form.
inline constexpr const char* kRawPrintVariable = "KALDEROX_PRINT_RAW";

// What the spooler receives for a printout.
using JobForm = std::function<std::string(std::string_view job)>;

class SpoolPrinter : public Printer {
 public:
  // `spooler`: the program (looked up in PATH) and its arguments; it gets
  // the printout, through `form` when one is given, on its standard input.
  // `printout_file`: where a printout goes that the spooler did not take.
  explicit SpoolPrinter(std::vector<std::string> spooler = {"lp", "-o", "raw"},
                        std::string printout_file = kPrintoutFile, JobForm form = {});

  Checked Print(std::string_view job) override;
  std::string KeptIn() const override { return kept_in_; }

  // How long the spooler may take; one that takes longer is killed and
  // counts as refusing the job.
  std::chrono::milliseconds time_limit = kSpoolerTimeLimit;
  // Called every few milliseconds while the spooler runs (the break key).
  std::function<void()> while_waiting;

 private:
  Checked Append(std::string_view job);

  std::vector<std::string> spooler_;
  std::string printout_file_;
  JobForm form_;
  std::string kept_in_;
};

// The printer as the user chose it: `raw_setting` is the value of
// KALDEROX_PRINT_RAW (null when unset). By default `lp` gets
// `readable(job)`, plain text that every printer prints; with "1",
// `lp -o raw` gets the stream as it is.
SpoolPrinter SystemPrinter(JobForm readable, const char* raw_setting);

}  // namespace kx
