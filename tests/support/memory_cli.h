// kalderox-cli in memory: inputs by name ("-" is standard input), handed
// out in odd pieces so that cases cross the reads; standard output and
// error as strings (standard output may fail as on a full disk); the files
// in a memory file system.
#pragma once

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cli/cli_io.h"
#include "cli/commands.h"
#include "platform/abnormal_end.h"
#include "support/memory_file_system.h"

namespace kx::testing {

struct MemoryCli {
  std::map<std::string, std::string> inputs;
  MemoryFileSystem fs;
  std::string out, err;
  bool full = false;

  // The world of one run, out and err emptied.
  CliIo Io() {
    out.clear();
    err.clear();
    CliIo io;
    io.open = [this](const std::string& name) -> std::unique_ptr<ByteSource> {
      const auto it = inputs.find(name);
      if (it == inputs.end()) throw AbnormalEnd(EndKind::FileIo, ENOENT, name);
      return std::make_unique<Pieces>(it->second);
    };
    io.out = [this](std::string_view s) {
      if (full) throw AbnormalEnd(EndKind::FileIo, ENOSPC, "Standardausgabe");
      out += s;
    };
    io.err = [this](std::string_view s) { err += s; };
    io.fs = &fs;
    return io;
  }

  // kalderox-cli with `args` (without the program's name).
  int Run(std::vector<std::string> args) {
    CliIo io = Io();
    args.insert(args.begin(), "kalderox-cli");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return RunCli(int(argv.size()), argv.data(), io);
  }

  struct Pieces : ByteSource {
    explicit Pieces(std::string t) : text(std::move(t)) {}
    size_t Read(char* buf, size_t n) override {
      n = std::min({n, text.size() - pos, size_t(4093)});
      std::memcpy(buf, text.data() + pos, n);
      pos += n;
      return n;
    }
    std::string text;
    size_t pos = 0;
  };
};

}  // namespace kx::testing
