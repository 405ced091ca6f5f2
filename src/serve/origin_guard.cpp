#include "serve/origin_guard.h"

#include <arpa/inet.h>

#include <algorithm>

namespace kx {

namespace {

// Whether `host` (without the port) is an IPv4 address or a bracketed
// IPv6 one.
bool IpLiteral(const std::string& host) {
  unsigned char buf[16];
  if (host.size() > 2 && host.front() == '[' && host.back() == ']')
    return inet_pton(AF_INET6, host.substr(1, host.size() - 2).c_str(), buf) == 1;
  return inet_pton(AF_INET, host.c_str(), buf) == 1;
}

}  // namespace

OriginGuard::OriginGuard(const std::vector<std::string>& addresses, int port) : port_(":" + std::to_string(port)) {
  for (const std::string& a : addresses) {
    if (a == "0.0.0.0" || a == "::") {
      any_address_ = true;
      hosts_.push_back((a == "::" ? "[::1]" : "127.0.0.1") + port_);
    } else {
      hosts_.push_back((a.find(':') != std::string::npos ? "[" + a + "]" : a) + port_);
    }
  }
  hosts_.push_back("localhost" + port_);
}

std::string OriginGuard::Refusal(const std::string& host, const std::string& origin) const {
  const auto known = [this](const std::string& h) {
    if (std::find(hosts_.begin(), hosts_.end(), h) != hosts_.end()) return true;
    return any_address_ && h.size() > port_.size() && h.compare(h.size() - port_.size(), port_.size(), port_) == 0 &&
           IpLiteral(h.substr(0, h.size() - port_.size()));
  };
  if (!known(host)) return "Host " + (host.empty() ? std::string("fehlt") : host + " ist nicht dieser Server");
  if (!origin.empty() && origin != "http://" + host) return "Origin " + origin + " ist nicht die Seite dieses Servers";
  return "";
}

}  // namespace kx
