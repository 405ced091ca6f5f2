#include "support/fake_process.h"

namespace kx::testing {

AbnormalEnd FakeProcess::Exec(const std::string& path, const Environment& env) {
  calls.push_back({path, env});
  throw calls.back();
}

}  // namespace kx::testing
