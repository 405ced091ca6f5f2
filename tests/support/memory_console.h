// The in-memory console of the tests: a scripted keyboard. Keys are queued
// with Type(); KeyPressed() counts polls, and a key can be made to appear
// only after a given number of polls (to stop the correction marker on a
// chosen row). When the script runs out, ReadKey throws ScriptEnded so a
// test never hangs.
#pragma once

#include <deque>
#include <stdexcept>
#include <string_view>

#include "platform/console.h"

namespace kx::testing {

struct ScriptEnded : std::runtime_error {
  ScriptEnded() : std::runtime_error("key script ended") {}
};

class MemoryConsole : public Console {
 public:
  // Queues keys; UTF-8 text is turned into code page 437 first.
  void Type(std::string_view utf8);
  void Key(int code);
  // The next key queued becomes visible only after n more polls.
  void HoldNextKeyFor(long polls);

  int ReadKey() override;
  bool KeyPressed() override;
  void TakeBreakKey() override;

  long polls() const { return polls_; }
  size_t pending() const { return keys_.size(); }

 private:
  struct Pending {
    int code;
    long hold;  // polls before the key shows
  };
  std::deque<Pending> keys_;
  long next_hold_ = 0;
  long polls_ = 0;
};

}  // namespace kx::testing
