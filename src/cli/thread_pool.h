// The threads of kalderox-cli's batch commands, kept for the whole run.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace kx {

// Threads kept for the whole run: a batch is a few milliseconds of work,
// about what starting its threads anew would cost.
class Pool {
 public:
  // A thread that cannot be started throws std::system_error, once those
  // started before it have ended.
  explicit Pool(size_t threads) {
    try {
      for (size_t j = 1; j < threads; ++j) threads_.emplace_back([this, j] { Serve(j); });
    } catch (...) {
      Stop();
      throw;
    }
  }
  ~Pool() { Stop(); }
  size_t size() const { return threads_.size() + 1; }
  // Runs task(j) on every thread j (0 is the caller's) and waits for all.
  void Run(const std::function<void(size_t)>& task) {
    {
      std::lock_guard lock(m_);
      task_ = &task;
      ++generation_;
      running_ = threads_.size();
    }
    wake_.notify_all();
    task(0);
    std::unique_lock lock(m_);
    done_.wait(lock, [this] { return running_ == 0; });
  }

 private:
  // The threads end once they see it (std::jthread joins them).
  void Stop() {
    {
      std::lock_guard lock(m_);
      stop_ = true;
    }
    wake_.notify_all();
  }
  void Serve(size_t j) {
    size_t seen = 0;
    for (;;) {
      std::unique_lock lock(m_);
      wake_.wait(lock, [&] { return stop_ || generation_ != seen; });
      if (stop_) return;
      seen = generation_;
      const auto* task = task_;
      lock.unlock();
      (*task)(j);
      lock.lock();
      if (--running_ == 0) done_.notify_one();
    }
  }
  std::mutex m_;
  std::condition_variable wake_, done_;
  const std::function<void(size_t)>* task_ = nullptr;
  size_t generation_ = 0, running_ = 0;
  bool stop_ = false;
  std::vector<std::jthread> threads_;
};

}  // namespace kx
