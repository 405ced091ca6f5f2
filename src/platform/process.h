// Replacing the running program by another one (the hand-over to the
// load-capacity module and its way back).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/abnormal_end.h"

namespace kx {

using Environment = std::vector<std::pair<std::string, std::string>>;

class Process {
 public:
  virtual ~Process() = default;
  // Replaces this program by the executable `path` (no arguments), with
  // `env` added to the environment. Returns only when the program cannot be
  // started, with the abnormal end (EndKind::HandOver) for the caller to
  // throw.
  virtual AbnormalEnd Exec(const std::string& path, const Environment& env) = 0;
  // Absolute path of the running executable.
  virtual std::string SelfPath() = 0;
  // Absolute form of a name in the working directory.
  virtual std::string Absolute(const std::string& name) = 0;
};

class PosixProcess : public Process {
 public:
  // Called just before the exec, e.g. to leave the terminal as it stands.
  std::function<void()> before_exec;
  std::function<void()> after_failed_exec;
  AbnormalEnd Exec(const std::string& path, const Environment& env) override;
  std::string SelfPath() override;
  std::string Absolute(const std::string& name) override;
};

}  // namespace kx
