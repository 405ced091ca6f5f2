#include "cli/cli_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "files/geo_dat.h"
#include "platform/abnormal_end.h"

namespace kx {

namespace {

class FdSource : public ByteSource {
 public:
  FdSource(int fd, std::string name, bool owned) : fd_(fd), name_(std::move(name)), owned_(owned) {}
  ~FdSource() override {
    if (owned_) ::close(fd_);
  }
  size_t Read(char* buf, size_t n) override {
    for (;;) {
      const ssize_t r = ::read(fd_, buf, n);
      if (r >= 0) return size_t(r);
      if (errno != EINTR) throw AbnormalEnd(EndKind::FileIo, errno, name_);
    }
  }

 private:
  int fd_;
  std::string name_;
  bool owned_;
};

void WriteOrEnd(int fd, std::string_view data, const char* what) {
  if (!WriteAll(fd, data)) throw AbnormalEnd(EndKind::FileIo, errno, what);
}

}  // namespace

std::string FileMessage(const AbnormalEnd& e, const std::string& geo_dat_path) {
  std::string what = e.what();
  const std::string_view geo = kGeoDatName;
  if (!geo_dat_path.empty() && what.compare(0, geo.size(), geo) == 0 &&
      (what.size() == geo.size() || what[geo.size()] == ':'))
    what = geo_dat_path + what.substr(geo.size());
  std::string m = kProgram + what;
  // A reason of the file's content comes with the name; only a failed
  // call of the system needs its error's text.
  if (what.find(": ") != std::string::npos || e.kind() != EndKind::FileIo) return m;
  // The file layer refuses what is no regular file with EINVAL.
  const std::string text = e.error() == EINVAL ? "keine reguläre Datei" : ErrorText(e.error());
  return m + ": " + (text.empty() ? "Fehler " + std::to_string(e.error()) : text);
}

std::string ResourceMessage(int error) {
  const std::string text = ErrorText(error);
  return kProgram + (text.empty() ? "Fehler " + std::to_string(error) : text) + ", Lauf abgebrochen\n";
}

std::string GeoDatAt::Map(const std::string& name) const { return name == kGeoDatName ? path_ : name; }

CliIo ProcessIo() {
  static PosixFileSystem fs;
  CliIo io;
  io.open = [](const std::string& name) -> std::unique_ptr<ByteSource> {
    if (name == "-") return std::make_unique<FdSource>(0, "Standardeingabe", false);
    const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) throw AbnormalEnd(EndKind::FileIo, errno, name);
    auto src = std::make_unique<FdSource>(fd, name, true);
    // A directory is refused at once; a pipe, a FIFO or a device streams
    // (the splitter bounds what one case may take).
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) throw AbnormalEnd(EndKind::FileIo, EISDIR, name);
    return src;
  };
  io.out = [](std::string_view s) { WriteOrEnd(1, s, "Standardausgabe"); };
  io.err = [](std::string_view s) { (void)WriteAll(2, s); };
  io.fs = &fs;
  return io;
}

}  // namespace kx
