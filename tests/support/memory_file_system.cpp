#include "support/memory_file_system.h"

#include <sys/stat.h>

#include <cerrno>

#include "platform/abnormal_end.h"

namespace kx::testing {

namespace {

[[noreturn]] void Fail(int err, const std::string& name) { throw AbnormalEnd(EndKind::FileIo, err, name); }

}  // namespace

std::string MemoryFileSystem::ReadFile(const std::string& name, const ReadRule& rule) {
  if (unreadable.count(name)) Fail(EACCES, name);
  auto it = files.find(name);
  if (it == files.end()) Fail(ENOENT, name);
  if (it->second.size() > rule.max_bytes) Fail(EFBIG, name);
  return it->second;
}

void MemoryFileSystem::ReplaceFile(const std::string& name, std::string_view content) {
  if (fail_replace_errno != 0) Fail(fail_replace_errno, name);
  if (auto it = replace_fails.find(name); it != replace_fails.end()) Fail(it->second, name);
  if (auto mode = modes.find(name); mode != modes.end() && files.count(name) && (mode->second & S_IWUSR) == 0)
    Fail(EACCES, name);
  ++replace_count;
  files[name] = std::string(content);
}

}  // namespace kx::testing
