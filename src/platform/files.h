// Files in the working directory. Every failure throws AbnormalEnd
// (EndKind::FileIo) with the error number and the file's name.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace kx {

// Writes all of `data` to the descriptor, again after an interrupted or
// partial write; false on an error (errno tells). Only write(2) is called,
// so a signal handler may use it.
bool WriteAll(int fd, std::string_view data);

// A file opened for reading at arbitrary offsets (the record file Tol.Dat).
class RandomFile {
 public:
  virtual ~RandomFile() = default;
  // Exactly n bytes from offset; a file too short for them is a failure.
  virtual std::string ReadAt(long offset, size_t n) = 0;
};

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual std::string ReadFile(const std::string& name) = 0;
  virtual std::unique_ptr<RandomFile> OpenRandom(const std::string& name) = 0;
  // Replaces the file's whole content so that a failure at any point leaves
  // the previous file whole: temporary file in the same directory, flushed
  // to disk, renamed over the old one.
  virtual void ReplaceFile(const std::string& name, std::string_view content) = 0;
};

// The real file system, relative to the current directory.
class PosixFileSystem : public FileSystem {
 public:
  std::string ReadFile(const std::string& name) override;
  std::unique_ptr<RandomFile> OpenRandom(const std::string& name) override;
  void ReplaceFile(const std::string& name, std::string_view content) override;
};

}  // namespace kx
