// The files of one request, held in memory: what a command reads (an
// uploaded Geo.Dat) and what it writes (Geo.Dat, a drawing, a printout)
// stay in the request's answer. A name the request did not bring is no
// file of the machine: reading it is refused with the message that says
// so, so that no path of the machine is ever taken from a request.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kx {

// Why a path named in a request is not read.
inline constexpr const char* kNoMachinePath = "über HTTP wird keine Datei des Rechners gelesen";

class MemoryFiles : public FileSystem {
 public:
  std::string ReadFile(const std::string& name, const ReadRule& rule) override;
  void ReplaceFile(const std::string& name, std::string_view content) override { files_[name] = content; }
  // The content written under `name`; empty when none was.
  const std::string& Written(const std::string& name) const;

 private:
  std::map<std::string, std::string> files_;
};

}  // namespace kx
