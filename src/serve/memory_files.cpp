#include "serve/memory_files.h"

#include <cerrno>

#include "platform/abnormal_end.h"

namespace kx {

std::string MemoryFiles::ReadFile(const std::string& name, const ReadRule& rule) {
  const auto f = files_.find(name);
  // The reason after the name, as a file's content gives it: the messages
  // of the commands then name the path as the request wrote it.
  if (f == files_.end()) throw AbnormalEnd(EndKind::FileIo, EPERM, name + ": " + kNoMachinePath);
  if (f->second.size() > rule.max_bytes) throw AbnormalEnd(EndKind::FileIo, EFBIG, name);
  return f->second;
}

const std::string& MemoryFiles::Written(const std::string& name) const {
  static const std::string kNone;
  const auto f = files_.find(name);
  return f == files_.end() ? kNone : f->second;
}

}  // namespace kx
