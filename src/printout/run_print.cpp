#include "printout/run_print.h"

#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "platform/abnormal_end.h"
#include "platform/files.h"
#include "printout/printout_pdf.h"
#include "results/report_text.h"

namespace kx {

namespace {

constexpr const char* kName = "kalderox-cli: ";
constexpr char kPrintoutEnd = '\f';

// "... kann nicht gelesen werden: Datei nicht gefunden", or with the file
// layer's own reason ("keine reguläre Datei") where it gives one.
std::string Failure(const std::string& path, const char* what, const AbnormalEnd& e) {
  std::string s = kName + path + " kann nicht " + what + " werden: ";
  const std::string object = e.what();
  if (object.size() > path.size() + 2 && object.compare(0, path.size() + 2, path + ": ") == 0)
    return s + object.substr(path.size() + 2);
  const std::string text = ErrorText(e.error());
  return s + (text.empty() ? "Fehler " + std::to_string(e.error()) : text);
}

// Every printout of the report begins with the printer's reset (ESC "@"),
// and a file of printouts with its first one: other text is no printout,
// however it would lay out.
bool HoldsPrintouts(std::string_view stream) { return stream.substr(0, 2) == "\x1b@"; }

// Every printout ends with a form feed. Bytes after the last one are a
// printout that stopped on the way (a full disk, a program ended in the
// middle of its append): their number, 0 when there are none (line ends
// and blanks left by an editor do not count).
size_t CutPrintoutBytes(std::string_view stream) {
  const size_t last = stream.rfind(kPrintoutEnd);
  const std::string_view tail = stream.substr(last == std::string_view::npos ? 0 : last + 1);
  return tail.find_first_not_of(" \r\n") == std::string_view::npos ? 0 : tail.size();
}

std::string BesideInput(const std::string& in_path) {
  return std::filesystem::path(in_path).replace_extension(".pdf").string();
}

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

}  // namespace

int RunPrint(FileSystem& fs, const std::string& in_path, const std::string& out_path, bool text, std::ostream& out,
             std::ostream& err) {
  std::string stream;
  try {
    // The name given on the command line may be a link, as for any
    // command-line tool; what it leads to must be a regular file.
    stream = fs.ReadFile(in_path, {.max_bytes = kPrintoutMaxBytes, .follow_link = true});
  } catch (const AbnormalEnd& e) {
    err << Failure(in_path, "gelesen", e) << '\n';
    return 2;
  }
  const bool held = HoldsPrintouts(stream);
  const size_t cut = held ? CutPrintoutBytes(stream) : 0;
  if (cut > 0)
    err << kName << in_path << ": der letzte Ausdruck ist unvollständig (" << cut
        << " Bytes ohne Seitenende) und wird nicht ausgegeben.\n";
  const std::vector<Printout> printouts =
      held ? LayOut(std::string_view(stream).substr(0, stream.size() - cut)) : std::vector<Printout>{};
  if (printouts.empty()) {
    err << kName << in_path << " enthält keinen" << (cut > 0 ? " vollständigen" : "") << " Ausdruck.\n";
    return 2;
  }
  const bool to_out = out_path == "-" || (text && out_path.empty());
  const std::string target = to_out ? "" : out_path.empty() ? BesideInput(in_path) : out_path;
  if (!to_out && SameFile(in_path, target)) {
    err << kName << target << " ist die Eingabe selbst und wird nicht überschrieben.\n";
    return 2;
  }
  std::string result;
  if (text) {
    result = PrintoutText(printouts);
  } else {
    try {
      result = PrintoutPdf(printouts);
    } catch (const std::runtime_error& e) {
      err << kName << e.what() << '\n';
      return 1;
    }
  }
  if (to_out) {
    out.write(result.data(), static_cast<std::streamsize>(result.size()));
    out.flush();
    if (!out) {
      err << kName << "Die Ausgabe kann nicht geschrieben werden.\n";
      return 1;
    }
  } else {
    try {
      fs.ReplaceFile(target, result);
    } catch (const AbnormalEnd& e) {
      err << Failure(target, "geschrieben", e) << '\n';
      return 1;
    }
  }
  return cut > 0 ? 1 : 0;
}

}  // namespace kx
