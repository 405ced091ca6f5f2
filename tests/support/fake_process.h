// The tests' process: Exec records the call and throws it as an Execd.
#pragma once

#include <set>
#include <string>
#include <vector>

#include "platform/process.h"

namespace kx::testing {

struct Execd {
  std::string path;
  Environment env;
};
class FakeProcess : public Process {
 public:
  std::string self = "/opt/kalderox/kalderox";
  std::string cwd = "/home/konstrukteur/getriebe";
  std::vector<Execd> calls;
  std::set<std::string> missing;  // Exec of these returns ENOENT, as of a file not there
  // Records the call and throws it as an Execd: the program does not go on.
  AbnormalEnd Exec(const std::string& path, const Environment& env) override;
  std::string SelfPath() override { return self; }
  std::string Absolute(const std::string& name) override { return cwd + "/" + name; }
};

}  // namespace kx::testing
