// Which requests the server takes: only those addressed to it by one of
// its own names (Host: a page of another site that makes its own name
// lead here, DNS rebinding, names another host) and, where the browser
// says where a request comes from (Origin), only from its own page.
#pragma once

#include <string>
#include <vector>

namespace kx {

class OriginGuard {
 public:
  // The server listens on `addresses` (IPv6 without brackets) at `port`.
  // Listening on every address (0.0.0.0, ::), a request may name any
  // address of the machine: any IP address, which no DNS name can stand
  // for, is taken then.
  OriginGuard(const std::vector<std::string>& addresses, int port);
  // Empty when the request may pass, else the German reason it may not.
  // `origin` is empty when the request has none.
  std::string Refusal(const std::string& host, const std::string& origin) const;
  // The first address to open, "http://127.0.0.1:8073/".
  std::string PageAddress() const { return "http://" + hosts_.front() + "/"; }

 private:
  std::vector<std::string> hosts_;  // "127.0.0.1:8073", "[::1]:8073", "localhost:8073"
  std::string port_;                // ":8073"
  bool any_address_ = false;
};

}  // namespace kx
