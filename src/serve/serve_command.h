// `kalderox-cli serve`: the page of the pair on a local HTTP server (on
// 127.0.0.1 and ::1 unless --listen names another address), its address
// printed on start. Runs until it is stopped (or `stop_after` seconds).
#pragma once

#include <string>

#include "cli/cli_io.h"

namespace kx {

inline constexpr int kDefaultServePort = 8073;
inline constexpr double kDefaultRequestSeconds = 10;

struct ServeOptions {
  int port = kDefaultServePort;  // 0: any free port
  std::string listen;            // empty: 127.0.0.1 and ::1
  // How long a connection may take to bring its request: a slow or
  // half-open one is closed after it.
  double timeout = kDefaultRequestSeconds;
  double stop_after = 0;  // seconds; 0: until stopped
};

int RunServe(const ServeOptions& o, CliIo& io);

}  // namespace kx
