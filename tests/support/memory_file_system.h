// The tests' file system: files in memory, and failures on demand.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/files.h"

namespace kx::testing {

class MemoryFileSystem : public FileSystem {
 public:
  std::map<std::string, std::string> files;
  std::set<std::string> unreadable;  // opening these fails (EACCES)
  int fail_replace_errno = 0;        // non-zero: ReplaceFile fails with it, file unchanged
  // A file's permission bits where set (else 0644): ReplaceFile refuses a
  // file without the owner's write bit (EACCES) and keeps the mode.
  std::map<std::string, unsigned> modes;
  std::map<std::string, int> replace_fails;  // replacing these fails with the error number, file unchanged
  long replace_count = 0;

  // A file larger than the rule's cap fails with EFBIG, as on disk.
  std::string ReadFile(const std::string& name, const ReadRule& rule) override;
  void ReplaceFile(const std::string& name, std::string_view content) override;
};

}  // namespace kx::testing
