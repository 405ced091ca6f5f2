// What the subcommands read and write: named inputs ("-" is standard
// input), standard output and standard error, and the file system for
// Geo.Dat and Tol.Dat. The real ones for main, strings in the tests.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "files/geo_dat.h"
#include "platform/abnormal_end.h"
#include "platform/files.h"

namespace kx {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes; 0 at the end. A read error throws AbnormalEnd.
  virtual size_t Read(char* buf, size_t n) = 0;
};

// The bytes of a text held in memory (an input given whole, as the tests
// and the fuzz targets give it).
class TextSource : public ByteSource {
 public:
  explicit TextSource(std::string text) : text_(std::move(text)) {}
  size_t Read(char* buf, size_t n) override {
    n = std::min(n, text_.size() - at_);
    std::copy_n(text_.data() + at_, n, buf);
    at_ += n;
    return n;
  }

 private:
  std::string text_;
  size_t at_ = 0;
};

struct CliIo {
  // Opens an input; a failure throws AbnormalEnd (EndKind::FileIo).
  std::function<std::unique_ptr<ByteSource>(const std::string& name)> open;
  std::function<void(std::string_view)> out;
  std::function<void(std::string_view)> err;
  FileSystem* fs = nullptr;
};

// Standard input and output, files by name, the real file system.
CliIo ProcessIo();

// What every message of kalderox-cli on standard error begins with.
inline constexpr const char* kProgram = "kalderox-cli: ";

// The message of a failed file operation, beginning "kalderox-cli: ":
// the file as the user named it (`geo_dat_path` for the file the loader
// calls Geo.Dat) and the reason in German, e.g. "kalderox-cli: x.dat:
// unvollständig, 1 von 91 Zeilen" or "kalderox-cli: Standardausgabe: kein
// Platz mehr auf dem Datenträger".
std::string FileMessage(const AbnormalEnd& e, const std::string& geo_dat_path = "");

// The message of a run ended for want of memory or threads (`error`:
// ENOMEM, or the errno of a thread that could not be started), e.g.
// "kalderox-cli: nicht genug Speicher, Lauf abgebrochen".
std::string ResourceMessage(int error);

// A file system in which the file the program calls Geo.Dat is `path`.
// That path comes from the command line, so a link there is followed, as
// command-line tools do; what it leads to must still be a regular file,
// and a write never goes through a link.
class GeoDatAt : public FileSystem {
 public:
  GeoDatAt(FileSystem& fs, std::string path) : fs_(fs), path_(std::move(path)) {}
  std::string ReadFile(const std::string& name, const ReadRule& rule) override {
    if (name != kGeoDatName) return fs_.ReadFile(name, rule);
    ReadRule given = rule;
    given.follow_link = true;
    return fs_.ReadFile(path_, given);
  }
  void ReplaceFile(const std::string& name, std::string_view content) override { fs_.ReplaceFile(Map(name), content); }

 private:
  std::string Map(const std::string& name) const;
  FileSystem& fs_;
  std::string path_;
};

}  // namespace kx
