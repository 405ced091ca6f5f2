#include "serve/serve_command.h"

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <memory>
#include <thread>
#include <vector>

#include "cli/input_records.h"
#include "files/geo_dat.h"
#include "serve/api.h"
#include "serve/deadline_stream.h"
#include "serve/entry_table.h"
#include "serve/origin_guard.h"
#include "serve/page_files.h"

namespace kx {

namespace {

// One connection, one request, within the deadline from its accept.
class OneRequestServer : public httplib::Server {
 public:
  explicit OneRequestServer(double timeout) : timeout_(timeout) {}

 private:
  bool process_and_close_socket(int sock) override {
    const auto deadline = DeadlineStream::Clock::now() + std::chrono::microseconds(long(timeout_ * 1e6));
    // Headers and body go out in separate writes: without this each answer
    // would wait for the client's delayed acknowledgement.
    const int on = 1;
    ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    DeadlineStream s(sock, deadline);
    bool closed = false;
    const bool ok = process_request(s, true, closed, nullptr);
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
    return ok;
  }
  double timeout_;
};

// The servers of the addresses hand their connections to one pool of
// threads, as many as there are cores; the pool outlives each server.
class SharedQueue : public httplib::TaskQueue {
 public:
  explicit SharedQueue(httplib::ThreadPool& pool) : pool_(pool) {}
  void enqueue(std::function<void()> fn) override { pool_.enqueue(std::move(fn)); }
  void shutdown() override {}

 private:
  httplib::ThreadPool& pool_;
};

// The largest body of a request: a case or a load line (as calc and load
// take one), or a Geo.Dat.
constexpr size_t kMaxBody = std::max(kMaxCaseBytes, kGeoDatMaxBytes);

void Reply(httplib::Response& res, const Answer& a) {
  res.status = a.status;
  if (!a.download.empty()) res.set_header("Content-Disposition", "attachment; filename=\"" + a.download + "\"");
  res.set_content(a.body, a.type.c_str());
}

// A route whose answer is `answer` of the request's body.
template <typename F>
httplib::Server::Handler Route(F answer) {
  return [answer](const httplib::Request& req, httplib::Response& res) { Reply(res, answer(req)); };
}

void SetUp(httplib::Server& s, const OriginGuard& guard, httplib::ThreadPool& pool) {
  s.new_task_queue = [&pool] { return new SharedQueue(pool); };
  s.set_payload_max_length(kMaxBody);
  s.set_pre_routing_handler([&guard](const httplib::Request& req, httplib::Response& res) {
    // The library compresses an answer as the client accepts it; brotli at
    // its level takes some 170 ms for a drawing, gzip 1 ms. The request is
    // the library's own object, handed over as const only.
    auto& headers = const_cast<httplib::Headers&>(req.headers);
    if (const auto e = headers.find("Accept-Encoding"); e != headers.end())
      e->second = e->second.find("gzip") != std::string::npos ? "gzip" : "identity";
    const std::string why = guard.Refusal(req.get_header_value("Host"), req.get_header_value("Origin"));
    if (why.empty()) return httplib::Server::HandlerResponse::Unhandled;
    Reply(res, {403, "text/plain; charset=utf-8", why + "\n", ""});
    return httplib::Server::HandlerResponse::Handled;
  });
  s.set_post_routing_handler([](const httplib::Request&, httplib::Response& res) {
    // Nothing of the page from elsewhere, and the page in no other site's
    // frame; the drawing styles its paths in attributes.
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; img-src 'self' data: blob:; style-src 'self'; style-src-attr 'unsafe-inline'; "
                   "frame-ancestors 'none'");
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "no-store");
  });
  for (const PageFile& f : PageFiles())
    s.Get(f.path, [&f](const httplib::Request&, httplib::Response& res) { res.set_content(f.text, f.type); });
  s.Get("/api/form",
        [](const httplib::Request&, httplib::Response& res) { res.set_content(EntryTableJson(), "application/json"); });
  s.Post("/api/calc", Route([](const httplib::Request& r) { return CalcAnswer(r.body); }));
  s.Post("/api/load", Route([](const httplib::Request& r) { return LoadAnswer(r.body); }));
  s.Post("/api/geo_dat", Route([](const httplib::Request& r) { return GeoDatAnswer(r.body); }));
  s.Post("/api/report", Route([](const httplib::Request& r) { return ReportAnswer(r.body); }));
  s.Post("/api/rows", Route([](const httplib::Request& r) { return RowsAnswer(r.body); }));
  s.Post("/api/show", Route([](const httplib::Request& r) { return ShowAnswer(r.body); }));
  s.Post("/api/draw", Route([](const httplib::Request& r) {
           const std::string wheel = r.has_param("wheel") ? r.get_param_value("wheel") : "1";
           return DrawAnswer(r.body, r.has_param("format") ? r.get_param_value("format") : "svg",
                             wheel == "1"   ? 1
                             : wheel == "2" ? 2
                                            : 0);
         }));
}

// Whether `a` is an address of this machine alone (127.0.0.0/8, ::1).
bool Loopback(const std::string& a) { return a == "::1" || a.rfind("127.", 0) == 0 || a == "localhost"; }

}  // namespace

int RunServe(const ServeOptions& o, CliIo& io) {
  const std::vector<std::string> wanted =
      o.listen.empty() ? std::vector<std::string>{"127.0.0.1", "::1"} : std::vector<std::string>{o.listen};
  std::vector<std::unique_ptr<OneRequestServer>> servers;
  std::vector<std::string> bound;
  int port = o.port;
  for (const std::string& a : wanted) {
    auto s = std::make_unique<OneRequestServer>(o.timeout);
    if (a.find(':') != std::string::npos) s->set_address_family(AF_INET6);
    const bool ok = port == 0 ? (port = s->bind_to_any_port(a)) > 0 : s->bind_to_port(a, port);
    if (!ok) {
      // Without IPv6 the page is still there on 127.0.0.1.
      if (!o.listen.empty() || a == wanted.front()) {
        io.err(std::string(kProgram) + "serve: " + a + ":" + std::to_string(o.port) + " nicht belegbar\n");
        return 1;
      }
      continue;
    }
    servers.push_back(std::move(s));
    bound.push_back(a);
  }
  const OriginGuard guard(bound, port);
  httplib::ThreadPool pool(std::max(1u, std::thread::hardware_concurrency()));
  for (auto& s : servers) SetUp(*s, guard, pool);
  if (!o.listen.empty() && !Loopback(o.listen))
    io.err(std::string(kProgram) + "serve: Achtung, " + o.listen +
           " ist von anderen Rechnern erreichbar: wer diese Adresse erreicht, kann den Server benutzen\n");
  io.out("kalderox-cli serve: " + guard.PageAddress() + " im Browser öffnen (Strg-C beendet)\n");
  std::vector<std::thread> threads;
  for (auto& s : servers) threads.emplace_back([&s] { s->listen_after_bind(); });
  if (o.stop_after > 0) {
    std::this_thread::sleep_for(std::chrono::microseconds(long(o.stop_after * 1e6)));
    for (auto& s : servers) s->stop();
  }
  for (std::thread& t : threads) t.join();
  pool.shutdown();
  return 0;
}

}  // namespace kx
