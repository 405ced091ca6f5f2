#include "platform/spool_printer.h"

#include <cerrno>
#include <filesystem>
#include <utility>

#include "platform/abnormal_end.h"
#include "platform/files.h"
#include "platform/spooler_job.h"

namespace kx {

namespace {

// The report of a refusal fills at most one screen row.
constexpr size_t kRowColumns = 80;

size_t Characters(std::string_view utf8) {
  size_t n = 0;
  for (char c : utf8) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// The first n characters; a multi-byte character is never cut.
std::string FirstCharacters(std::string_view utf8, size_t n) {
  size_t end = 0;
  for (size_t seen = 0; end < utf8.size(); ++end)
    if ((static_cast<unsigned char>(utf8[end]) & 0xC0) != 0x80 && seen++ == n) break;
  return std::string(utf8.substr(0, end));
}

std::string RefusalReport(std::string reason, const std::string& printout_file) {
  const std::string where = "Der Ausdruck steht in " + std::filesystem::path(printout_file).filename().string() + ".";
  const size_t room = kRowColumns - Characters(where) - 1;
  if (Characters(reason) > room) reason = FirstCharacters(reason, room - 3) + "...";
  return reason + " " + where;
}

}  // namespace

SpoolPrinter::SpoolPrinter(std::vector<std::string> spooler, std::string printout_file, JobForm form)
    : spooler_(std::move(spooler)), printout_file_(std::move(printout_file)), form_(std::move(form)) {}

Checked SpoolPrinter::Print(std::string_view job) {
  SpoolerEnd end{SpoolerEnd::kMissing, ""};
  kept_in_.clear();
  if (!spooler_.empty()) {
    const std::string converted = form_ ? form_(job) : std::string();
    end = RunSpoolerJob(spooler_, form_ ? std::string_view(converted) : job, time_limit, while_waiting);
  }
  if (end.kind == SpoolerEnd::kTaken) return Passed();
  // The file keeps the printer's stream as it is, whatever the spooler got.
  if (Checked appended = Append(job); !appended.ok()) return appended;
  if (end.kind == SpoolerEnd::kMissing) {
    kept_in_ = printout_file_;
    return Passed();
  }
  // The user waits for paper: say why there is none and where the
  // printout is.
  return Refusal{RefusalReport(end.reason, printout_file_)};
}

Checked SpoolPrinter::Append(std::string_view job) {
  // Opened as every file the program writes: never blocking (a FIFO under
  // the name would hold the program, and the save after it, for good),
  // regular files only, never through a link planted under the name.
  const int err = AppendToFile(printout_file_, job);
  if (err == 0) return Passed();
  std::string problem = printout_file_ + " kann nicht geschrieben werden: ";
  if (err == EINVAL) return Refusal{problem + "keine reguläre Datei"};
  problem += "Fehler " + std::to_string(err);
  if (const std::string text = ErrorText(err); !text.empty()) problem += " (" + text + ")";
  return Refusal{problem};
}

SpoolPrinter SystemPrinter(JobForm readable, const char* raw_setting) {
  if (raw_setting != nullptr && std::string_view(raw_setting) == "1") return SpoolPrinter({"lp", "-o", "raw"});
  return SpoolPrinter({"lp"}, kPrintoutFile, std::move(readable));
}

}  // namespace kx
