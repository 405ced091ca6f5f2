// A connection's socket as the HTTP library reads and writes it, with one
// deadline for the whole request: a client that sends a byte now and then
// (each read within any per-read timeout) is cut off all the same.
#pragma once

#include <httplib.h>
#include <poll.h>

#include <chrono>

namespace kx {

class DeadlineStream : public httplib::Stream {
 public:
  using Clock = std::chrono::steady_clock;
  DeadlineStream(int sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}
  bool is_readable() const override { return Wait(POLLIN); }
  bool is_writable() const override { return Wait(POLLOUT); }
  ssize_t read(char* ptr, size_t size) override;
  ssize_t write(const char* ptr, size_t size) override;
  void get_remote_ip_and_port(std::string& ip, int& port) const override;
  void get_local_ip_and_port(std::string& ip, int& port) const override;
  int socket() const override { return sock_; }

 private:
  // Whether the socket is ready for `events` before the deadline.
  bool Wait(short events) const;
  int sock_;
  Clock::time_point deadline_;
};

}  // namespace kx
