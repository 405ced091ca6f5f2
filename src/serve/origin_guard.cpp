#include "serve/origin_guard.h"

#include <algorithm>

namespace kx {

OriginGuard::OriginGuard(const std::vector<std::string>& addresses, int port) {
  const std::string p = ":" + std::to_string(port);
  for (const std::string& a : addresses) hosts_.push_back((a.find(':') != std::string::npos ? "[" + a + "]" : a) + p);
  hosts_.push_back("localhost" + p);
}

std::string OriginGuard::Refusal(const std::string& host, const std::string& origin) const {
  const auto known = [this](const std::string& h) {
    return std::find(hosts_.begin(), hosts_.end(), h) != hosts_.end();
  };
  if (!known(host)) return "Host " + (host.empty() ? std::string("fehlt") : host + " ist nicht dieser Server");
  if (!origin.empty() && origin != "http://" + host) return "Origin " + origin + " ist nicht die Seite dieses Servers";
  return "";
}

}  // namespace kx
