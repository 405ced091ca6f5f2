#include "support/fake_process.h"

#include <cerrno>

namespace kx::testing {

AbnormalEnd FakeProcess::Exec(const std::string& path, const Environment& env) {
  if (missing.count(path)) return AbnormalEnd(EndKind::HandOver, ENOENT, path);
  calls.push_back({path, env});
  throw calls.back();
}

}  // namespace kx::testing
