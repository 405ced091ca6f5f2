// Files in the working directory. Every failure throws AbnormalEnd
// (EndKind::FileIo) with the error number and the file's name.
#pragma once

#include <string>
#include <string_view>

namespace kx {

// Writes all of `data` to the descriptor, again after an interrupted or
// partial write; false on an error (errno tells). Only write(2) is called,
// so a signal handler may use it.
bool WriteAll(int fd, std::string_view data);

// How a file is read: the most bytes its format can hold, and whether the
// name may be a symbolic link (only for files the program never writes).
struct ReadRule {
  size_t max_bytes = 0;
  bool follow_link = false;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content of a regular file of at most rule.max_bytes bytes.
  // Anything else ends the program: a FIFO or device (EINVAL, "keine
  // reguläre Datei"), a directory (EISDIR), a link where none may be
  // (ELOOP), a larger file (EFBIG). Opening never blocks, and nothing
  // beyond the cap is read.
  virtual std::string ReadFile(const std::string& name, const ReadRule& rule) = 0;
  // Replaces the file's whole content so that a failure at any point leaves
  // the previous file whole: a temporary file under a name of its own in the
  // same directory, flushed to disk, renamed over the old one, the
  // directory flushed too. Saves running at once never share a temporary
  // file, so a reader sees the whole old or the whole new file. Only a
  // regular file or a new name is replaced: a link (ELOOP), a directory
  // (EISDIR) or a device or FIFO (EINVAL) under the name ends the program,
  // and so does a file its owner may not write (EACCES; the owner's write
  // bit, which holds for root too). The new file keeps the old one's mode
  // (and owner and group where the user may give them); a new name gets
  // 0644 less the umask. Temporaries of this pattern that a process which
  // no longer exists left in the directory are removed on the way.
  virtual void ReplaceFile(const std::string& name, std::string_view content) = 0;
};

// Appends `data` to the regular file `name`, created when missing, and
// flushes it to disk; 0, or the error number. The open never blocks (a
// FIFO or device under the name is refused, EINVAL), and never goes through a link
// (ELOOP). A failed write (a full disk, EFBIG past the size limit while
// SIGXFSZ is ignored) cuts the file back to its length before, so that
// no part of `data` stays; appends of this program wait for each other.
int AppendToFile(const std::string& name, std::string_view data);

// The real file system, relative to the current directory.
class PosixFileSystem : public FileSystem {
 public:
  std::string ReadFile(const std::string& name, const ReadRule& rule) override;
  void ReplaceFile(const std::string& name, std::string_view content) override;
};

}  // namespace kx
