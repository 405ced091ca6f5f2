#include "support/memory_file_system.h"

#include <cerrno>

#include "platform/abnormal_end.h"

namespace kx::testing {

namespace {

[[noreturn]] void Fail(int err, const std::string& name) { throw AbnormalEnd(EndKind::FileIo, err, name); }

// A file too short for what is read from it, as the real file system reports it.
constexpr int kShortFile = EIO;

class MemoryRandomFile : public RandomFile {
 public:
  MemoryRandomFile(std::string content, std::string name) : content_(std::move(content)), name_(std::move(name)) {}
  std::string ReadAt(long offset, size_t n) override {
    if (offset < 0 || size_t(offset) + n > content_.size()) Fail(kShortFile, name_);
    return content_.substr(size_t(offset), n);
  }

 private:
  std::string content_;
  std::string name_;
};

}  // namespace

std::string MemoryFileSystem::ReadFile(const std::string& name) {
  if (unreadable.count(name)) Fail(EACCES, name);
  auto it = files.find(name);
  if (it == files.end()) Fail(ENOENT, name);
  return it->second;
}

std::unique_ptr<RandomFile> MemoryFileSystem::OpenRandom(const std::string& name) {
  return std::make_unique<MemoryRandomFile>(ReadFile(name), name);
}

void MemoryFileSystem::ReplaceFile(const std::string& name, std::string_view content) {
  if (fail_replace_errno != 0) Fail(fail_replace_errno, name);
  ++replace_count;
  files[name] = std::string(content);
}

}  // namespace kx::testing
