#include "serve/origin_guard.h"

#include <gtest/gtest.h>

namespace kx {
namespace {

// Host must be one of the server's own names with its port; Origin, where
// given, the page's own.
TEST(OriginGuard, OnlyTheServersOwnNamesAndPage) {
  const OriginGuard guard({"127.0.0.1", "::1"}, 8073);
  EXPECT_EQ(guard.PageAddress(), "http://127.0.0.1:8073/");
  const struct {
    const char* host;
    const char* origin;
    bool passes;
  } cases[] = {
      {"127.0.0.1:8073", "", true},
      {"[::1]:8073", "http://[::1]:8073", true},
      {"localhost:8073", "http://localhost:8073", true},
      {"127.0.0.1:8073", "http://localhost:8073", false},  // another origin than the page's
      {"127.0.0.1", "", false},                            // without the port
      {"127.0.0.1:8074", "", false},
      {"::1:8073", "", false},
      {"evil.example:8073", "", false},  // DNS rebinding: the name is not the server's
      {"localhost:8073.evil.example", "", false},
      {"", "", false},
      {"127.0.0.1:8073", "https://127.0.0.1:8073", false},
      {"127.0.0.1:8073", "null", false},
  };
  for (const auto& c : cases) EXPECT_EQ(guard.Refusal(c.host, c.origin).empty(), c.passes) << c.host << " " << c.origin;
  EXPECT_EQ(guard.Refusal("evil.example:8073", ""), "Host evil.example:8073 ist nicht dieser Server");
}

// On every address any IP address of the machine may be named, but still
// no DNS name but localhost.
TEST(OriginGuard, EveryAddressTakesAnyIpAddress) {
  const OriginGuard guard({"0.0.0.0"}, 9000);
  EXPECT_EQ(guard.PageAddress(), "http://127.0.0.1:9000/");
  for (const char* host : {"192.168.1.5:9000", "127.0.0.1:9000", "[fe80::1]:9000", "localhost:9000"})
    EXPECT_EQ(guard.Refusal(host, ""), "") << host;
  for (const char* host : {"192.168.1.5:9001", "evil.example:9000", "192.168.1.5", "1.2.3:9000", "[evil]:9000"})
    EXPECT_NE(guard.Refusal(host, ""), "") << host;
  EXPECT_EQ(guard.Refusal("192.168.1.5:9000", "http://192.168.1.5:9000"), "");
}

}  // namespace
}  // namespace kx
